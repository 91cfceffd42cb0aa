<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>PreferencesWindowTitle</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>PrefsGeneralItem</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>PrefsGeneralItemToolTip</source>
        <translation>Router-Adresse, Passwort und Zertifikat, Start bei der Anmeldung, Banner-Meldungen</translation>
    </message>
    <message>
        <source>PrefsStartupTitle</source>
        <translation>Start:</translation>
    </message>
    <message>
        <source>PrefsStartOnSystemStartup</source>
        <translation>Quillmere bei der Anmeldung starten</translation>
    </message>
    <message>
        <source>PrefsHostTitle</source>
        <translation>Router-Host:</translation>
    </message>
    <message>
        <source>PrefsPortTitle</source>
        <translation>API-Port:</translation>
    </message>
    <message>
        <source>PrefsResetToDefaults</source>
        <translation>Standardwerte</translation>
    </message>
    <message>
        <source>PrefsPasswordTitle</source>
        <translation>API-Passwort:</translation>
    </message>
    <message>
        <source>PrefsClearPassword</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>PrefsPasswordChecking</source>
        <translation>Suche im Schlüsselbund nach einem Passwort…</translation>
    </message>
    <message>
        <source>PrefsPasswordNotStored</source>
        <translation>Kein Passwort gespeichert: das Standardpasswort von i2pd und I2P, „%1“, wird verwendet.</translation>
    </message>
    <message>
        <source>PrefsPasswordStored</source>
        <translation>Ein Passwort ist im Schlüsselbund gespeichert. Geben Sie ein neues ein, um es zu ersetzen.</translation>
    </message>
    <message>
        <source>PrefsPasswordNoKeyring</source>
        <translation>Kein Schlüsselbund verfügbar, daher kann kein Passwort gespeichert werden. Das Standardpasswort von i2pd und I2P, „%1“, wird verwendet.</translation>
    </message>
    <message>
        <source>PrefsPasswordKeyringLocked</source>
        <translation>Der Schlüsselbund ist gesperrt</translation>
    </message>
    <message>
        <source>PrefsPasswordPlaceholderNotStored</source>
        <translation>Nicht gesetzt</translation>
    </message>
    <message>
        <source>PrefsPasswordPlaceholderStored</source>
        <translation>Im Schlüsselbund gespeichert</translation>
    </message>
    <message>
        <source>PrefsPasswordPlaceholderNoKeyring</source>
        <translation>Kein Schlüsselbund verfügbar</translation>
    </message>
    <message>
        <source>PrefsPasswordSaveFailed</source>
        <translation>Der Schlüsselbund hat das Passwort nicht gespeichert. Versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>PrefsPasswordRemoveFailed</source>
        <translation>Der Schlüsselbund hat das Passwort nicht entfernt. Versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>PrefsPinnedCertificateTitle</source>
        <translation>Zertifikat
SHA-256:</translation>
    </message>
    <message>
        <source>PrefsPresentedCertificateTitle</source>
        <translation>Jetzt
