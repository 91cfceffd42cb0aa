<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>PreferencesWindowTitle</source>
        <translation>Preferências</translation>
    </message>
    <message>
        <source>PrefsGeneralItem</source>
        <translation>Geral</translation>
    </message>
    <message>
        <source>PrefsGeneralItemToolTip</source>
        <translation>Endereço do roteador, senha e certificado, iniciar ao entrar, mensagens do banner</translation>
    </message>
    <message>
        <source>PrefsStartupTitle</source>
        <translation>Inicialização:</translation>
    </message>
    <message>
        <source>PrefsStartOnSystemStartup</source>
        <translation>Iniciar o Quillmere ao entrar na sessão</translation>
    </message>
    <message>
        <source>PrefsHostTitle</source>
        <translation>Host do roteador:</translation>
    </message>
    <message>
        <source>PrefsPortTitle</source>
        <translation>Porta da API:</translation>
    </message>
    <message>
        <source>PrefsResetToDefaults</source>
        <translation>Restaurar padrões</translation>
    </message>
    <message>
        <source>PrefsPasswordTitle</source>
        <translation>Senha da API:</translation>
    </message>
    <message>
        <source>PrefsClearPassword</source>
        <translation>Limpar</translation>
    </message>
    <message>
        <source>PrefsPasswordChecking</source>
        <translation>Procurando uma senha no chaveiro…</translation>
    </message>
    <message>
        <source>PrefsPasswordNotStored</source>
        <translation>Nenhuma senha guardada: a senha padrão do i2pd e do I2P, “%1”, é usada.</translation>
    </message>
    <message>
        <source>PrefsPasswordStored</source>
        <translation>Há uma senha guardada no chaveiro. Digite uma nova para substituí-la.</translation>
    </message>
    <message>
        <source>PrefsPasswordNoKeyring</source>
        <translation>Nenhum chaveiro disponível, então nenhuma senha pode ser guardada. A senha padrão do i2pd e do I2P, “%1”, é usada.</translation>
    </message>
    <message>
        <source>PrefsPasswordKeyringLocked</source>
        <translation>O chaveiro está bloqueado</translation>
    </message>
    <message>
        <source>PrefsPasswordPlaceholderNotStored</source>
        <translation>Não definida</translation>
    </message>
    <message>
        <source>PrefsPasswordPlaceholderStored</source>
        <translation>Guardada no chaveiro</translation>
    </message>
    <message>
        <source>PrefsPasswordPlaceholderNoKeyring</source>
        <translation>Nenhum chaveiro disponível</translation>
    </message>
    <message>
        <source>PrefsPasswordSaveFailed</source>
        <translation>O chaveiro não guardou a senha. Tente novamente.</translation>
    </message>
    <message>
        <source>PrefsPasswordRemoveFailed</source>
        <translation>O chaveiro não removeu a senha. Tente novamente.</translation>
    </message>
    <message>
        <source>PrefsPinnedCertificateTitle</source>
        <translation>Certificado
SHA-256:</translation>
    </message>
    <message>
        <source>PrefsPresentedCertificateTitle</source>
        <translation>Apresentado
