<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message>
        <source>kNetStatusOK</source>
        <translation>Connected to the I2P network.</translation>
    </message>
    <message>
        <source>kNetStatusTesting</source>
        <translation>Testing the network connection…</translation>
    </message>
    <message>
        <source>kNetStatusFirewalled</source>
        <translation>Firewalled: other routers cannot reach this one. Open its port in your firewall.</translation>
    </message>
    <message>
        <source>kNetStatusHidden</source>
        <translation>Hidden: the router does not publish its address.</translation>
    </message>
    <message>
        <source>kNetStatusWarnFirewalledAndFast</source>
        <translation>Firewalled, although the router is set up to be fast. Open its port in your firewall.</translation>
    </message>
    <message>
        <source>kNetStatusWarnFirewalledAndFloodfill</source>
        <translation>Firewalled while serving as floodfill. Open the router's port or turn floodfill off.</translation>
    </message>
    <message>
        <source>kNetStatusWarnFirewalledWithInboundTCP</source>
        <translation>Firewalled, although inbound TCP is enabled. Check the router's port settings.</translation>
    </message>
    <message>
        <source>kNetStatusWarnFirewalledWithUDPDisabled</source>
        <translation>Firewalled with UDP turned off. Other routers may not reach this one.</translation>
    </message>
    <message>
        <source>kNetStatusErrorI2CP</source>
        <translation>Applications cannot reach the router (I2CP error). See the router's log.</translation>
    </message>
    <message>
        <source>kNetStatusErrorClockSkew</source>
        <translation>This computer's clock is wrong. Correct it so the router can join the network.</translation>
    </message>
    <message>
        <source>kNetStatusErrorPrivateTCPAddress</source>
        <translation>The router announces a private TCP address. Check its network settings.</translation>
    </message>
    <message>
        <source>kNetStatusErrorSymmetricNat</source>
        <translation>Behind a symmetric NAT: other routers cannot reach this one.</translation>
    </message>
    <message>
        <source>kNetStatusErrorUDPPortInUse</source>
        <translation>The router's UDP port is used by another program.</translation>
    </message>
    <message>
        <source>kNetStatusErrorNoActivePeersCheckConnectionAndFirewall</source>
        <translation>No active peers. Check your network connection and firewall.</translation>
    </message>
    <message>
        <source>kNetStatusErrorUDPDisabledAndTCPUnset</source>
        <translation>UDP is turned off and no TCP address is set. Check the router's network settings.</translation>
    </message>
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
        <source>kI2pdNetStatusStan</source>
        <translation>Network status “Stan”: the router runs in i2pd's special Stan mode.</translation>
    </message>
    <message>
        <source>RCErrorCantConnectToRouter</source>
        <translation>Can't connect to the router. Is it running, with I2PControl turned on?</translation>
    </message>
    <message>
        <source>RCErrorConnectionTimeout</source>
        <translation>The router did not answer in time.</translation>
    </message>
    <message>
        <source>RCErrorCertificateChanged</source>
        <translation>The router's certificate changed. Check it in Preferences before you trust it.</translation>
    </message>
    <message>
        <source>RCErrorNextTryAt</source>
        <translation>Next try at %1.</translation>
    </message>
    <message>
        <source>RCErrorStoredPasswordRefused</source>
        <translation>Stored API password refused. Change it in Preferences.</translation>
    </message>
    <message>
        <source>RCErrorStockPasswordRefused</source>
        <translation>Stock API password “%1” refused. Set one in Preferences.</translation>
    </message>
    <message>
        <source>RCErrorStockPasswordFromAfar</source>
        <translation>Stock API password accepted from afar: anyone can stop the router.</translation>
    </message>
    <message>
        <source>RCErrorNoRouterRuns</source>
        <translation>No I2P router seems to run on this computer.</translation>
    </message>
    <message>
        <source>RCErrorI2pdControlOff</source>
        <translation>I2PControl is off: in %1 set [i2pcontrol] enabled = true, restart i2pd.</translation>
    </message>
    <message>
        <source>RCErrorJavaControlOff</source>
        <translation>I2PControl is off: start jsonrpc on the router console’s WebApps page.</translation>
    </message>
    <message>
        <source>kNetStatusJoining</source>
        <translation>Joining the I2P network…</translation>
    </message>
    <message>
        <source>kNetStatusActivePeers</source>
        <translation>Active peers: %1.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusProxy</source>
        <translation>Set to reach the I2P network through a proxy.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusMesh</source>
        <translation>Set to reach the I2P network through a mesh network.</translation>
    </message>
    <message>
        <source>kHealthOK</source>
        <translation>I2P network OK</translation>
    </message>
    <message>
        <source>kHealthJoining</source>
        <translation>joining the I2P network</translation>
    </message>
    <message>
        <source>kHealthNoPeers</source>
        <translation>not on the I2P network</translation>
    </message>
    <message>
        <source>kHealthTesting</source>
        <translation>testing its I2P connection</translation>
    </message>
    <message>
        <source>kHealthUnknown</source>
        <translation>I2P network status unknown</translation>
    </message>
    <message>
        <source>kHealthFirewalled</source>
        <translation>firewalled</translation>
    </message>
    <message>
        <source>kHealthNetworkError</source>
        <translation>I2P network error</translation>
    </message>
    <message>
        <source>kHealthOnePeer</source>
        <translation>1 peer</translation>
    </message>
    <message>
        <source>kHealthPeers</source>
        <translation>%1 peers</translation>
    </message>
    <message>
        <source>kHealthWithPeers</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>kRouterShuttingDownProgress</source>
        <translation>Shutting down: %1 transit tunnels left, %2 elapsed.</translation>
    </message>
    <message>
        <source>kRouterShuttingDownElapsed</source>
        <translation>Shutting down gracefully: %1 elapsed.</translation>
    </message>
    <message>
        <source>kRouterRestartingProgress</source>
        <translation>Restarting: %1 transit tunnels left, %2 elapsed.</translation>
    </message>
    <message>
        <source>kRouterRestartingElapsed</source>
        <translation>Restarting gracefully: %1 elapsed.</translation>
    </message>
    <message>
        <source>kTrafficTotals</source>
        <translation>received %1, sent %2</translation>
    </message>
    <message>
        <source>kNetStatusNoPeersThroughProxy</source>
        <translation>Not connected to the I2P network: 0 peers. Check the router&apos;s proxy.</translation>
    </message>
    <message>
        <source>kNetStatusNoPeers</source>
        <translation>Not connected to the I2P network: 0 peers. Check the router&apos;s Internet access.</translation>
    </message>
    <message>
        <source>RCErrorEndpointOfAnotherUser</source>
        <translation>Another user of this computer holds this port and can read the password.</translation>
    </message>
    <message>
        <source>The answer is not valid JSON: %1 at offset %2.</source>
        <translation>The answer is not valid JSON: %1 at offset %2.</translation>
    </message>
    <message>
        <source>The router address %1 is not a valid URL.</source>
        <translation>The router address %1 is not a valid URL.</translation>
    </message>
    <message>
        <source>The router's answer is larger than %1 bytes.</source>
        <translation>The router&apos;s answer is larger than %1 bytes.</translation>
    </message>
    <message>
        <source>Request failed: %1 (%2)</source>
        <translation>Request failed: %1 (%2)</translation>
    </message>
    <message>
        <source>Request failed: unacceptable content-type: %1</source>
        <translation>Request failed: unacceptable content-type: %1</translation>
    </message>
    <message>
        <source>The keyring did not answer within %1 seconds.</source>
        <translation>The keyring did not answer within %1 seconds.</translation>
    </message>
    <message>
        <source>The operation couldn't be completed. (%1 error %2.)</source>
        <translation>The operation couldn&apos;t be completed. (%1 error %2.)</translation>
    </message>
    <message>
        <source>The request timed out.</source>
        <translation>The request timed out.</translation>
    </message>
    <message>
        <source>The router closed the connection.</source>
        <translation>The router closed the connection.</translation>
    </message>
    <message>
        <source>The router presented no certificate, so the connection was refused.</source>
        <translation>The router presented no certificate, so the connection was refused.</translation>
    </message>
    <message>
        <source>The router's answer is not HTTP.</source>
        <translation>The router&apos;s answer is not HTTP.</translation>
    </message>
    <message>
        <source>The router's answer has no end of its header.</source>
        <translation>The router&apos;s answer has no end of its header.</translation>
    </message>
    <message>
        <source>The router's answer is malformed.</source>
        <translation>The router&apos;s answer is malformed.</translation>
    </message>
    <message>
        <source>The router gave no session token. Is the API password right?</source>
        <translation>The router gave no session token. Is the API password right?</translation>
    </message>
    <message>
        <source>Unknown Error</source>
        <translation>Unknown Error</translation>
    </message>
    <message>
        <source>Unknown JSON-RPC Response</source>
        <translation>Unknown JSON-RPC Response</translation>
    </message>
    <message>
        <source>Parse Error</source>
        <translation>Parse Error</translation>
    </message>
    <message>
        <source>Invalid Request</source>
        <translation>Invalid Request</translation>
    </message>
    <message>
        <source>Method Not Found</source>
        <translation>Method Not Found</translation>
    </message>
    <message>
        <source>Invalid Params</source>
        <translation>Invalid Params</translation>
    </message>
    <message>
        <source>Internal Error</source>
        <translation>Internal Error</translation>
    </message>
    <message>
        <source>Server Error</source>
        <translation>Server Error</translation>
    </message>
    <message>
        <source>The keyring is locked.</source>
        <translation>The keyring is locked.</translation>
    </message>
    <message>
        <source>TLS is not available</source>
        <translation>TLS is not available</translation>
    </message>
    <message>
        <source>The TLS handshake failed</source>
        <translation>The TLS handshake failed</translation>
    </message>
    <message>
        <source>Reading from the TLS connection failed</source>
        <translation>Reading from the TLS connection failed</translation>
    </message>
    <message>
        <source>TLS write failed</source>
        <translation>TLS write failed</translation>
    </message>
    <message>
        <source>RCErrorI2pdControlOffShort</source>
        <translation>I2PControl is off in i2pd</translation>
    </message>
    <message>
        <source>RCErrorJavaControlOffShort</source>
        <translation>I2PControl is off in Java I2P</translation>
    </message>
    <message>
        <source>RCErrorNoRouterRunsShort</source>
        <translation>No I2P router runs</translation>
    </message>
    <message>
        <source>ControlSwitchComment</source>
        <translation># In %1, then restart i2pd.</translation>
    </message>
</context>
</TS>
