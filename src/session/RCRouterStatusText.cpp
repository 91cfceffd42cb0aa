// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCRouterStatusText.h"

#include "api/RCI2PControl.h"
#include "platform/RCError.h"
#include "platform/RCErrorText.h"
#include "platform/RCLocalizedString.h"
#include "session/RCFailureKind.h"
#include "session/RCRouterConnection.h"
#include "session/RCRouterInfo.h"

#include <QDir>
#include <QLocale>
#include <QRegularExpression>

namespace {

// The Java router's network status codes 0 to 14.
constexpr std::array<const char *, 15> javaNetworkStatusKeys{
    RCLocalizableKey("kNetStatusOK"),
    RCLocalizableKey("kNetStatusTesting"),
    RCLocalizableKey("kNetStatusFirewalled"),
    RCLocalizableKey("kNetStatusHidden"),
    RCLocalizableKey("kNetStatusWarnFirewalledAndFast"),
    RCLocalizableKey("kNetStatusWarnFirewalledAndFloodfill"),
    RCLocalizableKey("kNetStatusWarnFirewalledWithInboundTCP"),
    RCLocalizableKey("kNetStatusWarnFirewalledWithUDPDisabled"),
    RCLocalizableKey("kNetStatusErrorI2CP"),
    RCLocalizableKey("kNetStatusErrorClockSkew"),
    RCLocalizableKey("kNetStatusErrorPrivateTCPAddress"),
    RCLocalizableKey("kNetStatusErrorSymmetricNat"),
    RCLocalizableKey("kNetStatusErrorUDPPortInUse"),
    RCLocalizableKey("kNetStatusErrorNoActivePeersCheckConnectionAndFirewall"),
    RCLocalizableKey("kNetStatusErrorUDPDisabledAndTCPUnset"),
};

// A row of i2pd's status tables. The code is not stored: a row's position in a table is its code,
// so the order of the rows there carries meaning.
struct I2pdStatusEntry
{
    const char *key;
    RCBannerStyle style;
};

constexpr RCBannerStyle information = RCBannerStyle::Information;
constexpr RCBannerStyle warning = RCBannerStyle::Warning;

// Each state is defined once and placed in both numberings below, so its text and style stay the
// same whichever version reports it.
constexpr I2pdStatusEntry i2pdOK{RCLocalizableKey("kI2pdNetStatusOK"), information};
constexpr I2pdStatusEntry i2pdTesting{RCLocalizableKey("kI2pdNetStatusTesting"), information};
constexpr I2pdStatusEntry i2pdFirewalled{RCLocalizableKey("kI2pdNetStatusFirewalled"), warning};
constexpr I2pdStatusEntry i2pdUnknown{RCLocalizableKey("kI2pdNetStatusUnknown"), information};
constexpr I2pdStatusEntry i2pdProxy{RCLocalizableKey("kI2pdNetStatusProxy"), information};
constexpr I2pdStatusEntry i2pdMesh{RCLocalizableKey("kI2pdNetStatusMesh"), information};
constexpr I2pdStatusEntry i2pdStan{RCLocalizableKey("kI2pdNetStatusStan"), information};

// i2pd before 2.49 had a state of its own for testing; from 2.49 on testing is a flag beside the state.
constexpr std::array<I2pdStatusEntry, 6> i2pdStatusesBefore249{
    {i2pdOK, i2pdTesting, i2pdFirewalled, i2pdUnknown, i2pdProxy, i2pdMesh}};
// With the slot for testing gone, the states after it move down by one: code 2 means firewalled in
// the table above and unknown in this one, and code 5 turns from mesh into stan.
constexpr std::array<I2pdStatusEntry, 6> i2pdStatusesFrom249{
    {i2pdOK, i2pdFirewalled, i2pdUnknown, i2pdProxy, i2pdMesh, i2pdStan}};
constexpr std::array<int, 3> i2pdRenumberedVersion{2, 49, 0};

// Where the packaged i2pd service reads its configuration.
const QString systemI2pdConfig = QStringLiteral("/etc/i2pd/i2pd.conf");

// The Java router reports this while all is well; it is not news.
const QString acceptingTunnels = QStringLiteral("Accepting tunnels");

// Sets both the key and the localized text, so a caller can tell which message it holds in any
// language. The text is always present here, which is why callers below use message.text without
// checking it first.
RCRouterStatusText::Message messageWithKey(const char *key, RCBannerStyle style)
{
    return {QString::fromLatin1(key), RCLocalizedString(key), style};
}

} // namespace