agora:</translation>
    </message>
    <message>
        <source>PrefsCertificateNone</source>
        <translation>Nenhum ainda: o próximo certificado do roteador será considerado confiável.</translation>
    </message>
    <message>
        <source>PrefsCertificatePlainHttp</source>
        <translation>Nenhum: HTTP simples não traz certificado.</translation>
    </message>
    <message>
        <source>PrefsCertificateChanged</source>
        <translation>O roteador apresentou outro certificado, mostrado abaixo, então o Quillmere se recusou a conectar. Se você reinstalou o roteador, compare-o com a impressão digital que o roteador mostra e depois escolha “Esquecer certificado…” para confiar nele.</translation>
    </message>
    <message>
        <source>PrefsForgetCertificate</source>
        <translation>Esquecer certificado…</translation>
    </message>
    <message>
        <source>PrefsNotificationsTitle</source>
        <translation>O banner mostra:</translation>
    </message>
    <message>
        <source>PrefsShowCautionsOnly</source>
        <translation>Apenas avisos e erros</translation>
    </message>
    <message>
        <source>PrefsShowAllMessages</source>
        <translation>Todas as mensagens</translation>
    </message>
    <message>
        <source>PrefsErrorHostEmpty</source>
        <translation>Digite o nome do host ou o endereço do roteador.</translation>
    </message>
    <message>
        <source>PrefsErrorHostHasPort</source>
        <translation>Coloque a porta no campo “Porta da API”; o host aceita apenas um nome ou endereço.</translation>
    </message>
    <message>
        <source>PrefsErrorHostTooLong</source>
        <translation>Este nome de host é longo demais: no máximo 253 caracteres, e 63 entre dois pontos.</translation>
    </message>
    <message>
        <source>PrefsErrorHostNotAscii</source>
        <translation>Este nome não tem forma ASCII (IDNA), a única em que pode ser enviado: depois de codificado fica longo demais, ou tem letras que nenhum nome de host pode usar.</translation>
    </message>
    <message>
        <source>PrefsErrorHostInvalid</source>
        <translation>Não é um nome de host nem um endereço: não pode conter espaços, “/”, “@”, “?” ou “#”.</translation>
    </message>
    <message>
        <source>PrefsEndpointTitle</source>
        <translation>Conexão:</translation>
    </message>
    <message>
        <source>PrefsEndpointHttps</source>
        <translation>HTTPS (I2PControl)</translation>
    </message>
    <message>
        <source>PrefsEndpointHttpJsonRpc</source>
        <translation>HTTP /jsonrpc/ (embutido no I2P, somente este computador)</translation>
    </message>
    <message>
        <source>PrefsErrorEndpointNotLocal</source>
        <translation>HTTP simples só é usado com um roteador neste computador (127.0.0.1, ::1 ou localhost): a senha atravessaria a rede sem criptografia. Escolha HTTPS ou um host neste computador.</translation>
    </message>
    <message>
        <source>PrefsErrorPortRange</source>
        <translation>Digite um número de porta de 1 a 65535.</translation>
    </message>
    <message>
        <source>PrefsConnectionActive</source>
        <translation>Conectado ao roteador</translation>
    </message>
    <message>
        <source>PrefsConnectionAuthenticating</source>
        <translation>Conectando ao roteador…</translation>
    </message>
    <message>
        <source>PrefsConnectionInactive</source>
        <translation>Não conectado ao roteador</translation>
    </message>
    <message>
        <source>PrefsDesktopNotificationsTitle</source>
        <translation>Avisar-me:</translation>
    </message>
    <message>
        <source>PrefsNotifyRouterLost</source>
        <translation>Quando o roteador for perdido</translation>
    </message>
    <message>
        <source>PrefsNotifyRouterBack</source>
        <translation>Quando o roteador voltar</translation>
    </message>
    <message>
        <source>PrefsNotifyAuthenticationRefused</source>
        <translation>Quando o roteador recusar a senha</translation>
    </message>
    <message>
        <source>PrefsNotifyCertificateChanged</source>
        <translation>Quando o certificado do roteador mudar</translation>
    </message>
    <message>
        <source>PrefsSampleBandwidthWhileHidden</source>
        <translation>Medir a banda a cada 3 segundos mesmo com a janela fechada</translation>
    </message>
    <message>
        <source>PrefsForgetCertificateTitle</source>
        <translation>Certificado do roteador</translation>
    </message>
    <message>
        <source>PrefsTrustPresentedCertificateQuestion</source>
        <translation>Confiar no certificado que o roteador apresenta agora?</translation>
    </message>
    <message>
        <source>PrefsTrustPresentedCertificateDetails</source>
        <translation>O Quillmere só se conectará a este roteador enquanto ele apresentar o certificado com esta impressão digital SHA-256:

%1

Compare-a com a impressão digital que o roteador mostra. Qualquer outro certificado será recusado de novo.</translation>
    </message>
    <message>
        <source>PrefsTrustPresentedCertificate</source>
        <translation>Confiar neste certificado</translation>
    </message>
    <message>
        <source>PrefsForgetCertificateQuestion</source>
        <translation>Esquecer o certificado do roteador?</translation>
    </message>
    <message>
        <source>PrefsForgetCertificateDetails</source>
        <translation>O Quillmere confiará no próximo certificado que o roteador apresentar e recusará qualquer outro depois dele.</translation>
    </message>
    <message>
        <source>PrefsForgetCertificateConfirm</source>
        <translation>Esquecer certificado</translation>
    </message>
</context>
</TS>
