<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>About Quillmere</source>
        <translation>Acerca de Quillmere</translation>
    </message>
    <message>
        <source>AboutText</source>
        <translation>&lt;h3&gt;Quillmere&lt;/h3&gt;&lt;p&gt;Versión %1 (compilación %2)&lt;/p&gt;&lt;p&gt;Un monitor de escritorio para su router I2P.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Acknowledgments</source>
        <translation>Agradecimientos</translation>
    </message>
    <message>
        <source>Preferences…</source>
        <translation>Preferencias…</translation>
    </message>
    <message>
        <source>Restart Router</source>
        <translation>Reiniciar el router</translation>
    </message>
    <message>
        <source>Shut Down Router…</source>
        <translation>Apagar el router…</translation>
    </message>
    <message>
        <source>Shut Down Router</source>
        <translation>Apagar el router</translation>
    </message>
    <message>
        <source>ShutdownConfirmation</source>
        <translation>¿Apagar el router I2P? Se detiene cuando sus túneles se hayan cerrado, lo que puede tardar hasta diez minutos. Tendrá que volver a iniciarlo usted mismo.</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir de Quillmere</translation>
    </message>
</context>
</TS>
