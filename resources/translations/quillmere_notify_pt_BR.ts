<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>NotifyRouterLostTitle</source>
        <translation>Roteador I2P perdido</translation>
    </message>
    <message>
        <source>NotifyRouterLostBody</source>
        <translation>O roteador em %1 parou de responder. O Quillmere continua tentando alcançá-lo.</translation>
    </message>
    <message>
        <source>NotifyRouterBackTitle</source>
        <translation>O roteador I2P voltou</translation>
    </message>
    <message>
        <source>NotifyRouterBackBody</source>
        <translation>O roteador em %1 voltou a responder.</translation>
    </message>
    <message>
        <source>NotifyAuthenticationRefusedTitle</source>
        <translation>O roteador I2P recusou a senha</translation>
    </message>
    <message>
        <source>NotifyAuthenticationFailedTitle</source>
        <translation>Falha ao entrar no roteador I2P</translation>
    </message>
    <message>
        <source>NotifyAuthenticationFailedBody</source>
        <translation>O roteador em %1 respondeu à entrada com um erro: %2. O Quillmere continua tentando.</translation>
    </message>
    <message>
        <source>NotifyCertificateChangedTitle</source>
        <translation>O certificado do roteador I2P mudou</translation>
    </message>
    <message>
        <source>NotifyCertificateChangedBody</source>
        <translation>O roteador em %1 apresenta um certificado diferente do anterior, por isso o Quillmere não se comunica mais com ele. Se você reinstalou o roteador, esqueça o certificado dele nas Preferências.</translation>
    </message>
    <message>
        <source>OpenPreferences</source>
        <translation>Abrir Preferências</translation>
    </message>
    <message>
        <source>NotifyStoredPasswordRefusedBody</source>
        <translation>O roteador em %1 recusou a senha da API salva no seu chaveiro. Digite a senha I2PControl dele nas Preferências do Quillmere; o Quillmere tenta de novo na hora.</translation>
    </message>
    <message>
        <source>NotifyStockPasswordRefusedBody</source>
        <translation>O roteador em %1 recusou a senha padrão da API “%2”. Digite a senha I2PControl dele nas Preferências do Quillmere; o Quillmere tenta de novo na hora.</translation>
    </message>
    <message>
        <source>The router's certificate changed. It is not the certificate this router presented before, so the connection was refused. If the router was reinstalled, forget its certificate in Preferences.</source>
        <translation>O certificado do roteador mudou. Não é o certificado que este roteador apresentou antes, por isso a conexão foi recusada. Se o roteador foi reinstalado, esqueça o certificado dele nas Preferências.</translation>
    </message>
</context>
</TS>
