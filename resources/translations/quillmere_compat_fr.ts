<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>kI2pdNetStatusOK</source>
        <translation>Connecté au réseau I2P.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusTesting</source>
        <translation>Le routeur teste sa connexion au réseau I2P.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusFirewalled</source>
        <translation>Derrière un pare-feu : injoignable par les autres routeurs. Ouvrez son port.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusUnknown</source>
        <translation>État du réseau inconnu.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusProxy</source>
        <translation>Connecté au réseau I2P via un proxy.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusMesh</source>
        <translation>Connecté au réseau I2P via un réseau maillé.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusStan</source>
        <translation>État du réseau « Stan » : le routeur est en mode Stan d'i2pd.</translation>
    </message>
    <message>
        <source>kRouterCannotRestart</source>
        <translation>Ce routeur ne sait pas redémarrer seul. Relancez-le comme vous l'avez lancé.</translation>
    </message>
</context>
</TS>