std::optional<std::array<int, 3>> RCRouterStatusText::parseVersion(const QString &version)
{
    // Anchored at both ends, so a version with a suffix, such as "2.49.0-rc1", is refused rather
    // than cut short. At most six digits a part keeps every number within an int.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,6})\\.(\\d{1,6})(?:\\.(\\d{1,6}))?$"));
    const QRegularExpressionMatch match = pattern.match(version.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    // A missing third part counts as 0, so "2.49" becomes {2, 49, 0} and already falls under the
    // newer numbering.
    return std::array<int, 3>{match.captured(1).toInt(), match.captured(2).toInt(),
                              match.hasCaptured(3) ? match.captured(3).toInt() : 0};
}

RCRouterStatusText::Message RCRouterStatusText::i2pdNetworkStatus(const std::optional<QString> &version,
                                                                  qint64 netStatus)
{
    // A missing version and an unreadable one end up the same here: without a version the code
    // cannot be assigned to a table.
    const std::optional<std::array<int, 3>> parsed = version ? parseVersion(*version) : std::nullopt;
    if (!parsed)
        return messageWithKey(i2pdUnknown.key, i2pdUnknown.style);
    // The arrays compare number by number from the left: {2, 48, 1} takes the older table, while
    // {2, 49, 0} and {2, 100, 0} take the newer one, which a comparison of the texts would get
    // wrong for 2.100.
    const auto &table = *parsed < i2pdRenumberedVersion ? i2pdStatusesBefore249 : i2pdStatusesFrom249;
    // Checked while the code is still signed and 64 bits wide; cast first, a negative code would
    // become a huge index.
    if (netStatus < 0 || netStatus >= static_cast<qint64>(table.size()))
        return messageWithKey(i2pdUnknown.key, i2pdUnknown.style);
    const I2pdStatusEntry &entry = table[static_cast<size_t>(netStatus)];
    return messageWithKey(entry.key, entry.style);
}

std::optional<QString> RCRouterStatusText::javaNetworkStatusKey(qint64 status)
{
    // The code is the index into the table, so both ends must be checked before the cast below.
    if (status < 0 || status >= static_cast<qint64>(javaNetworkStatusKeys.size()))
        return std::nullopt;
    return QString::fromLatin1(javaNetworkStatusKeys[static_cast<size_t>(status)]);
}

RCRouterStatusText::Message RCRouterStatusText::messageForStatus(RCRouterKind kind,
                                                                 const std::optional<QString> &version,
                                                                 qint64 netStatus,
                                                                 const std::optional<QString> &routerStatus)
{
    if (kind == RCRouterKind::I2pd) {
        // OK is code 0 in every numbering and needs no banner; i2pd's status text is a bare number, never
        // news to a user.
        if (netStatus == 0)
            return Message{};
        // Every i2pd code but 0 yields a text, if only the unknown-status one, and the router's
        // own status sentence is not used.
        return i2pdNetworkStatus(version, netStatus);
    }
    if (netStatus != 0) {
        // A code found in the table takes precedence over the router's sentence. One outside it,
        // such as 15, falls through, and the sentence is shown as a warning instead.
        if (const std::optional<QString> key = javaNetworkStatusKey(netStatus))
            return Message{*key, RCLocalizedString(key->toLatin1().constData()), warning};
    }
    // Settled before the text, because the style also counts for a message without one.
    const RCBannerStyle style = netStatus == 0 ? information : warning;
    // Code 0 with this sentence gives no text and the information style; an unlisted code with it
    // gives no text either, but the warning style.
    if (!routerStatus || *routerStatus == acceptingTunnels)
        return Message{QString(), std::nullopt, style};
    return Message{QString(), *routerStatus, style};
}

RCRouterStatusText::Message RCRouterStatusText::messageForError(const RCError &error)
{
    switch (failureKindOf(error)) {
    case RCFailureKind::PasswordRefused:
        // Passes false and no time, so an error read here gives the stock-password text without a
        // next try. The other variants need a direct call to messageForRefusedPassword.
        return messageForRefusedPassword(false, std::nullopt);
    case RCFailureKind::NothingListens:
        return messageWithKey(RCLocalizableKey("RCErrorCantConnectToRouter"), warning);
    case RCFailureKind::TimedOut:
        return messageWithKey(RCLocalizableKey("RCErrorConnectionTimeout"), warning);
    case RCFailureKind::CertificateChanged:
        return messageWithKey(RCLocalizableKey("RCErrorCertificateChanged"), warning);
    // The error's own words say more than a text of ours could.
    case RCFailureKind::Unreachable:
    case RCFailureKind::RouterError:
    case RCFailureKind::UnreadableAnswer:
        break;
    }
    // The key stays empty to mark that the words come from the error. The cautions below look for
    // an empty key before they set their own.
    return Message{QString(), RCErrorText::localized(error.localizedDescription()), warning};
}

RCRouterStatusText::Message RCRouterStatusText::messageForRefusedPassword(bool storedPassword,
                                                                          const std::optional<QDateTime> &nextTry,
                                                                          const QDateTime &now)
{
    Message message = storedPassword ? messageWithKey(RCLocalizableKey("RCErrorStoredPasswordRefused"), warning)
                                     : messageWithKey(RCLocalizableKey("RCErrorStockPasswordRefused"), warning);
    // Only the stock-password text has the password filled in; it is the public default, while a
    // stored password is never put into the banner.
    if (!storedPassword)
        message.text = message.text->arg(RCRouterConnection::defaultPassword);
    // Tries a few seconds apart need no time of their own; a wait of minutes does.
    if (nextTry && now.secsTo(*nextTry) >= 60) {
        // Local time is for display only: secsTo compares moments, whatever zone each is given in.
        // A try 59 seconds away or already past gets no time, one 60 seconds away does.
        const QString time = QLocale().toString(nextTry->toLocalTime().time(), QLocale::ShortFormat);
        // The time is filled into its own sentence before the two are joined, so arg cannot touch
        // anything in the first one.
        message.text = *message.text + QLatin1Char(' ') + RCLocalizedString("RCErrorNextTryAt").arg(time);
    }
    return message;
}

RCRouterStatusText::Message RCRouterStatusText::withStockPasswordCaution(Message message)
{
    const QString caution = RCLocalizedString("RCErrorStockPasswordFromAfar");
    // Without a text there would be no banner, so the caution then becomes the whole text.
    message.text = message.text ? *message.text + QLatin1Char(' ') + caution : caution;
    // An existing key is kept, so the message is still known by its first cause. A text in the
    // router's own words has no key and takes the caution's.
    if (message.key.isEmpty())
        message.key = QStringLiteral("RCErrorStockPasswordFromAfar");
    // Raised even where the message was mere information, since the caution itself is a warning.
    message.style = RCBannerStyle::Warning;
    return message;
}

std::optional<RCRouterStatusText::Message>
RCRouterStatusText::messageForLocalRouter(const std::optional<RCRouterProcessFinder::Router> &router)
{
    // No router found and a router with I2PControl on must stay apart: the first gives a message,
    // the second gives nothing.
    if (!router)
        return messageWithKey(RCLocalizableKey("RCErrorNoRouterRuns"), warning);
    if (router->controlEnabled)
        return std::nullopt;
    if (router->kind == RCRouterProcessFinder::Router::Kind::JavaI2P)
        return messageWithKey(RCLocalizableKey("RCErrorJavaControlOff"), warning);
    Message message = messageWithKey(RCLocalizableKey("RCErrorI2pdControlOff"), warning);
    // A path in the home folder is written as a shell would take it: the banner has two lines for all of it.
    QString path = router->configPath;
    const QString home = QDir::homePath();
    // The slash keeps a home of /home/me from matching /home/me2/i2pd.conf. For
    // /home/me/.i2pd/i2pd.conf, mid drops the home but keeps the slash after it, which gives
    // ~/.i2pd/i2pd.conf. A home that is the root folder is not shortened.
    if (home != QDir::rootPath() && path.startsWith(home + QLatin1Char('/')))
        path = QLatin1Char('~') + path.mid(home.size());
    message.text = message.text->arg(path);
    return message;
}

std::optional<QString>
RCRouterStatusText::wordsForLocalRouter(const std::optional<RCRouterProcessFinder::Router> &router)
{
    // Takes the same decisions in the same order as messageForLocalRouter, so the short words and
    // the banner are present or absent together. A new case belongs in both.
    if (!router)
        return RCLocalizedString("RCErrorNoRouterRunsShort");
    if (router->controlEnabled)
        return std::nullopt;
    return router->kind == RCRouterProcessFinder::Router::Kind::JavaI2P
               ? RCLocalizedString("RCErrorJavaControlOffShort")
               : RCLocalizedString("RCErrorI2pdControlOffShort");
}

std::optional<QString> RCRouterStatusText::controlSwitchText(const std::optional<RCRouterProcessFinder::Router> &router)
{
    // Unlike the two methods above, this one has nothing for an absent router: there is no
    // configuration to change.
    if (!router || router->controlEnabled)
        return std::nullopt;
    if (router->kind == RCRouterProcessFinder::Router::Kind::JavaI2P)
        return QStringLiteral("http://127.0.0.1:%1/configwebapps").arg(RCI2PControl::consolePort);
    // The path stands in full here; only the banner shortens the home folder to a tilde.
    QString text = RCLocalizedString("ControlSwitchComment").arg(router->configPath) + QLatin1Char('\n');
    // The packaged system service reads the file under /etc; the restart is systemd's then.
    if (router->configPath == systemI2pdConfig)
        text += QStringLiteral("# sudo systemctl restart i2pd\n");
    // Each line ends in a newline, so text pasted above other settings does not run into them.
    return text + QStringLiteral("[i2pcontrol]\nenabled = true\n");
}

QString RCRouterStatusText::elapsedText(qint64 seconds)
{
    // A negative span, as from a clock that was set back, reads as 0:00.
    seconds = std::max<qint64>(seconds, 0);
    const QLatin1Char zero('0');
    // From one hour on the hours come first and the minutes get two digits: 3723 seconds give 3723
    // / 3600 = 1, 62 % 60 = 2 and 3723 % 60 = 3, so "1:02:03".
    if (seconds >= 3600)
        return QStringLiteral("%1:%2:%3")
            .arg(seconds / 3600)
            .arg(seconds / 60 % 60, 2, 10, zero)
            .arg(seconds % 60, 2, 10, zero);
    // Below an hour the minutes are not padded: 65 seconds read "1:05" and 3599 read "59:59".
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, zero);
}

