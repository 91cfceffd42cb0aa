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
        <source>kI2pdNetStatusOK</source>
        <translation>Connecté au réseau I2P.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusTesting</source>
        <translation>Le routeur teste sa connexion au réseau I2P.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusFirewalled</source>
        <translation>Derrière un pare-feu : injoignable par les autres routeurs. Ouvrez son port.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusUnknown</source>
        <translation>État du réseau inconnu.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusStan</source>
        <translation>État du réseau « Stan » : le routeur est en mode Stan d'i2pd.</translation>
    </message>
    <message>
        <source>RCErrorCantConnectToRouter</source>
        <translation>Connexion au routeur impossible. Tourne-t-il, avec I2PControl activé ?</translation>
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
        <source>RCErrorNextTryAt</source>
        <translation>Nouvel essai à %1.</translation>
    </message>
    <message>
        <source>RCErrorStoredPasswordRefused</source>
        <translation>Mot de passe enregistré refusé. Voir les Préférences.</translation>
    </message>
    <message>
        <source>RCErrorStockPasswordRefused</source>
        <translation>Mot de passe « %1 » par défaut refusé (Préférences).</translation>
    </message>
    <message>
        <source>RCErrorStockPasswordFromAfar</source>
        <translation>Mot de passe par défaut accepté à distance : tous peuvent l’arrêter.</translation>
    </message>
    <message>
        <source>RCErrorNoRouterRuns</source>
        <translation>Aucun routeur I2P ne semble tourner sur cet ordinateur.</translation>
    </message>
    <message>
        <source>RCErrorI2pdControlOff</source>
        <translation>I2PControl coupé : [i2pcontrol] enabled = true dans %1 ; relancer i2pd.</translation>
    </message>
    <message>
        <source>RCErrorJavaControlOff</source>
        <translation>I2PControl est désactivé : lancez jsonrpc sur la page WebApps de la console.</translation>
    </message>
    <message>
        <source>kNetStatusJoining</source>
        <translation>Connexion au réseau I2P en cours…</translation>
    </message>
    <message>
        <source>kNetStatusActivePeers</source>
        <translation>Pairs actifs : %1.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusProxy</source>
        <translation>Réglé pour joindre le réseau I2P via un proxy.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusMesh</source>
        <translation>Réglé pour joindre le réseau I2P via un réseau maillé.</translation>
    </message>
    <message>
        <source>kHealthOK</source>
        <translation>réseau I2P OK</translation>
    </message>
    <message>
        <source>kHealthJoining</source>
        <translation>connexion au réseau I2P</translation>
    </message>
    <message>
        <source>kHealthNoPeers</source>
        <translation>hors du réseau I2P</translation>
    </message>
    <message>
        <source>kHealthTesting</source>
        <translation>teste sa connexion I2P</translation>
    </message>
    <message>
        <source>kHealthUnknown</source>
        <translation>état du réseau I2P inconnu</translation>
    </message>
    <message>
        <source>kHealthFirewalled</source>
        <translation>derrière un pare-feu</translation>
    </message>
    <message>
        <source>kHealthNetworkError</source>
        <translation>erreur réseau I2P</translation>
    </message>
    <message>
        <source>kHealthOnePeer</source>
        <translation>1 pair</translation>
    </message>
    <message>
        <source>kHealthPeers</source>
        <translation>%1 pairs</translation>
    </message>
    <message>
        <source>kHealthWithPeers</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>kRouterShuttingDownProgress</source>
        <translation>Arrêt en cours : %1 tunnels de transit restants, %2 écoulé.</translation>
    </message>
    <message>
        <source>kRouterShuttingDownElapsed</source>
        <translation>Arrêt en douceur : %1 écoulé.</translation>
    </message>
    <message>
        <source>kRouterRestartingProgress</source>
        <translation>Redémarrage : %1 tunnels de transit restants, %2 écoulé.</translation>
    </message>
    <message>
        <source>kRouterRestartingElapsed</source>
        <translation>Redémarrage en douceur : %1 écoulé.</translation>
    </message>
    <message>
        <source>kTrafficTotals</source>
        <translation>reçu %1, envoyé %2</translation>
    </message>
    <message>
        <source>kNetStatusNoPeersThroughProxy</source>
        <translation>Pas connecté au réseau I2P : 0 pair. Vérifiez le proxy du routeur.</translation>
    </message>
    <message>
        <source>kNetStatusNoPeers</source>
        <translation>Pas connecté au réseau I2P : 0 pair. Vérifiez l&apos;accès Internet du routeur.</translation>
    </message>
    <message>
        <source>RCErrorEndpointOfAnotherUser</source>
        <translation>Un autre utilisateur occupe ce port et peut lire le mot de passe.</translation>
    </message>
    <message>
        <source>The answer is not valid JSON: %1 at offset %2.</source>
        <translation>La réponse n&apos;est pas du JSON valide : %1 à la position %2.</translation>
    </message>
    <message>
        <source>The router address %1 is not a valid URL.</source>
        <translation>L&apos;adresse du routeur %1 n&apos;est pas une URL valide.</translation>
    </message>
    <message>
        <source>The router's answer is larger than %1 bytes.</source>
        <translation>La réponse du routeur dépasse %1 octets.</translation>
    </message>
    <message>
        <source>Request failed: %1 (%2)</source>
        <translation>La requête a échoué : %1 (%2)</translation>
    </message>
    <message>
        <source>Request failed: unacceptable content-type: %1</source>
        <translation>La requête a échoué : type de contenu %1 non accepté</translation>
    </message>
    <message>
        <source>The keyring did not answer within %1 seconds.</source>
        <translation>Le trousseau n&apos;a pas répondu en %1 secondes.</translation>
    </message>
    <message>
        <source>The operation couldn't be completed. (%1 error %2.)</source>
        <translation>L&apos;opération n&apos;a pas pu aboutir. (%1, erreur %2.)</translation>
    </message>
    <message>
        <source>The request timed out.</source>
        <translation>La requête a expiré.</translation>
    </message>
    <message>
        <source>The router closed the connection.</source>
        <translation>Le routeur a fermé la connexion.</translation>
    </message>
    <message>
        <source>The router presented no certificate, so the connection was refused.</source>
        <translation>Le routeur n&apos;a présenté aucun certificat : la connexion a été refusée.</translation>
    </message>
    <message>
        <source>The router's answer is not HTTP.</source>
        <translation>La réponse du routeur n&apos;est pas du HTTP.</translation>
    </message>
    <message>
        <source>The router's answer has no end of its header.</source>
        <translation>L&apos;en-tête de la réponse du routeur ne se termine pas.</translation>
    </message>
    <message>
        <source>The router's answer is malformed.</source>
        <translation>La réponse du routeur est mal formée.</translation>
    </message>
    <message>
        <source>The router gave no session token. Is the API password right?</source>
        <translation>Le routeur n&apos;a donné aucun jeton de session. Mot de passe de l&apos;API correct ?</translation>
    </message>
    <message>
        <source>Unknown Error</source>
        <translation>Erreur inconnue</translation>
    </message>
    <message>
        <source>Unknown JSON-RPC Response</source>
        <translation>Réponse JSON-RPC inconnue</translation>
    </message>
    <message>
        <source>Parse Error</source>
        <translation>Erreur d&apos;analyse</translation>
    </message>
    <message>
        <source>Invalid Request</source>
        <translation>Requête invalide</translation>
    </message>
    <message>
        <source>Method Not Found</source>
        <translation>Méthode introuvable</translation>
    </message>
    <message>
        <source>Invalid Params</source>
        <translation>Paramètres invalides</translation>
    </message>
    <message>
        <source>Internal Error</source>
        <translation>Erreur interne</translation>
    </message>
    <message>
        <source>Server Error</source>
        <translation>Erreur du serveur</translation>
    </message>
    <message>
        <source>The keyring is locked.</source>
        <translation>Le trousseau est verrouillé.</translation>
    </message>
    <message>
        <source>TLS is not available</source>
        <translation>TLS n&apos;est pas disponible</translation>
    </message>
    <message>
        <source>The TLS handshake failed</source>
        <translation>La négociation TLS a échoué</translation>
    </message>
    <message>
        <source>Reading from the TLS connection failed</source>
        <translation>La lecture de la connexion TLS a échoué</translation>
    </message>
    <message>
        <source>TLS write failed</source>
        <translation>L&apos;écriture sur la connexion TLS a échoué</translation>
    </message>
    <message>
        <source>RCErrorI2pdControlOffShort</source>
        <translation>I2PControl coupé dans i2pd</translation>
    </message>
    <message>
        <source>RCErrorJavaControlOffShort</source>
        <translation>I2PControl coupé dans I2P (Java)</translation>
    </message>
    <message>
        <source>RCErrorNoRouterRunsShort</source>
        <translation>Aucun routeur I2P ne tourne</translation>
    </message>
    <message>
        <source>ControlSwitchComment</source>
        <translation># Dans %1, puis relancer i2pd.</translation>
    </message>
</context>
</TS>
