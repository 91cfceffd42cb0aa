<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message>
        <source>PreferencesWindowTitle</source>
        <translation>Preferences</translation>
    </message>
    <message>
        <source>PrefsGeneralItem</source>
        <translation>General</translation>
    </message>
    <message>
        <source>PrefsGeneralItemToolTip</source>
        <translation>Router address, password and certificate, start at login, banner messages</translation>
    </message>
    <message>
        <source>PrefsStartupTitle</source>
        <translation>Startup:</translation>
    </message>
    <message>
        <source>PrefsStartOnSystemStartup</source>
        <translation>Start Quillmere when I log in</translation>
    </message>
    <message>
        <source>PrefsHostTitle</source>
        <translation>Router host:</translation>
    </message>
    <message>
        <source>PrefsPortTitle</source>
        <translation>API port:</translation>
    </message>
    <message>
        <source>PrefsResetToDefaults</source>
        <translation>Restore Defaults</translation>
    </message>
    <message>
        <source>PrefsPasswordTitle</source>
        <translation>API password:</translation>
    </message>
    <message>
        <source>PrefsClearPassword</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>PrefsPasswordChecking</source>
        <translation>Looking for a password in the keyring…</translation>
    </message>
    <message>
        <source>PrefsPasswordNotStored</source>
        <translation>No password stored: the stock password of i2pd and I2P, “%1”, is used.</translation>
    </message>
    <message>
        <source>PrefsPasswordStored</source>
        <translation>A password is stored in the keyring. Type a new one to replace it.</translation>
    </message>
    <message>
        <source>PrefsPasswordNoKeyring</source>
        <translation>No keyring available, so no password can be stored. The stock password of i2pd and I2P, “%1”, is used.</translation>
    </message>
    <message>
        <source>PrefsPasswordKeyringLocked</source>
        <translation>The keyring is locked</translation>
    </message>
    <message>
        <source>PrefsPasswordPlaceholderNotStored</source>
        <translation>Not set</translation>
    </message>
    <message>
        <source>PrefsPasswordPlaceholderStored</source>
        <translation>Stored in the keyring</translation>
    </message>
    <message>
        <source>PrefsPasswordPlaceholderNoKeyring</source>
        <translation>No keyring available</translation>
    </message>
    <message>
        <source>PrefsPasswordSaveFailed</source>
        <translation>The keyring did not store the password. Try again.</translation>
    </message>
    <message>
        <source>PrefsPasswordRemoveFailed</source>
        <translation>The keyring did not remove the password. Try again.</translation>
    </message>
    <message>
        <source>PrefsPinnedCertificateTitle</source>
        <translation>Certificate
SHA-256:</translation>
    </message>
    <message>
        <source>PrefsPresentedCertificateTitle</source>
        <translation>Presented
