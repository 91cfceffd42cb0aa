<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>kI2pdNetStatusOK</source>
        <translation>Conectado à rede I2P.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusTesting</source>
        <translation>O roteador está testando a conexão com a rede I2P.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusFirewalled</source>
        <translation>Atrás de firewall: outros roteadores não o alcançam. Abra a porta dele.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusUnknown</source>
        <translation>Estado da rede desconhecido.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusProxy</source>
        <translation>Conectado à rede I2P por meio de um proxy.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusMesh</source>
        <translation>Conectado à rede I2P por meio de uma rede mesh.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusStan</source>
        <translation>Estado da rede “Stan”: o roteador está no modo Stan do i2pd.</translation>
    </message>
    <message>
        <source>kRouterCannotRestart</source>
        <translation>Este roteador não reinicia sozinho. Reinicie-o como o iniciou.</translation>
    </message>
</context>
</TS>
