<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>BandwidthPerSecTemplate</source>
        <translation>%1/s</translation>
    </message>
    <message>
        <source>in</source>
        <translation>entrant</translation>
    </message>
    <message>
        <source>out</source>
        <translation>sortant</translation>
    </message>
    <message>
        <source>InboundTotal</source>
        <translation>Reçu :</translation>
    </message>
    <message>
        <source>OutboundTotal</source>
        <translation>Envoyé :</translation>
    </message>
    <message>
        <source>ActivePeers</source>
        <translation>Pairs actifs</translation>
    </message>
    <message>
        <source>FastPeers</source>
        <translation>Pairs rapides</translation>
    </message>
    <message>
        <source>HighCapacityPeers</source>
        <translation>Pairs à haute capacité</translation>
    </message>
    <message>
        <source>KnownPeers</source>
        <translation>Pairs connus</translation>
    </message>
    <message>
        <source>ParticipatingTunnels</source>
        <translation>Tunnels participants</translation>
    </message>
    <message>
        <source>NotReportedByRouter</source>
        <translation>Ce routeur ne communique pas ce nombre.</translation>
    </message>
    <message>
        <source>ImpossibleValueFromRouter</source>
        <translation>Le routeur a signalé une valeur impossible.</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Redémarrer</translation>
    </message>
    <message>
        <source>Shutdown</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>RestartImmediately</source>
        <translation>Redémarrer maintenant</translation>
    </message>
    <message>
        <source>ShutdownImmediately</source>
        <translation>Arrêter maintenant</translation>
    </message>
    <message>
        <source>CancelRestart</source>
        <translation>Annuler le redémarrage</translation>
    </message>
    <message>
        <source>CancelShutdown</source>
        <translation>Annuler l'arrêt</translation>
    </message>
    <message>
        <source>ConfirmShutdownGracefully</source>
        <translation>Arrêter le routeur une fois ses tunnels participants terminés ?</translation>
    </message>
    <message>
        <source>ConfirmShutdownImmediately</source>
        <translation>Arrêter le routeur maintenant ? Ses tunnels se ferment immédiatement.</translation>
    </message>
    <message>
        <source>ConfirmShutdown</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>KeepRunning</source>
        <translation>Laisser tourner</translation>
    </message>
    <message>
        <source>kRouterCannotRestart</source>
        <translation>Ce routeur ne sait pas redémarrer seul. Relancez-le comme vous l'avez lancé.</translation>
    </message>
</context>
</TS>
