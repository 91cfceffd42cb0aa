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
    <message>
        <source>Connected</source>
        <translation>Connecté</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>Connexion…</translation>
    </message>
    <message>
        <source>Certificate changed</source>
        <translation>Certificat modifié</translation>
    </message>
    <message>
        <source>No answer</source>
        <translation>Pas de réponse</translation>
    </message>
    <message>
        <source>Can&apos;t connect</source>
        <translation>Connexion impossible</translation>
    </message>
    <message>
        <source>Password refused</source>
        <translation>Mot de passe refusé</translation>
    </message>
    <message>
        <source>Sign-in failed</source>
        <translation>Échec de l’authentification</translation>
    </message>
    <message>
        <source>Unreadable answer</source>
        <translation>Réponse illisible</translation>
    </message>
    <message>
        <source>Quillmere is running in the tray</source>
        <translation>Quillmere tourne dans la zone de notification</translation>
    </message>
    <message>
        <source>Start Quillmere again to open its window.</source>
        <translation>Relancez Quillmere pour ouvrir sa fenêtre.</translation>
    </message>
    <message>
        <source>No tray found</source>
        <translation>Aucune zone de notification trouvée</translation>
    </message>
    <message>
        <source>Acknowledgments…</source>
        <translation>Remerciements…</translation>
    </message>
    <message>
        <source>FirstStartHintCaption</source>
        <translation>Quillmere est ici</translation>
    </message>
</context>
</TS>
