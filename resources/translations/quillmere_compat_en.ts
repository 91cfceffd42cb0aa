<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message>
        <source>kI2pdNetStatusOK</source>
        <translation>Connected to the I2P network.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusTesting</source>
        <translation>The router is testing its connection to the I2P network.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusFirewalled</source>
        <translation>Firewalled: other routers cannot reach this one. Open its port in your firewall.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusUnknown</source>
        <translation>Network status unknown.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusProxy</source>
        <translation>Connected to the I2P network through a proxy.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusMesh</source>
        <translation>Connected to the I2P network through a mesh network.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusStan</source>
        <translation>Network status “Stan”: the router runs in i2pd's special Stan mode.</translation>
    </message>
    <message>
        <source>kRouterCannotRestart</source>
        <translation>This router cannot restart itself. Restart it the way you started it.</translation>
    </message>
</context>
</TS>
