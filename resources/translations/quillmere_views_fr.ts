<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>kNetStatusOK</source>
        <translation>Connecté au réseau I2P.</translation>
    </message>
    <message>
        <source>kNetStatusTesting</source>
        <translation>Test de la connexion au réseau…</translation>
    </message>
    <message>
        <source>kNetStatusFirewalled</source>
        <translation>Derrière un pare-feu : injoignable par les autres routeurs. Ouvrez son port.</translation>
    </message>
    <message>
        <source>kNetStatusHidden</source>
        <translation>Caché : le routeur ne publie pas son adresse.</translation>
    </message>
    <message>
        <source>kNetStatusWarnFirewalledAndFast</source>
        <translation>Derrière un pare-feu, bien que réglé comme rapide. Ouvrez son port.</translation>
    </message>
    <message>
        <source>kNetStatusWarnFirewalledAndFloodfill</source>
        <translation>Derrière un pare-feu en floodfill. Ouvrez le port ou désactivez le floodfill.</translation>
    </message>
    <message>
        <source>kNetStatusWarnFirewalledWithInboundTCP</source>
        <translation>Derrière un pare-feu malgré le TCP entrant. Vérifiez les réglages de port.</translation>
    </message>
    <message>
        <source>kNetStatusWarnFirewalledWithUDPDisabled</source>
        <translation>Derrière un pare-feu sans UDP. Les autres routeurs risquent de ne pas le joindre.</translation>
    </message>
    <message>
        <source>kNetStatusErrorI2CP</source>
        <translation>Les applications ne joignent pas le routeur (erreur I2CP). Voir son journal.</translation>
    </message>
    <message>
        <source>kNetStatusErrorClockSkew</source>
        <translation>L'horloge de cet ordinateur est fausse. Corrigez-la pour rejoindre le réseau.</translation>
    </message>
    <message>
        <source>kNetStatusErrorPrivateTCPAddress</source>
        <translation>Le routeur annonce une adresse TCP privée. Vérifiez ses réglages réseau.</translation>
    </message>
    <message>
        <source>kNetStatusErrorSymmetricNat</source>
        <translation>Derrière un NAT symétrique : injoignable par les autres routeurs.</translation>
    </message>
    <message>
        <source>kNetStatusErrorUDPPortInUse</source>
        <translation>Le port UDP du routeur est pris par un autre programme.</translation>
    </message>
    <message>
        <source>kNetStatusErrorNoActivePeersCheckConnectionAndFirewall</source>
        <translation>Aucun pair actif. Vérifiez votre connexion et votre pare-feu.</translation>
    </message>
    <message>
        <source>kNetStatusErrorUDPDisabledAndTCPUnset</source>
        <translation>UDP désactivé et aucune adresse TCP. Vérifiez les réglages réseau du routeur.</translation>
    </message>
    <message>
        <source>RCErrorCantConnectToRouter</source>
        <translation>Connexion au routeur impossible. Tourne-t-il, avec I2PControl activé ?</translation>
    </message>
    <message>
        <source>KeyringWasLocked</source>
        <translation>Le trousseau était verrouillé ; le mot de passe par défaut du routeur a donc été essayé.</translation>
    </message>
    <message>
        <source>RCErrorConnectionTimeout</source>
        <translation>Le routeur n'a pas répondu à temps.</translation>
    </message>
    <message>
        <source>RCErrorCertificateChanged</source>
        <translation>Le certificat du routeur a changé. Vérifiez-le dans les Préférences.</translation>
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
</context>
</TS>
