<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message>
        <source>NotifyRouterLostTitle</source>
        <translation>I2P router lost</translation>
    </message>
    <message>
        <source>NotifyRouterLostBody</source>
        <translation>The router at %1 stopped answering. Quillmere keeps trying to reach it.</translation>
    </message>
    <message>
        <source>NotifyRouterBackTitle</source>
        <translation>I2P router is back</translation>
    </message>
    <message>
        <source>NotifyRouterBackBody</source>
        <translation>The router at %1 answers again.</translation>
    </message>
    <message>
        <source>NotifyAuthenticationRefusedTitle</source>
        <translation>I2P router refused the password</translation>
    </message>
    <message>
        <source>NotifyAuthenticationFailedTitle</source>
        <translation>I2P router sign-in failed</translation>
    </message>
    <message>
        <source>NotifyAuthenticationFailedBody</source>
        <translation>The router at %1 answered the sign-in with an error: %2. Quillmere keeps trying.</translation>
    </message>
    <message>
        <source>NotifyCertificateChangedTitle</source>
        <translation>I2P router certificate changed</translation>
    </message>
    <message>
        <source>NotifyCertificateChangedBody</source>
        <translation>The router at %1 shows another certificate than before, so Quillmere no longer talks to it. If you reinstalled the router, forget its certificate in Preferences.</translation>
    </message>
    <message>
        <source>OpenPreferences</source>
        <translation>Open Preferences</translation>
    </message>
    <message>
        <source>NotifyStoredPasswordRefusedBody</source>
        <translation>The router at %1 refused the API password stored in your keyring. Enter the password of its I2PControl in Quillmere&apos;s Preferences; Quillmere then tries again at once.</translation>
    </message>
    <message>
        <source>NotifyStockPasswordRefusedBody</source>
        <translation>The router at %1 refused the stock API password “%2”. Enter the password of its I2PControl in Quillmere&apos;s Preferences; Quillmere then tries again at once.</translation>
    </message>
    <message>
        <source>The router's certificate changed. It is not the certificate this router presented before, so the connection was refused. If the router was reinstalled, forget its certificate in Preferences.</source>
        <translation>The router&apos;s certificate changed. It is not the certificate this router presented before, so the connection was refused. If the router was reinstalled, forget its certificate in Preferences.</translation>
    </message>
</context>
</TS>
