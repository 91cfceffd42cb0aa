<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>PreferencesWindowTitle</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>PrefsGeneralItem</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>PrefsGeneralItemToolTip</source>
        <translation>Adresse du routeur, mot de passe et certificat, lancement à la connexion, messages du bandeau</translation>
    </message>
    <message>
        <source>PrefsStartupTitle</source>
        <translation>Démarrage :</translation>
    </message>
    <message>
        <source>PrefsStartOnSystemStartup</source>
        <translation>Lancer Quillmere à la connexion</translation>
    </message>
    <message>
        <source>PrefsHostTitle</source>
        <translation>Hôte du routeur :</translation>
    </message>
    <message>
        <source>PrefsPortTitle</source>
        <translation>Port de l'API :</translation>
    </message>
    <message>
        <source>PrefsResetToDefaults</source>
        <translation>Valeurs par défaut</translation>
    </message>
    <message>
        <source>PrefsPasswordTitle</source>
        <translation>Mot de passe API :</translation>
    </message>
    <message>
        <source>PrefsClearPassword</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>PrefsPasswordChecking</source>
        <translation>Recherche d'un mot de passe dans le trousseau…</translation>
    </message>
    <message>
        <source>PrefsPasswordNotStored</source>
        <translation>Aucun mot de passe enregistré : le mot de passe par défaut d'i2pd et d'I2P, « %1 », est utilisé.</translation>
    </message>
    <message>
        <source>PrefsPasswordStored</source>
        <translation>Un mot de passe est enregistré dans le trousseau. Saisissez-en un nouveau pour le remplacer.</translation>
    </message>
    <message>
        <source>PrefsPasswordNoKeyring</source>
        <translation>Aucun trousseau disponible : impossible d'enregistrer un mot de passe. Le mot de passe par défaut d'i2pd et d'I2P, « %1 », est utilisé.</translation>
    </message>
    <message>
        <source>PrefsPasswordKeyringLocked</source>
        <translation>Le trousseau est verrouillé</translation>
    </message>
    <message>
        <source>PrefsPasswordPlaceholderNotStored</source>
        <translation>Non défini</translation>
    </message>
    <message>
        <source>PrefsPasswordPlaceholderStored</source>
        <translation>Enregistré dans le trousseau</translation>
    </message>
    <message>
        <source>PrefsPasswordPlaceholderNoKeyring</source>
        <translation>Aucun trousseau disponible</translation>
    </message>
    <message>
        <source>PrefsPasswordSaveFailed</source>
        <translation>Le trousseau n'a pas enregistré le mot de passe. Réessayez.</translation>
    </message>
    <message>
        <source>PrefsPasswordRemoveFailed</source>
        <translation>Le trousseau n'a pas supprimé le mot de passe. Réessayez.</translation>
    </message>
    <message>
        <source>PrefsPinnedCertificateTitle</source>
        <translation>Certificat
SHA-256 :</translation>
    </message>
    <message>
        <source>PrefsPresentedCertificateTitle</source>
        <translation>Présenté
