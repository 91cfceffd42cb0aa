<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>NotifyRouterLostTitle</source>
        <translation>I2P 路由器已失去连接</translation>
    </message>
    <message>
        <source>NotifyRouterLostBody</source>
        <translation>位于 %1 的路由器不再响应。Quillmere 会继续尝试连接它。</translation>
    </message>
    <message>
        <source>NotifyRouterBackTitle</source>
        <translation>I2P 路由器已恢复</translation>
    </message>
    <message>
        <source>NotifyRouterBackBody</source>
        <translation>位于 %1 的路由器再次响应。</translation>
    </message>
    <message>
        <source>NotifyAuthenticationRefusedTitle</source>
        <translation>I2P 路由器拒绝了密码</translation>
    </message>
    <message>
        <source>NotifyAuthenticationFailedTitle</source>
        <translation>I2P 路由器登录失败</translation>
    </message>
    <message>
        <source>NotifyAuthenticationFailedBody</source>
        <translation>位于 %1 的路由器对登录返回了错误：%2。Quillmere 会继续尝试。</translation>
    </message>
    <message>
        <source>NotifyCertificateChangedTitle</source>
        <translation>I2P 路由器的证书已更改</translation>
    </message>
    <message>
        <source>NotifyCertificateChangedBody</source>
        <translation>位于 %1 的路由器出示的证书与之前不同，因此 Quillmere 不再与其通信。如果您重新安装了路由器，请在首选项中忘记其证书。</translation>
    </message>
    <message>
        <source>OpenPreferences</source>
        <translation>打开首选项</translation>
    </message>
    <message>
        <source>NotifyStoredPasswordRefusedBody</source>
        <translation>位于 %1 的路由器拒绝了密钥环中保存的 API 密码。请在 Quillmere 首选项中输入其 I2PControl 密码；Quillmere 会立即重试。</translation>
    </message>
    <message>
        <source>NotifyStockPasswordRefusedBody</source>
        <translation>位于 %1 的路由器拒绝了默认 API 密码“%2”。请在 Quillmere 首选项中输入其 I2PControl 密码；Quillmere 会立即重试。</translation>
    </message>
    <message>
        <source>The router's certificate changed. It is not the certificate this router presented before, so the connection was refused. If the router was reinstalled, forget its certificate in Preferences.</source>
        <translation>路由器的证书已更改。它不是该路由器之前出示的证书，因此连接被拒绝。如果路由器已重新安装，请在首选项中忘记它的证书。</translation>
    </message>
</context>
</TS>
