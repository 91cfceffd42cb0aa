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
        <source>kI2pdNetStatusOK</source>
        <translation>已连接到 I2P 网络。</translation>
    </message>
    <message>
        <source>kI2pdNetStatusTesting</source>
        <translation>路由器正在测试其与 I2P 网络的连接。</translation>
    </message>
    <message>
        <source>kI2pdNetStatusFirewalled</source>
        <translation>受防火墙限制：其他路由器无法连接到此路由器。请在防火墙中开放其端口。</translation>
    </message>
    <message>
        <source>kI2pdNetStatusUnknown</source>
        <translation>网络状态未知。</translation>
    </message>
    <message>
        <source>kI2pdNetStatusStan</source>
        <translation>网络状态“Stan”：路由器运行在 i2pd 的特殊 Stan 模式下。</translation>
    </message>
    <message>
        <source>RCErrorCantConnectToRouter</source>
        <translation>无法连接到路由器。它是否正在运行，且已启用 I2PControl？</translation>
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
        <source>RCErrorNextTryAt</source>
        <translation>下次尝试时间：%1。</translation>
    </message>
    <message>
        <source>RCErrorStoredPasswordRefused</source>
        <translation>保存的 API 密码被拒绝。请在首选项中修改。</translation>
    </message>
    <message>
        <source>RCErrorStockPasswordRefused</source>
        <translation>默认 API 密码“%1”被拒绝。请在首选项中设置。</translation>
    </message>
    <message>
        <source>RCErrorStockPasswordFromAfar</source>
        <translation>默认 API 密码可从外部使用：任何人都能停止路由器。</translation>
    </message>
    <message>
        <source>RCErrorNoRouterRuns</source>
        <translation>此计算机上似乎没有运行 I2P 路由器。</translation>
    </message>
    <message>
        <source>RCErrorI2pdControlOff</source>
        <translation>I2PControl 已关闭：在 %1 设 [i2pcontrol] enabled = true，重启 i2pd。</translation>
    </message>
    <message>
        <source>RCErrorJavaControlOff</source>
        <translation>I2PControl 已关闭：请在路由器控制台的 WebApps 页面启动 jsonrpc。</translation>
    </message>
    <message>
        <source>kNetStatusJoining</source>
        <translation>正在加入 I2P 网络…</translation>
    </message>
    <message>
        <source>kNetStatusActivePeers</source>
        <translation>活跃节点：%1。</translation>
    </message>
    <message>
        <source>kI2pdNetStatusProxy</source>
        <translation>已设置为通过代理访问 I2P 网络。</translation>
    </message>
    <message>
        <source>kI2pdNetStatusMesh</source>
        <translation>已设置为通过网状网络访问 I2P 网络。</translation>
    </message>
    <message>
        <source>kHealthOK</source>
        <translation>I2P 网络正常</translation>
    </message>
    <message>
        <source>kHealthJoining</source>
        <translation>正在加入 I2P 网络</translation>
    </message>
    <message>
        <source>kHealthNoPeers</source>
        <translation>未接入 I2P 网络</translation>
    </message>
    <message>
        <source>kHealthTesting</source>
        <translation>正在测试 I2P 连接</translation>
    </message>
    <message>
        <source>kHealthUnknown</source>
        <translation>I2P 网络状态未知</translation>
    </message>
    <message>
        <source>kHealthFirewalled</source>
        <translation>受防火墙阻挡</translation>
    </message>
    <message>
        <source>kHealthNetworkError</source>
        <translation>I2P 网络错误</translation>
    </message>
    <message>
        <source>kHealthOnePeer</source>
        <translation>1 个节点</translation>
    </message>
    <message>
        <source>kHealthPeers</source>
        <translation>%1 个节点</translation>
    </message>
    <message>
        <source>kHealthWithPeers</source>
        <translation>%1，%2</translation>
    </message>
    <message>
        <source>kRouterShuttingDownProgress</source>
        <translation>正在关闭：剩余 %1 条中转隧道，已用时 %2。</translation>
    </message>
    <message>
        <source>kRouterShuttingDownElapsed</source>
        <translation>正在平稳关闭：已用时 %1。</translation>
    </message>
    <message>
        <source>kRouterRestartingProgress</source>
        <translation>正在重启：剩余 %1 条中转隧道，已用时 %2。</translation>
    </message>
    <message>
        <source>kRouterRestartingElapsed</source>
        <translation>正在平稳重启：已用时 %1。</translation>
    </message>
    <message>
        <source>kTrafficTotals</source>
        <translation>已接收 %1，已发送 %2</translation>
    </message>
    <message>
        <source>kNetStatusNoPeersThroughProxy</source>
        <translation>未连接到 I2P 网络：0 个节点。请检查路由器的代理。</translation>
    </message>
    <message>
        <source>kNetStatusNoPeers</source>
        <translation>未连接到 I2P 网络：0 个节点。请检查路由器的互联网连接。</translation>
    </message>
    <message>
        <source>RCErrorEndpointOfAnotherUser</source>
        <translation>此端口被本机另一用户占用，对方可读取发送的密码。</translation>
    </message>
    <message>
        <source>The answer is not valid JSON: %1 at offset %2.</source>
        <translation>应答不是有效的 JSON：%1，位于偏移 %2。</translation>
    </message>
    <message>
        <source>The router address %1 is not a valid URL.</source>
        <translation>路由器地址 %1 不是有效的 URL。</translation>
    </message>
    <message>
        <source>The router's answer is larger than %1 bytes.</source>
        <translation>路由器的应答超过 %1 字节。</translation>
    </message>
    <message>
        <source>Request failed: %1 (%2)</source>
        <translation>请求失败：%1（%2）</translation>
    </message>
    <message>
        <source>Request failed: unacceptable content-type: %1</source>
        <translation>请求失败：不接受的内容类型 %1</translation>
    </message>
    <message>
        <source>The keyring did not answer within %1 seconds.</source>
        <translation>密钥环在 %1 秒内没有应答。</translation>
    </message>
    <message>
        <source>The operation couldn't be completed. (%1 error %2.)</source>
        <translation>无法完成操作。（%1 错误 %2。）</translation>
    </message>
    <message>
        <source>The request timed out.</source>
        <translation>请求超时。</translation>
    </message>
    <message>
        <source>The router closed the connection.</source>
        <translation>路由器关闭了连接。</translation>
    </message>
    <message>
        <source>The router presented no certificate, so the connection was refused.</source>
        <translation>路由器没有出示证书，因此连接被拒绝。</translation>
    </message>
    <message>
        <source>The router's answer is not HTTP.</source>
        <translation>路由器的应答不是 HTTP。</translation>
    </message>
    <message>
        <source>The router's answer has no end of its header.</source>
        <translation>路由器应答的头部没有结尾。</translation>
    </message>
    <message>
        <source>The router's answer is malformed.</source>
        <translation>路由器的应答格式错误。</translation>
    </message>
    <message>
        <source>The router gave no session token. Is the API password right?</source>
        <translation>路由器没有给出会话令牌。API 密码正确吗？</translation>
    </message>
    <message>
        <source>Unknown Error</source>
        <translation>未知错误</translation>
    </message>
    <message>
        <source>Unknown JSON-RPC Response</source>
        <translation>未知的 JSON-RPC 应答</translation>
    </message>
    <message>
        <source>Parse Error</source>
        <translation>解析错误</translation>
    </message>
    <message>
        <source>Invalid Request</source>
        <translation>无效请求</translation>
    </message>
    <message>
        <source>Method Not Found</source>
        <translation>找不到方法</translation>
    </message>
    <message>
        <source>Invalid Params</source>
        <translation>无效参数</translation>
    </message>
    <message>
        <source>Internal Error</source>
        <translation>内部错误</translation>
    </message>
    <message>
        <source>Server Error</source>
        <translation>服务器错误</translation>
    </message>
    <message>
        <source>The keyring is locked.</source>
        <translation>密钥环已锁定。</translation>
    </message>
    <message>
        <source>TLS is not available</source>
        <translation>TLS 不可用</translation>
    </message>
    <message>
        <source>The TLS handshake failed</source>
        <translation>TLS 握手失败</translation>
    </message>
    <message>
        <source>Reading from the TLS connection failed</source>
        <translation>从 TLS 连接读取失败</translation>
    </message>
    <message>
        <source>TLS write failed</source>
        <translation>向 TLS 连接写入失败</translation>
    </message>
    <message>
        <source>RCErrorI2pdControlOffShort</source>
        <translation>i2pd 的 I2PControl 已关闭</translation>
    </message>
    <message>
        <source>RCErrorJavaControlOffShort</source>
        <translation>Java I2P 的 I2PControl 已关闭</translation>
    </message>
    <message>
        <source>RCErrorNoRouterRunsShort</source>
        <translation>没有运行中的 I2P 路由器</translation>
    </message>
    <message>
        <source>ControlSwitchComment</source>
        <translation># 在 %1 中设置，然后重启 i2pd。</translation>
    </message>
</context>
</TS>