maintenant :</translation>
    </message>
    <message>
        <source>PrefsCertificateNone</source>
        <translation>Aucun pour l'instant : le prochain certificat du routeur sera accepté.</translation>
    </message>
    <message>
        <source>PrefsCertificatePlainHttp</source>
        <translation>Aucun : le HTTP simple ne transporte pas de certificat.</translation>
    </message>
    <message>
        <source>PrefsCertificateChanged</source>
        <translation>Le routeur a présenté un autre certificat, affiché ci-dessous : Quillmere a donc refusé de se connecter. Si vous avez réinstallé le routeur, comparez-le avec l'empreinte affichée par le routeur, puis choisissez « Oublier le certificat… » pour lui faire confiance.</translation>
    </message>
    <message>
        <source>PrefsForgetCertificate</source>
        <translation>Oublier le certificat…</translation>
    </message>
    <message>
        <source>PrefsNotificationsTitle</source>
        <translation>Le bandeau affiche :</translation>
    </message>
    <message>
        <source>PrefsShowCautionsOnly</source>
        <translation>Seulement les avertissements et les erreurs</translation>
    </message>
    <message>
        <source>PrefsShowAllMessages</source>
        <translation>Tous les messages</translation>
    </message>
    <message>
        <source>PrefsErrorHostEmpty</source>
        <translation>Saisissez le nom d'hôte ou l'adresse du routeur.</translation>
    </message>
    <message>
        <source>PrefsErrorHostHasPort</source>
        <translation>Indiquez le port dans le champ « Port de l'API » ; l'hôte ne prend qu'un nom ou une adresse.</translation>
    </message>
    <message>
        <source>PrefsErrorHostTooLong</source>
        <translation>Ce nom d'hôte est trop long : 253 caractères au plus, et 63 entre deux points.</translation>
    </message>
    <message>
        <source>PrefsErrorHostNotAscii</source>
        <translation>Ce nom n'a pas de forme ASCII (IDNA), la seule sous laquelle il peut être envoyé : une fois encodé il est trop long, ou il contient des lettres qu'aucun nom d'hôte ne peut utiliser.</translation>
    </message>
    <message>
        <source>PrefsErrorHostInvalid</source>
        <translation>Ce n'est ni un nom d'hôte ni une adresse : il ne doit contenir ni espaces, ni « / », « @ », « ? » ou « # ».</translation>
    </message>
    <message>
        <source>PrefsEndpointTitle</source>
        <translation>Connexion :</translation>
    </message>
    <message>
        <source>PrefsEndpointHttps</source>
        <translation>HTTPS (I2PControl)</translation>
    </message>
    <message>
        <source>PrefsEndpointHttpJsonRpc</source>
        <translation>HTTP /jsonrpc/ (intégré à I2P, cet ordinateur uniquement)</translation>
    </message>
    <message>
        <source>PrefsErrorEndpointNotLocal</source>
        <translation>Le HTTP simple n'est utilisé qu'avec un routeur sur cet ordinateur (127.0.0.1, ::1 ou localhost) : sinon le mot de passe traverserait le réseau en clair. Choisissez HTTPS, ou un hôte sur cet ordinateur.</translation>
    </message>
    <message>
        <source>PrefsErrorPortRange</source>
        <translation>Saisissez un numéro de port entre 1 et 65535.</translation>
    </message>
    <message>
        <source>PrefsConnectionActive</source>
        <translation>Connecté au routeur</translation>
    </message>
    <message>
        <source>PrefsConnectionAuthenticating</source>
        <translation>Connexion au routeur…</translation>
    </message>
    <message>
        <source>PrefsConnectionInactive</source>
        <translation>Non connecté au routeur</translation>
    </message>
    <message>
        <source>PrefsDesktopNotificationsTitle</source>
        <translation>M'avertir :</translation>
    </message>
    <message>
        <source>PrefsNotifyRouterLost</source>
        <translation>Quand le routeur est perdu</translation>
    </message>
    <message>
        <source>PrefsNotifyRouterBack</source>
        <translation>Quand le routeur est de retour</translation>
    </message>
    <message>
        <source>PrefsNotifyAuthenticationRefused</source>
        <translation>Quand le routeur refuse le mot de passe</translation>
    </message>
    <message>
        <source>PrefsNotifyCertificateChanged</source>
        <translation>Quand le certificat du routeur change</translation>
    </message>
    <message>
        <source>PrefsSampleBandwidthWhileHidden</source>
        <translation>Mesurer la bande passante toutes les 3 secondes même fenêtre fermée</translation>
    </message>
    <message>
        <source>PrefsForgetCertificateTitle</source>
        <translation>Certificat du routeur</translation>
    </message>
    <message>
        <source>PrefsTrustPresentedCertificateQuestion</source>
        <translation>Faire confiance au certificat que le routeur présente maintenant ?</translation>
    </message>
    <message>
        <source>PrefsTrustPresentedCertificateDetails</source>
        <translation>Quillmere ne se connectera à ce routeur que tant qu'il présente le certificat dont l'empreinte SHA-256 est :

%1

Comparez-la avec l'empreinte affichée par le routeur. Tout autre certificat sera de nouveau refusé.</translation>
    </message>
    <message>
        <source>PrefsTrustPresentedCertificate</source>
        <translation>Faire confiance à ce certificat</translation>
    </message>
    <message>
        <source>PrefsForgetCertificateQuestion</source>
        <translation>Oublier le certificat du routeur ?</translation>
    </message>
    <message>
        <source>PrefsForgetCertificateDetails</source>
        <translation>Quillmere fera confiance au prochain certificat présenté par le routeur et refusera ensuite tout autre.</translation>
    </message>
    <message>
        <source>PrefsForgetCertificateConfirm</source>
        <translation>Oublier le certificat</translation>
    </message>
</context>
</TS>