RCRouterStatusText::Message
RCRouterStatusText::messageForGracefulCommand(bool restart, std::optional<qint64> transitTunnels, qint64 elapsedSeconds)
{
    // Two choices give four texts. What counts is whether a number of tunnels is known, not its
    // value: 0 tunnels still selects the progress text.
    const char *key = restart ? (transitTunnels ? "kRouterRestartingProgress" : "kRouterRestartingElapsed")
                              : (transitTunnels ? "kRouterShuttingDownProgress" : "kRouterShuttingDownElapsed");
    Message message = messageWithKey(key, warning);
    // The progress texts take the count first and the time second, filled in by one call; the
    // elapsed texts take the time alone. A translation must keep to these places.
    message.text = transitTunnels ? message.text->arg(QString::number(*transitTunnels), elapsedText(elapsedSeconds))
                                  : message.text->arg(elapsedText(elapsedSeconds));
    return message;
}

RCRouterStatusText::Message RCRouterStatusText::withForeignEndpointCaution(Message message)
{
    const QString caution = RCLocalizedString("RCErrorEndpointOfAnotherUser");
    message.text = message.text ? *message.text + QLatin1Char(' ') + caution : caution;
    // The first key wins here too: a message that already went through withStockPasswordCaution
    // keeps the key it has, with both cautions in its text.
    if (message.key.isEmpty())
        message.key = QStringLiteral("RCErrorEndpointOfAnotherUser");
    message.style = RCBannerStyle::Warning;
    return message;
}