now:</translation>
    </message>
    <message>
        <source>PrefsCertificateNone</source>
        <translation>None yet: the router's next certificate will be trusted.</translation>
    </message>
    <message>
        <source>PrefsCertificatePlainHttp</source>
        <translation>None: plain HTTP carries no certificate.</translation>
    </message>
    <message>
        <source>PrefsCertificateChanged</source>
        <translation>The router presented another certificate, shown below, so Quillmere refused to connect. If you reinstalled the router, compare it with the fingerprint the router shows, then choose “Forget certificate…” to trust it.</translation>
    </message>
    <message>
        <source>PrefsForgetCertificate</source>
        <translation>Forget certificate…</translation>
    </message>
    <message>
        <source>PrefsNotificationsTitle</source>
        <translation>Banner shows:</translation>
    </message>
    <message>
        <source>PrefsShowCautionsOnly</source>
        <translation>Only warnings and errors</translation>
    </message>
    <message>
        <source>PrefsShowAllMessages</source>
        <translation>All messages</translation>
    </message>
    <message>
        <source>PrefsErrorHostEmpty</source>
        <translation>Enter the router's host name or address.</translation>
    </message>
    <message>
        <source>PrefsErrorHostHasPort</source>
        <translation>Put the port in the API port field; the host takes only a name or address.</translation>
    </message>
    <message>
        <source>PrefsErrorHostTooLong</source>
        <translation>This host name is too long: at most 253 characters, and 63 between two dots.</translation>
    </message>
    <message>
        <source>PrefsErrorHostNotAscii</source>
        <translation>This name has no ASCII (IDNA) form, the only form it can be sent in: once encoded it is too long, or it has letters no host name can use.</translation>
    </message>
    <message>
        <source>PrefsErrorHostInvalid</source>
        <translation>Not a host name or address: it must not contain spaces, “/”, “@”, “?” or “#”.</translation>
    </message>
    <message>
        <source>PrefsEndpointTitle</source>
        <translation>Connection:</translation>
    </message>
    <message>
        <source>PrefsEndpointHttps</source>
        <translation>HTTPS (I2PControl)</translation>
    </message>
    <message>
        <source>PrefsEndpointHttpJsonRpc</source>
        <translation>HTTP /jsonrpc/ (I2P built-in, this computer only)</translation>
    </message>
    <message>
        <source>PrefsErrorEndpointNotLocal</source>
        <translation>Plain HTTP is only used with a router on this computer (127.0.0.1, ::1 or localhost): the password would cross the network unencrypted. Choose HTTPS, or a host on this computer.</translation>
    </message>
    <message>
        <source>PrefsErrorPortRange</source>
        <translation>Enter a port number from 1 to 65535.</translation>
    </message>
    <message>
        <source>PrefsConnectionActive</source>
        <translation>Connected to the router</translation>
    </message>
    <message>
        <source>PrefsConnectionAuthenticating</source>
        <translation>Connecting to the router…</translation>
    </message>
    <message>
        <source>PrefsConnectionInactive</source>
        <translation>Not connected to the router</translation>
    </message>
    <message>
        <source>PrefsDesktopNotificationsTitle</source>
        <translation>Notify me:</translation>
    </message>
    <message>
        <source>PrefsNotifyRouterLost</source>
        <translation>When the router is lost</translation>
    </message>
    <message>
        <source>PrefsNotifyRouterBack</source>
        <translation>When the router is back</translation>
    </message>
    <message>
        <source>PrefsNotifyAuthenticationRefused</source>
        <translation>When the router refuses the password</translation>
    </message>
    <message>
        <source>PrefsNotifyCertificateChanged</source>
        <translation>When the router's certificate changes</translation>
    </message>
    <message>
        <source>PrefsSampleBandwidthWhileHidden</source>
        <translation>Sample the bandwidth every 3 seconds even while the window is closed</translation>
    </message>
    <message>
        <source>PrefsForgetCertificateTitle</source>
        <translation>Router certificate</translation>
    </message>
    <message>
        <source>PrefsTrustPresentedCertificateQuestion</source>
        <translation>Trust the certificate the router presents now?</translation>
    </message>
    <message>
        <source>PrefsTrustPresentedCertificateDetails</source>
        <translation>Quillmere will connect to this router only while it presents the certificate with this SHA-256 fingerprint:

%1

Compare it with the fingerprint the router shows. Any other certificate will be refused again.</translation>
    </message>
    <message>
        <source>PrefsTrustPresentedCertificate</source>
        <translation>Trust This Certificate</translation>
    </message>
    <message>
        <source>PrefsForgetCertificateQuestion</source>
        <translation>Forget the router's certificate?</translation>
    </message>
    <message>
        <source>PrefsForgetCertificateDetails</source>
        <translation>Quillmere will trust the next certificate the router presents and refuse any other after it.</translation>
    </message>
    <message>
        <source>PrefsForgetCertificateConfirm</source>
        <translation>Forget Certificate</translation>
    </message>
</context>
</TS>
