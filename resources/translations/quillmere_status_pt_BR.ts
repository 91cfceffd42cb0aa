<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>kNetStatusOK</source>
        <translation>Conectado à rede I2P.</translation>
    </message>
    <message>
        <source>kNetStatusTesting</source>
        <translation>Testando a conexão de rede…</translation>
    </message>
    <message>
        <source>kNetStatusFirewalled</source>
        <translation>Atrás de firewall: outros roteadores não o alcançam. Abra a porta dele.</translation>
    </message>
    <message>
        <source>kNetStatusHidden</source>
        <translation>Oculto: o roteador não publica seu endereço.</translation>
    </message>
    <message>
        <source>kNetStatusWarnFirewalledAndFast</source>
        <translation>Atrás de firewall, embora configurado como rápido. Abra a porta dele.</translation>
    </message>
    <message>
        <source>kNetStatusWarnFirewalledAndFloodfill</source>
        <translation>Atrás de firewall como floodfill. Abra a porta ou desative o floodfill.</translation>
    </message>
    <message>
        <source>kNetStatusWarnFirewalledWithInboundTCP</source>
        <translation>Atrás de firewall com TCP de entrada ativo. Verifique as portas do roteador.</translation>
    </message>
    <message>
        <source>kNetStatusWarnFirewalledWithUDPDisabled</source>
        <translation>Atrás de firewall sem UDP. Outros roteadores talvez não o alcancem.</translation>
    </message>
    <message>
        <source>kNetStatusErrorI2CP</source>
        <translation>Os aplicativos não alcançam o roteador (erro I2CP). Veja o log dele.</translation>
    </message>
    <message>
        <source>kNetStatusErrorClockSkew</source>
        <translation>O relógio deste computador está errado. Corrija-o para o roteador entrar na rede.</translation>
    </message>
    <message>
        <source>kNetStatusErrorPrivateTCPAddress</source>
        <translation>O roteador anuncia um endereço TCP privado. Verifique a rede dele.</translation>
    </message>
    <message>
        <source>kNetStatusErrorSymmetricNat</source>
        <translation>Atrás de NAT simétrico: outros roteadores não o alcançam.</translation>
    </message>
    <message>
        <source>kNetStatusErrorUDPPortInUse</source>
        <translation>Outro programa usa a porta UDP do roteador.</translation>
    </message>
    <message>
        <source>kNetStatusErrorNoActivePeersCheckConnectionAndFirewall</source>
        <translation>Nenhum par ativo. Verifique sua conexão e o firewall.</translation>
    </message>
    <message>
        <source>kNetStatusErrorUDPDisabledAndTCPUnset</source>
        <translation>UDP desativado e sem endereço TCP. Verifique a rede do roteador.</translation>
    </message>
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
        <source>kI2pdNetStatusStan</source>
        <translation>Estado da rede “Stan”: o roteador está no modo Stan do i2pd.</translation>
    </message>
    <message>
        <source>RCErrorCantConnectToRouter</source>
        <translation>Sem conexão com o roteador. Ele está rodando, com o I2PControl ativado?</translation>
    </message>
    <message>
        <source>RCErrorConnectionTimeout</source>
        <translation>O roteador não respondeu a tempo.</translation>
    </message>
    <message>
        <source>RCErrorCertificateChanged</source>
        <translation>O certificado do roteador mudou. Verifique-o nas Preferências.</translation>
    </message>
    <message>
        <source>RCErrorNextTryAt</source>
        <translation>Nova tentativa às %1.</translation>
    </message>
    <message>
        <source>RCErrorStoredPasswordRefused</source>
        <translation>Senha salva recusada. Altere-a nas Preferências.</translation>
    </message>
    <message>
        <source>RCErrorStockPasswordRefused</source>
        <translation>Senha padrão “%1” recusada. Veja as Preferências.</translation>
    </message>
    <message>
        <source>RCErrorStockPasswordFromAfar</source>
        <translation>Senha padrão aceita de fora: qualquer um pode parar o roteador.</translation>
    </message>
    <message>
        <source>RCErrorNoRouterRuns</source>
        <translation>Nenhum roteador I2P parece estar rodando neste computador.</translation>
    </message>
    <message>
        <source>RCErrorI2pdControlOff</source>
        <translation>I2PControl desligado: [i2pcontrol] enabled = true em %1; reinicie o i2pd.</translation>
    </message>
    <message>
        <source>RCErrorJavaControlOff</source>
        <translation>I2PControl desligado: inicie o jsonrpc na página WebApps do console.</translation>
    </message>
    <message>
        <source>kNetStatusJoining</source>
        <translation>Entrando na rede I2P…</translation>
    </message>
    <message>
        <source>kNetStatusActivePeers</source>
        <translation>Pares ativos: %1.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusProxy</source>
        <translation>Configurado para chegar à rede I2P por meio de um proxy.</translation>
    </message>
    <message>
        <source>kI2pdNetStatusMesh</source>
        <translation>Configurado para chegar à rede I2P por meio de uma rede mesh.</translation>
    </message>
    <message>
        <source>kHealthOK</source>
        <translation>rede I2P OK</translation>
    </message>
    <message>
        <source>kHealthJoining</source>
        <translation>entrando na rede I2P</translation>
    </message>
    <message>
        <source>kHealthNoPeers</source>
        <translation>fora da rede I2P</translation>
    </message>
    <message>
        <source>kHealthTesting</source>
        <translation>testando a conexão I2P</translation>
    </message>
    <message>
        <source>kHealthUnknown</source>
        <translation>estado da rede I2P desconhecido</translation>
    </message>
    <message>
        <source>kHealthFirewalled</source>
        <translation>atrás de um firewall</translation>
    </message>
    <message>
        <source>kHealthNetworkError</source>
        <translation>erro de rede I2P</translation>
    </message>
    <message>
        <source>kHealthOnePeer</source>
        <translation>1 par</translation>
    </message>
    <message>
        <source>kHealthPeers</source>
        <translation>%1 pares</translation>
    </message>
    <message>
        <source>kHealthWithPeers</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>kRouterShuttingDownProgress</source>
        <translation>Desligando: restam %1 túneis de trânsito, %2 decorrido.</translation>
    </message>
    <message>
        <source>kRouterShuttingDownElapsed</source>
        <translation>Desligando de forma ordenada: %1 decorrido.</translation>
    </message>
    <message>
        <source>kRouterRestartingProgress</source>
        <translation>Reiniciando: restam %1 túneis de trânsito, %2 decorrido.</translation>
    </message>
    <message>
        <source>kRouterRestartingElapsed</source>
        <translation>Reiniciando de forma ordenada: %1 decorrido.</translation>
    </message>
    <message>
        <source>kTrafficTotals</source>
        <translation>recebido %1, enviado %2</translation>
    </message>
    <message>
        <source>kNetStatusNoPeersThroughProxy</source>
        <translation>Sem conexão com a rede I2P: 0 pares. Verifique o proxy do roteador.</translation>
    </message>
    <message>
        <source>kNetStatusNoPeers</source>
        <translation>Sem conexão com a rede I2P: 0 pares. Verifique o acesso do roteador à internet.</translation>
    </message>
    <message>
        <source>RCErrorEndpointOfAnotherUser</source>
        <translation>Outro usuário ocupa esta porta e pode ler a senha.</translation>
    </message>
    <message>
        <source>The answer is not valid JSON: %1 at offset %2.</source>
        <translation>A resposta não é um JSON válido: %1 na posição %2.</translation>
    </message>
    <message>
        <source>The router address %1 is not a valid URL.</source>
        <translation>O endereço do roteador %1 não é uma URL válida.</translation>
    </message>
    <message>
        <source>The router's answer is larger than %1 bytes.</source>
        <translation>A resposta do roteador é maior que %1 bytes.</translation>
    </message>
    <message>
        <source>Request failed: %1 (%2)</source>
        <translation>A solicitação falhou: %1 (%2)</translation>
    </message>
    <message>
        <source>Request failed: unacceptable content-type: %1</source>
        <translation>A solicitação falhou: tipo de conteúdo %1 não aceito</translation>
    </message>
    <message>
        <source>The keyring did not answer within %1 seconds.</source>
        <translation>O chaveiro não respondeu em %1 segundos.</translation>
    </message>
    <message>
        <source>The operation couldn't be completed. (%1 error %2.)</source>
        <translation>Não foi possível concluir a operação. (%1, erro %2.)</translation>
    </message>
    <message>
        <source>The request timed out.</source>
        <translation>A solicitação expirou.</translation>
    </message>
    <message>
        <source>The router closed the connection.</source>
        <translation>O roteador fechou a conexão.</translation>
    </message>
    <message>
        <source>The router presented no certificate, so the connection was refused.</source>
        <translation>O roteador não apresentou certificado, por isso a conexão foi recusada.</translation>
    </message>
    <message>
        <source>The router's answer is not HTTP.</source>
        <translation>A resposta do roteador não é HTTP.</translation>
    </message>
    <message>
        <source>The router's answer has no end of its header.</source>
        <translation>O cabeçalho da resposta do roteador não termina.</translation>
    </message>
    <message>
        <source>The router's answer is malformed.</source>
        <translation>A resposta do roteador está malformada.</translation>
    </message>
    <message>
        <source>The router gave no session token. Is the API password right?</source>
        <translation>O roteador não forneceu token de sessão. A senha da API está correta?</translation>
    </message>
    <message>
        <source>Unknown Error</source>
        <translation>Erro desconhecido</translation>
    </message>
    <message>
        <source>Unknown JSON-RPC Response</source>
        <translation>Resposta JSON-RPC desconhecida</translation>
    </message>
    <message>
        <source>Parse Error</source>
        <translation>Erro de análise</translation>
    </message>
    <message>
        <source>Invalid Request</source>
        <translation>Solicitação inválida</translation>
    </message>
    <message>
        <source>Method Not Found</source>
        <translation>Método não encontrado</translation>
    </message>
    <message>
        <source>Invalid Params</source>
        <translation>Parâmetros inválidos</translation>
    </message>
    <message>
        <source>Internal Error</source>
        <translation>Erro interno</translation>
    </message>
    <message>
        <source>Server Error</source>
        <translation>Erro do servidor</translation>
    </message>
    <message>
        <source>The keyring is locked.</source>
        <translation>O chaveiro está bloqueado.</translation>
    </message>
    <message>
        <source>TLS is not available</source>
        <translation>TLS não está disponível</translation>
    </message>
    <message>
        <source>The TLS handshake failed</source>
        <translation>O handshake TLS falhou</translation>
    </message>
    <message>
        <source>Reading from the TLS connection failed</source>
        <translation>Falha ao ler da conexão TLS</translation>
    </message>
    <message>
        <source>TLS write failed</source>
        <translation>Falha ao escrever na conexão TLS</translation>
    </message>
    <message>
        <source>RCErrorI2pdControlOffShort</source>
        <translation>I2PControl desligado no i2pd</translation>
    </message>
    <message>
        <source>RCErrorJavaControlOffShort</source>
        <translation>I2PControl desligado no I2P (Java)</translation>
    </message>
    <message>
        <source>RCErrorNoRouterRunsShort</source>
        <translation>Nenhum roteador I2P rodando</translation>
    </message>
    <message>
        <source>ControlSwitchComment</source>
        <translation># Em %1, depois reinicie o i2pd.</translation>
    </message>
</context>
</TS>
