<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message>
        <source>About Quillmere</source>
        <translation>About Quillmere</translation>
    </message>
    <message>
        <source>AboutText</source>
        <translation>&lt;h3&gt;Quillmere&lt;/h3&gt;&lt;p&gt;Version %1 (build %2)&lt;/p&gt;&lt;p&gt;A desktop monitor for your I2P router.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Acknowledgments</source>
        <translation>Acknowledgments</translation>
    </message>
    <message>
        <source>Preferences…</source>
        <translation>Preferences…</translation>
    </message>
    <message>
        <source>Restart Router</source>
        <translation>Restart Router</translation>
    </message>
    <message>
        <source>Shut Down Router…</source>
        <translation>Shut Down Router…</translation>
    </message>
    <message>
        <source>Shut Down Router</source>
        <translation>Shut Down Router</translation>
    </message>
    <message>
        <source>ShutdownConfirmation</source>
        <translation>Shut down the I2P router? It stops once its tunnels have closed, which can take up to ten minutes. You will have to start it again yourself.</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quit Quillmere</translation>
    </message>
</context>
</TS>
