<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>About Quillmere</source>
        <translation>关于 Quillmere</translation>
    </message>
    <message>
        <source>AboutText</source>
        <translation>&lt;h3&gt;Quillmere&lt;/h3&gt;&lt;p&gt;版本 %1（构建 %2）&lt;/p&gt;&lt;p&gt;用于监视 I2P 路由器的桌面程序。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Acknowledgments</source>
        <translation>致谢</translation>
    </message>
    <message>
        <source>Preferences…</source>
        <translation>首选项…</translation>
    </message>
    <message>
        <source>Restart Router</source>
        <translation>重启路由器</translation>
    </message>
    <message>
        <source>Shut Down Router…</source>
        <translation>关闭路由器…</translation>
    </message>
    <message>
        <source>Shut Down Router</source>
        <translation>关闭路由器</translation>
    </message>
    <message>
        <source>ShutdownConfirmation</source>
        <translation>要关闭 I2P 路由器吗？它会在隧道关闭后停止，这可能需要最多十分钟。之后您需要自己重新启动它。</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出 Quillmere</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>已连接</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>正在连接…</translation>
    </message>
    <message>
        <source>Certificate changed</source>
        <translation>证书已更改</translation>
    </message>
    <message>
        <source>No answer</source>
        <translation>无应答</translation>
    </message>
    <message>
        <source>Can&apos;t connect</source>
        <translation>无法连接</translation>
    </message>
    <message>
        <source>Password refused</source>
        <translation>密码被拒绝</translation>
    </message>
    <message>
        <source>Sign-in failed</source>
        <translation>登录失败</translation>
    </message>
    <message>
        <source>Unreadable answer</source>
        <translation>无法读取的应答</translation>
    </message>
    <message>
        <source>Quillmere is running in the tray</source>
        <translation>Quillmere 正在系统托盘中运行</translation>
    </message>
    <message>
        <source>Start Quillmere again to open its window.</source>
        <translation>再次启动 Quillmere 即可打开其窗口。</translation>
    </message>
    <message>
        <source>No tray found</source>
        <translation>未找到系统托盘</translation>
    </message>
    <message>
        <source>Acknowledgments…</source>
        <translation>致谢…</translation>
    </message>
    <message>
        <source>FirstStartHintCaption</source>
        <translation>Quillmere 在这里</translation>
    </message>
</context>
</TS>
