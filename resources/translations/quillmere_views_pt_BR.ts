<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>KeyringWasLocked</source>
        <translation>O chaveiro estava bloqueado, então a senha padrão do roteador foi tentada.</translation>
    </message>
    <message>
        <source>kSecondsShortAbbr</source>
        <translation>s</translation>
    </message>
    <message>
        <source>kMinutesShortAbbr</source>
        <translation>min</translation>
    </message>
    <message>
        <source>kHoursShortAbbr</source>
        <translation>h</translation>
    </message>
    <message>
        <source>kDaysShortAbbr</source>
        <translation>d</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Rede</translation>
    </message>
    <message>
        <source>Peers</source>
        <translation>Pares</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>Controle</translation>
    </message>
    <message>
        <source>TabsAccessibleName</source>
        <translation>Visões do roteador</translation>
    </message>
    <message>
        <source>RouterConsoleTitle</source>
        <translation>Roteador I2P</translation>
    </message>
    <message>
        <source>RouterConsoleToolTip</source>
        <translation>Abrir o console do roteador no navegador</translation>
    </message>
    <message>
        <source>HostCaption</source>
        <translation>Host</translation>
    </message>
    <message>
        <source>VersionCaption</source>
        <translation>Versão</translation>
    </message>
    <message>
        <source>UptimeCaption</source>
        <translation>Ativo há</translation>
    </message>
    <message>
        <source>NotificationStyleInformation</source>
        <translation>Informação</translation>
    </message>
    <message>
        <source>NotificationStyleWarning</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>RouterShutDownFromQuillmere</source>
        <translation>O roteador foi desligado pelo Quillmere.</translation>
    </message>
    <message>
        <source>RouterRestartingFromQuillmere</source>
        <translation>O roteador está reiniciando…</translation>
    </message>
    <message>
        <source>MainViewAccessibleName</source>
        <translation>Status do roteador I2P</translation>
    </message>
    <message>
        <source>HeaderValueAccessibleName</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>WindowMenuButton</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>OpenFailedTitle</source>
        <translation>Não foi possível abrir o link</translation>
    </message>
    <message>
        <source>OpenFailedText</source>
        <translation>Nenhum aplicativo deste computador abriu %1. Copie o endereço para um navegador ou escolha um navegador padrão nas configurações da sua área de trabalho.</translation>
    </message>
    <message>
        <source>BannerCopyControlSetting</source>
        <translation>Copiar as linhas que ligam o I2PControl</translation>
    </message>
    <message>
        <source>BannerCopyWebAppsAddress</source>
        <translation>Copiar o endereço da página WebApps</translation>
    </message>
    <message>
        <source>BannerTryAgain</source>
        <translation>Tentar de novo agora</translation>
    </message>
    <message>
        <source>BannerCopied</source>
        <translation>Copiado</translation>
    </message>
</context>
</TS>
