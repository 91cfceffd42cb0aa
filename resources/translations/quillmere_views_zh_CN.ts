<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>kNetStatusOK</source>
        <translation>已连接到 I2P 网络。</translation>
    </message>
    <message>
        <source>kNetStatusTesting</source>
        <translation>正在测试网络连接…</translation>
    </message>
    <message>
        <source>kNetStatusFirewalled</source>
        <translation>受防火墙限制：其他路由器无法连接到此路由器。请在防火墙中开放其端口。</translation>
    </message>
    <message>
        <source>kNetStatusHidden</source>
        <translation>隐藏：路由器不发布其地址。</translation>
    </message>
    <message>
        <source>kNetStatusWarnFirewalledAndFast</source>
        <translation>受防火墙限制，尽管路由器被设置为高速。请在防火墙中开放其端口。</translation>
    </message>
    <message>
        <source>kNetStatusWarnFirewalledAndFloodfill</source>
        <translation>受防火墙限制，同时担任 floodfill。请开放路由器的端口或关闭 floodfill。</translation>
    </message>
    <message>
        <source>kNetStatusWarnFirewalledWithInboundTCP</source>
        <translation>受防火墙限制，尽管已启用入站 TCP。请检查路由器的端口设置。</translation>
    </message>
    <message>
        <source>kNetStatusWarnFirewalledWithUDPDisabled</source>
        <translation>受防火墙限制且 UDP 已关闭。其他路由器可能无法连接到此路由器。</translation>
    </message>
    <message>
        <source>kNetStatusErrorI2CP</source>
        <translation>应用程序无法连接到路由器（I2CP 错误）。请查看路由器的日志。</translation>
    </message>
    <message>
        <source>kNetStatusErrorClockSkew</source>
        <translation>本机时钟不正确。请校正时钟，以便路由器加入网络。</translation>
    </message>
    <message>
        <source>kNetStatusErrorPrivateTCPAddress</source>
        <translation>路由器公布了一个私有 TCP 地址。请检查其网络设置。</translation>
    </message>
    <message>
        <source>kNetStatusErrorSymmetricNat</source>
        <translation>位于对称 NAT 之后：其他路由器无法连接到此路由器。</translation>
    </message>
    <message>
        <source>kNetStatusErrorUDPPortInUse</source>
        <translation>路由器的 UDP 端口被另一个程序占用。</translation>
    </message>
    <message>
        <source>kNetStatusErrorNoActivePeersCheckConnectionAndFirewall</source>
        <translation>没有活跃节点。请检查您的网络连接和防火墙。</translation>
    </message>
    <message>
        <source>kNetStatusErrorUDPDisabledAndTCPUnset</source>
        <translation>UDP 已关闭且未设置 TCP 地址。请检查路由器的网络设置。</translation>
    </message>
    <message>
        <source>RCErrorCantConnectToRouter</source>
        <translation>无法连接到路由器。它是否正在运行，且已启用 I2PControl？</translation>
    </message>
    <message>
        <source>KeyringWasLocked</source>
        <translation>密钥环已锁定，因此尝试了路由器的默认密码。</translation>
    </message>
    <message>
        <source>RCErrorConnectionTimeout</source>
        <translation>路由器未及时响应。</translation>
    </message>
    <message>
        <source>RCErrorCertificateChanged</source>
        <translation>路由器的证书已更改。请先在首选项中检查它，然后再信任。</translation>
    </message>
    <message>
        <source>kSecondsShortAbbr</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>kMinutesShortAbbr</source>
        <translation>分</translation>
    </message>
    <message>
        <source>kHoursShortAbbr</source>
        <translation>时</translation>
    </message>
    <message>
        <source>kDaysShortAbbr</source>
        <translation>天</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>网络</translation>
    </message>
    <message>
        <source>Peers</source>
        <translation>节点</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>控制</translation>
    </message>
    <message>
        <source>TabsAccessibleName</source>
        <translation>路由器视图</translation>
    </message>
    <message>
        <source>RouterConsoleTitle</source>
        <translation>I2P 路由器</translation>
    </message>
    <message>
        <source>RouterConsoleToolTip</source>
        <translation>在网页浏览器中打开路由器控制台</translation>
    </message>
    <message>
        <source>HostCaption</source>
        <translation>主机</translation>
    </message>
    <message>
        <source>VersionCaption</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>UptimeCaption</source>
        <translation>运行时间</translation>
    </message>
    <message>
        <source>NotificationStyleInformation</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>NotificationStyleWarning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>RouterShutDownFromQuillmere</source>
        <translation>路由器已从 Quillmere 关闭。</translation>
    </message>
    <message>
        <source>RouterRestartingFromQuillmere</source>
        <translation>路由器正在重启…</translation>
    </message>
</context>
</TS>
