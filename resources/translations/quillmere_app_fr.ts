<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>About Quillmere</source>
        <translation>À propos de Quillmere</translation>
    </message>
    <message>
        <source>AboutText</source>
        <translation>&lt;h3&gt;Quillmere&lt;/h3&gt;&lt;p&gt;Version %1 (build %2)&lt;/p&gt;&lt;p&gt;Un moniteur de bureau pour votre routeur I2P.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Acknowledgments</source>
        <translation>Remerciements</translation>
    </message>
    <message>
        <source>Preferences…</source>
        <translation>Préférences…</translation>
    </message>
    <message>
        <source>Restart Router</source>
        <translation>Redémarrer le routeur</translation>
    </message>
    <message>
        <source>Shut Down Router…</source>
        <translation>Arrêter le routeur…</translation>
    </message>
    <message>
        <source>Shut Down Router</source>
        <translation>Arrêter le routeur</translation>
    </message>
    <message>
        <source>ShutdownConfirmation</source>
        <translation>Arrêter le routeur I2P ? Il s'arrête une fois ses tunnels fermés, ce qui peut prendre jusqu'à dix minutes. Vous devrez le redémarrer vous-même.</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter Quillmere</translation>
    </message>
</context>
</TS>
