<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>Localizable</name>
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
        <source>kI2pdNetStatusProxy</source>
        <translation>已通过代理连接到 I2P 网络。</translation>
    </message>
    <message>
        <source>kI2pdNetStatusMesh</source>
        <translation>已通过网状网络连接到 I2P 网络。</translation>
    </message>
    <message>
        <source>kI2pdNetStatusStan</source>
        <translation>网络状态“Stan”：路由器运行在 i2pd 的特殊 Stan 模式下。</translation>
    </message>
    <message>
        <source>kRouterCannotRestart</source>
        <translation>此路由器无法自行重启。请按您启动它的方式重启它。</translation>
    </message>
</context>
</TS>