vorgelegt:</translation>
    </message>
    <message>
        <source>PrefsCertificateNone</source>
        <translation>Noch keins: das nächste Zertifikat des Routers wird als vertrauenswürdig übernommen.</translation>
    </message>
    <message>
        <source>PrefsCertificatePlainHttp</source>
        <translation>Keins: einfaches HTTP hat kein Zertifikat.</translation>
    </message>
    <message>
        <source>PrefsCertificateChanged</source>
        <translation>Der Router hat ein anderes Zertifikat vorgelegt (unten), deshalb hat Quillmere die Verbindung verweigert. Wenn Sie den Router neu installiert haben, vergleichen Sie es mit dem Fingerabdruck, den der Router anzeigt, und wählen Sie dann „Zertifikat vergessen…“, um ihm zu vertrauen.</translation>
    </message>
    <message>
        <source>PrefsForgetCertificate</source>
        <translation>Zertifikat vergessen…</translation>
    </message>
    <message>
        <source>PrefsNotificationsTitle</source>
        <translation>Banner zeigt:</translation>
    </message>
    <message>
        <source>PrefsShowCautionsOnly</source>
        <translation>Nur Warnungen und Fehler</translation>
    </message>
    <message>
        <source>PrefsShowAllMessages</source>
        <translation>Alle Meldungen</translation>
    </message>
    <message>
        <source>PrefsErrorHostEmpty</source>
        <translation>Geben Sie den Hostnamen oder die Adresse des Routers ein.</translation>
    </message>
    <message>
        <source>PrefsErrorHostHasPort</source>
        <translation>Tragen Sie den Port ins Feld „API-Port“ ein; der Host nimmt nur einen Namen oder eine Adresse.</translation>
    </message>
    <message>
        <source>PrefsErrorHostTooLong</source>
        <translation>Dieser Hostname ist zu lang: höchstens 253 Zeichen und 63 zwischen zwei Punkten.</translation>
    </message>
    <message>
        <source>PrefsErrorHostNotAscii</source>
        <translation>Dieser Name hat keine ASCII-Form (IDNA), die einzige, in der er gesendet werden kann: kodiert ist er zu lang, oder er enthält Zeichen, die kein Hostname verwenden darf.</translation>
    </message>
    <message>
        <source>PrefsErrorHostInvalid</source>
        <translation>Kein Hostname und keine Adresse: enthalten darf er weder Leerzeichen noch „/“, „@“, „?“ oder „#“.</translation>
    </message>
    <message>
        <source>PrefsEndpointTitle</source>
        <translation>Verbindung:</translation>
    </message>
    <message>
        <source>PrefsEndpointHttps</source>
        <translation>HTTPS (I2PControl)</translation>
    </message>
    <message>
        <source>PrefsEndpointHttpJsonRpc</source>
        <translation>HTTP /jsonrpc/ (in I2P eingebaut, nur dieser Computer)</translation>
    </message>
    <message>
        <source>PrefsErrorEndpointNotLocal</source>
        <translation>Einfaches HTTP wird nur mit einem Router auf diesem Computer verwendet (127.0.0.1, ::1 oder localhost): das Passwort ginge sonst unverschlüsselt über das Netz. Wählen Sie HTTPS oder einen Host auf diesem Computer.</translation>
    </message>
    <message>
        <source>PrefsErrorPortRange</source>
        <translation>Geben Sie eine Portnummer von 1 bis 65535 ein.</translation>
    </message>
    <message>
        <source>PrefsConnectionActive</source>
        <translation>Mit dem Router verbunden</translation>
    </message>
    <message>
        <source>PrefsConnectionAuthenticating</source>
        <translation>Verbindung zum Router wird hergestellt…</translation>
    </message>
    <message>
        <source>PrefsConnectionInactive</source>
        <translation>Nicht mit dem Router verbunden</translation>
    </message>
    <message>
        <source>PrefsDesktopNotificationsTitle</source>
        <translation>Benachrichtigen:</translation>
    </message>
    <message>
        <source>PrefsNotifyRouterLost</source>
        <translation>Wenn der Router verloren geht</translation>
    </message>
    <message>
        <source>PrefsNotifyRouterBack</source>
        <translation>Wenn der Router zurück ist</translation>
    </message>
    <message>
        <source>PrefsNotifyAuthenticationRefused</source>
        <translation>Wenn der Router das Passwort ablehnt</translation>
    </message>
    <message>
        <source>PrefsNotifyCertificateChanged</source>
        <translation>Wenn sich das Zertifikat des Routers ändert</translation>
    </message>
    <message>
        <source>PrefsSampleBandwidthWhileHidden</source>
        <translation>Bandbreite auch bei geschlossenem Fenster alle 3 Sekunden messen</translation>
    </message>
    <message>
        <source>PrefsForgetCertificateTitle</source>
        <translation>Zertifikat des Routers</translation>
    </message>
    <message>
        <source>PrefsTrustPresentedCertificateQuestion</source>
        <translation>Dem Zertifikat vertrauen, das der Router jetzt vorlegt?</translation>
    </message>
    <message>
        <source>PrefsTrustPresentedCertificateDetails</source>
        <translation>Quillmere verbindet sich mit diesem Router nur, solange er das Zertifikat mit diesem SHA-256-Fingerabdruck vorlegt:

%1

Vergleichen Sie ihn mit dem Fingerabdruck, den der Router anzeigt. Jedes andere Zertifikat wird wieder abgelehnt.</translation>
    </message>
    <message>
        <source>PrefsTrustPresentedCertificate</source>
        <translation>Diesem Zertifikat vertrauen</translation>
    </message>
    <message>
        <source>PrefsForgetCertificateQuestion</source>
        <translation>Das Zertifikat des Routers vergessen?</translation>
    </message>
    <message>
        <source>PrefsForgetCertificateDetails</source>
        <translation>Quillmere vertraut dem nächsten Zertifikat, das der Router vorlegt, und lehnt danach jedes andere ab.</translation>
    </message>
    <message>
        <source>PrefsForgetCertificateConfirm</source>
        <translation>Zertifikat vergessen</translation>
    </message>
</context>
</TS>
