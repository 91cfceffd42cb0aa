<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>kI2pdNetStatusOK</source>
        <translation>Conectado a la red I2P.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusTesting</source>
        <translation>El router está probando su conexión a la red I2P.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusFirewalled</source>
        <translation>Tras un cortafuegos: otros routers no lo alcanzan. Abra su puerto.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusUnknown</source>
        <translation>Estado de la red desconocido.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusProxy</source>
        <translation>Conectado a la red I2P a través de un proxy.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusMesh</source>
        <translation>Conectado a la red I2P a través de una red mallada.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusStan</source>
        <translation>Estado de red «Stan»: el router está en el modo Stan de i2pd.</translation>
    </message>
    <message>
        <source>kRouterCannotRestart</source>
        <translation>Este router no se reinicia solo. Reinícielo como lo inició.</translation>
    </message>
</context>
</TS>
