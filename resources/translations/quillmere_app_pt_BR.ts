<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>About Quillmere</source>
        <translation>Sobre o Quillmere</translation>
    </message>
    <message>
        <source>AboutText</source>
        <translation>&lt;h3&gt;Quillmere&lt;/h3&gt;&lt;p&gt;Versão %1 (compilação %2)&lt;/p&gt;&lt;p&gt;Um monitor de área de trabalho para o seu roteador I2P.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Acknowledgments</source>
        <translation>Agradecimentos</translation>
    </message>
    <message>
        <source>Preferences…</source>
        <translation>Preferências…</translation>
    </message>
    <message>
        <source>Restart Router</source>
        <translation>Reiniciar o roteador</translation>
    </message>
    <message>
        <source>Shut Down Router…</source>
        <translation>Desligar o roteador…</translation>
    </message>
    <message>
        <source>Shut Down Router</source>
        <translation>Desligar o roteador</translation>
    </message>
    <message>
        <source>ShutdownConfirmation</source>
        <translation>Desligar o roteador I2P? Ele para quando seus túneis forem fechados, o que pode levar até dez minutos. Você terá que iniciá-lo novamente por conta própria.</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Sair do Quillmere</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Conectado</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>Conectando…</translation>
    </message>
    <message>
        <source>Certificate changed</source>
        <translation>Certificado alterado</translation>
    </message>
    <message>
        <source>No answer</source>
        <translation>Sem resposta</translation>
    </message>
    <message>
        <source>Can&apos;t connect</source>
        <translation>Não foi possível conectar</translation>
    </message>
    <message>
        <source>Password refused</source>
        <translation>Senha recusada</translation>
    </message>
    <message>
        <source>Sign-in failed</source>
        <translation>Falha na autenticação</translation>
    </message>
    <message>
        <source>Unreadable answer</source>
        <translation>Resposta ilegível</translation>
    </message>
    <message>
        <source>Quillmere is running in the tray</source>
        <translation>O Quillmere está em execução na bandeja do sistema</translation>
    </message>
    <message>
        <source>Start Quillmere again to open its window.</source>
        <translation>Inicie o Quillmere novamente para abrir a janela.</translation>
    </message>
    <message>
        <source>No tray found</source>
        <translation>Nenhuma bandeja do sistema encontrada</translation>
    </message>
    <message>
        <source>Acknowledgments…</source>
        <translation>Agradecimentos…</translation>
    </message>
    <message>
        <source>FirstStartHintCaption</source>
        <translation>O Quillmere fica aqui</translation>
    </message>
</context>
</TS>
