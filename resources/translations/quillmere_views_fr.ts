<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>KeyringWasLocked</source>
        <translation>Le trousseau était verrouillé ; le mot de passe par défaut du routeur a donc été essayé.</translation>
    </message>
    <message>
        <source>kSecondsShortAbbr</source>
        <translation>s</translation>
    </message>
    <message>
        <source>kMinutesShortAbbr</source>
        <translation>min</translation>
    </message>
    <message>
        <source>kHoursShortAbbr</source>
        <translation>h</translation>
    </message>
    <message>
        <source>kDaysShortAbbr</source>
        <translation>j</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Réseau</translation>
    </message>
    <message>
        <source>Peers</source>
        <translation>Pairs</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>Contrôle</translation>
    </message>
    <message>
        <source>TabsAccessibleName</source>
        <translation>Vues du routeur</translation>
    </message>
    <message>
        <source>RouterConsoleTitle</source>
        <translation>Routeur I2P</translation>
    </message>
    <message>
        <source>RouterConsoleToolTip</source>
        <translation>Ouvrir la console du routeur dans votre navigateur</translation>
    </message>
    <message>
        <source>HostCaption</source>
        <translation>Hôte</translation>
    </message>
    <message>
        <source>VersionCaption</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>UptimeCaption</source>
        <translation>En marche</translation>
    </message>
    <message>
        <source>NotificationStyleInformation</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>NotificationStyleWarning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>RouterShutDownFromQuillmere</source>
        <translation>Le routeur a été arrêté depuis Quillmere.</translation>
    </message>
    <message>
        <source>RouterRestartingFromQuillmere</source>
        <translation>Le routeur redémarre…</translation>
    </message>
    <message>
        <source>MainViewAccessibleName</source>
        <translation>État du routeur I2P</translation>
    </message>
    <message>
        <source>HeaderValueAccessibleName</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>WindowMenuButton</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>OpenFailedTitle</source>
        <translation>Impossible d&apos;ouvrir le lien</translation>
    </message>
    <message>
        <source>OpenFailedText</source>
        <translation>Aucune application de cet ordinateur n&apos;a ouvert %1. Copiez l&apos;adresse dans un navigateur web, ou choisissez un navigateur par défaut dans les réglages de votre bureau.</translation>
    </message>
    <message>
        <source>BannerCopyControlSetting</source>
        <translation>Copier les lignes qui activent I2PControl</translation>
    </message>
    <message>
        <source>BannerCopyWebAppsAddress</source>
        <translation>Copier l’adresse de la page WebApps</translation>
    </message>
    <message>
        <source>BannerTryAgain</source>
        <translation>Réessayer maintenant</translation>
    </message>
    <message>
        <source>BannerCopied</source>
        <translation>Copié</translation>
    </message>
</context>
</TS>
