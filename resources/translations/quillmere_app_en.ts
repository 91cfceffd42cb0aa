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
    <message>
        <source>Connected</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>Connecting…</translation>
    </message>
    <message>
        <source>Certificate changed</source>
        <translation>Certificate changed</translation>
    </message>
    <message>
        <source>No answer</source>
        <translation>No answer</translation>
    </message>
    <message>
        <source>Can&apos;t connect</source>
        <translation>Can&apos;t connect</translation>
    </message>
    <message>
        <source>Password refused</source>
        <translation>Password refused</translation>
    </message>
    <message>
        <source>Sign-in failed</source>
        <translation>Sign-in failed</translation>
    </message>
    <message>
        <source>Unreadable answer</source>
        <translation>Unreadable answer</translation>
    </message>
    <message>
        <source>Quillmere is running in the tray</source>
        <translation>Quillmere is running in the tray</translation>
    </message>
    <message>
        <source>Start Quillmere again to open its window.</source>
        <translation>Start Quillmere again to open its window.</translation>
    </message>
    <message>
        <source>No tray found</source>
        <translation>No tray found</translation>
    </message>
    <message>
        <source>Acknowledgments…</source>
        <translation>Acknowledgments…</translation>
    </message>
    <message>
        <source>FirstStartHintCaption</source>
        <translation>Quillmere lives here</translation>
    </message>
</context>
</TS>
