<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>NotifyRouterLostTitle</source>
        <translation>Routeur I2P perdu</translation>
    </message>
    <message>
        <source>NotifyRouterLostBody</source>
        <translation>Le routeur à %1 ne répond plus. Quillmere continue d'essayer de le joindre.</translation>
    </message>
    <message>
        <source>NotifyRouterBackTitle</source>
        <translation>Le routeur I2P est de retour</translation>
    </message>
    <message>
        <source>NotifyRouterBackBody</source>
        <translation>Le routeur à %1 répond de nouveau.</translation>
    </message>
    <message>
        <source>NotifyAuthenticationRefusedTitle</source>
        <translation>Le routeur I2P a refusé le mot de passe</translation>
    </message>
    <message>
        <source>NotifyAuthenticationFailedTitle</source>
        <translation>Échec de la connexion au routeur I2P</translation>
    </message>
    <message>
        <source>NotifyAuthenticationFailedBody</source>
        <translation>Le routeur à %1 a répondu à la connexion par une erreur : %2. Quillmere continue d'essayer.</translation>
    </message>
    <message>
        <source>NotifyCertificateChangedTitle</source>
        <translation>Certificat du routeur I2P modifié</translation>
    </message>
    <message>
        <source>NotifyCertificateChangedBody</source>
        <translation>Le routeur à %1 présente un autre certificat qu'avant : Quillmere ne communique donc plus avec lui. Si vous avez réinstallé le routeur, oubliez son certificat dans les Préférences.</translation>
    </message>
    <message>
        <source>OpenPreferences</source>
        <translation>Ouvrir les préférences</translation>
    </message>
    <message>
        <source>NotifyStoredPasswordRefusedBody</source>
        <translation>Le routeur à %1 a refusé le mot de passe API enregistré dans votre trousseau. Saisissez son mot de passe I2PControl dans les Préférences de Quillmere ; Quillmere réessaie alors aussitôt.</translation>
    </message>
    <message>
        <source>NotifyStockPasswordRefusedBody</source>
        <translation>Le routeur à %1 a refusé le mot de passe API par défaut « %2 ». Saisissez son mot de passe I2PControl dans les Préférences de Quillmere ; Quillmere réessaie alors aussitôt.</translation>
    </message>
    <message>
        <source>The router's certificate changed. It is not the certificate this router presented before, so the connection was refused. If the router was reinstalled, forget its certificate in Preferences.</source>
        <translation>Le certificat du routeur a changé. Ce n&apos;est pas celui que ce routeur présentait avant : la connexion a été refusée. Si le routeur a été réinstallé, oubliez son certificat dans les Préférences.</translation>
    </message>
</context>
</TS>
