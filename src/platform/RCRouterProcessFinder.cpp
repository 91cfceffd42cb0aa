// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RCRouterProcessFinder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace {

// What is read of a file of /proc or a configuration: far more than any holds.
constexpr qint64 readLimit = 256 * 1024;

QByteArray readSmallFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(readLimit);
}

// "--name=value" or "--name value" from an argument list.
std::optional<QString> option(const QList<QByteArray> &arguments, const QByteArray &name)
{
    const QByteArray prefix = "--" + name;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QByteArray &argument = arguments.at(i);
        if (argument.startsWith(prefix + '='))
            return QString::fromLocal8Bit(argument.mid(prefix.size() + 1));
        if (argument == prefix && i + 1 < arguments.size())
            return QString::fromLocal8Bit(arguments.at(i + 1));
    }
    return std::nullopt;
}

bool isTrue(QByteArray value)
{
    value = value.trimmed().toLower();
    return value == "true" || value == "1" || value == "yes";
}

// Accounts below this number are the system's: a router running as one is a system service.
constexpr uint firstOrdinaryUserId = 1000;

} // namespace

RCRouterProcessFinder::RCRouterProcessFinder(QString procRoot, QString home, uint userId)
    : m_procRoot(std::move(procRoot))
    , m_home(home.isEmpty() ? QDir::homePath() : std::move(home))
    , m_userId(userId)
{
    // The test suite runs routers of its own beside scripted ones; its tests say where to look, or not at all.
    if (m_procRoot == QLatin1String("/proc") && qEnvironmentVariableIsSet("QUILLMERE_PROC_DIR"))
        m_procRoot = qEnvironmentVariable("QUILLMERE_PROC_DIR");
}

uint RCRouterProcessFinder::currentUserId()
{
    return ::getuid();
}

bool RCRouterProcessFinder::configEnablesControl(const QByteArray &config)
{
    bool inSection = false;
    bool enabled = false;
    for (QByteArray line : config.split('\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith('#') || line.startsWith(';'))
            continue;
        if (line.startsWith('[')) {
            inSection = line.toLower() == "[i2pcontrol]";
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (inSection && equals > 0 && line.left(equals).trimmed().toLower() == "enabled")
            enabled = isTrue(line.mid(equals + 1));
    }
    return enabled;
}

std::optional<RCRouterProcessFinder::Router> RCRouterProcessFinder::routerOfProcess(const QString &folder) const
{
    QList<QByteArray> arguments = readSmallFile(folder + QStringLiteral("/cmdline")).split('\0');
    while (!arguments.isEmpty() && arguments.last().isEmpty())
        arguments.removeLast();
    if (arguments.isEmpty())
        return std::nullopt;
    const QString program = QFileInfo(QString::fromLocal8Bit(arguments.first())).fileName();

    if (program == QLatin1String("java") &&
        std::any_of(arguments.cbegin(), arguments.cend(), [](const QByteArray &argument) {
            return argument.startsWith("net.i2p.router.Router") || argument == "net.i2p.router.RouterLaunch";
        })) {
        // Its JSON-RPC endpoint is a web application of its console; nothing in a file to point at.
        return Router{Router::Kind::JavaI2P, QString(), false};
    }
    if (program != QLatin1String("i2pd"))
        return std::nullopt;

    Router router;
    router.kind = Router::Kind::I2pd;
    const uint owner = QFileInfo(folder).ownerId();
    // The command line may be another user's: a path with control characters (a line break that would add a
    // line to the text the user pastes into a configuration) is none to point at.
    const auto usable = [](const std::optional<QString> &path) {
        return path &&
               std::none_of(path->cbegin(), path->cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
    };
    if (const std::optional<QString> conf = option(arguments, "conf"); usable(conf))
        router.configPath = *conf;
    else if (const std::optional<QString> datadir = option(arguments, "datadir"); usable(datadir))
        router.configPath = *datadir + QStringLiteral("/i2pd.conf");
    else if (arguments.contains("--service"))
        router.configPath = QStringLiteral("/etc/i2pd/i2pd.conf"); // the system service's, as packages ship it
    else if (owner == m_userId)
        router.configPath = m_home + QStringLiteral("/.i2pd/i2pd.conf");
    else if (owner < firstOrdinaryUserId)
        router.configPath = QStringLiteral("/etc/i2pd/i2pd.conf");
    else
        router.configPath = QStringLiteral("~/.i2pd/i2pd.conf");
    if (const std::optional<QString> enabled = option(arguments, "i2pcontrol.enabled"))
        router.controlEnabled = isTrue(enabled->toLatin1());
    else
        router.controlEnabled = configEnablesControl(readSmallFile(router.configPath));
    return router;
}

std::optional<RCRouterProcessFinder::Router> RCRouterProcessFinder::find() const
{
    const QDir proc(m_procRoot);
    std::optional<Router> found;
    for (const QString &name : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        name.toUInt(&number);
        if (!number)
            continue;
        const std::optional<Router> router = routerOfProcess(proc.filePath(name));
        if (!router)
            continue;
        if (!router->controlEnabled)
            return router;
        if (!found)
            found = router;
    }
    return found;
}
