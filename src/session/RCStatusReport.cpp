// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/RCStatusReport.h"

#include "api/RCI2PControl.h"
#include "platform/RCError.h"
#include "platform/RCErrorText.h"
#include "session/RCRouter.h"
#include "session/RCRouterInfo.h"

#include <QJsonValue>
#include <QLocale>
#include <QStringList>

#include <cmath>

namespace {

// A router's own words (its version, an error it sent) come from outside: bounded before they travel on.
QJsonValue boundedText(const std::optional<QString> &text)
{
    // A missing text becomes JSON null, while an empty one stays an empty string, so a script can
    // tell the two apart.
    if (!text)
        return QJsonValue::Null;
    return text->left(RCStatusReport::maximumTextLength);
}

// Null means the router gave no usable number: there is no info, the key is absent or its value is
// impossible. The getter's result is passed in beside the key because the number alone can't show
// this; a reported 0 stays 0.
QJsonValue countOf(const RCRouterInfo *info, QLatin1String key, qint64 value)
{
    if (!info || !info->hasValueForKey(key) || info->hasImpossibleValueForKey(key))
        return QJsonValue::Null;
    return value;
}

QJsonValue rateOf(double value)
{
    // JSON has no NaN or infinity; a rate below 0 is none a router can have.
    if (!std::isfinite(value) || value < 0)
        return QJsonValue::Null;
    return value;
}

// Unknown leaves the switch for the final return, so a value outside the enumerators also reads as
// "unknown". With no default label, a compiler can still warn when a new kind isn't handled.
QString routerKindName(RCRouterKind kind)
{
    switch (kind) {
    case RCRouterKind::I2pd:
        return QStringLiteral("i2pd");
    case RCRouterKind::JavaI2P:
        return QStringLiteral("java");
    case RCRouterKind::Unknown:
        break;
    }
    return QStringLiteral("unknown");
}

// These words are matched elsewhere: exitStatus() gives 0 only for "ok", and panelObject() passes
// them on as the panel's class. Changing one here means changing it there too.
QString healthName(RCNetworkHealth::Level level)
{
    switch (level) {
    case RCNetworkHealth::Level::Good:
        return QStringLiteral("ok");
    case RCNetworkHealth::Level::Joining:
        return QStringLiteral("joining");
    case RCNetworkHealth::Level::Caution:
        break;
    }
    return QStringLiteral("caution");
}

QString rateText(double bytesPerSecond)
{
    // Converting a double beyond qint64's range is undefined, so the value is capped at 9.0e18,
    // just below the limit of about 9.22e18. NaN and negatives fail the comparison and become 0.
    // The C locale keeps the output the same on every desktop: 2048.0 gives "2.0 KiB/s".
    const qint64 whole = bytesPerSecond > 0 ? static_cast<qint64>(std::min(bytesPerSecond, 9.0e18)) : 0;
    return QLocale::c().formattedDataSize(whole, 1, QLocale::DataSizeIecFormat) + QStringLiteral("/s");
}

// "↓ 2.0 KiB/s ↑ 0 bytes/s" from the report's rates; nothing unless both are there.
std::optional<QString> ratesText(const QJsonObject &report)
{
    const QJsonValue in = report.value(QStringLiteral("rate_in"));
    const QJsonValue out = report.value(QStringLiteral("rate_out"));
    // A null field and an absent one both fail isDouble(), so a report read from another process
    // may lack the rates altogether.
    if (!in.isDouble() || !out.isDouble())
        return std::nullopt;
    return QStringLiteral("\u2193 %1 \u2191 %2").arg(rateText(in.toDouble()), rateText(out.toDouble()));
}

// A router's words reach a terminal in the plain line: no control character may move the cursor or recolour it.
QString printable(QString text)
{
    // Each character is replaced one for one, so the length stays the same: an escape (U+001B) or
    // a newline turns into U+FFFD, and the text stays on one line.
    for (QChar &c : text) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            c = QChar::ReplacementCharacter;
    }
    return text;
}

} // namespace

QJsonObject RCStatusReport::build(const RCRouter *router, const QDateTime &now)
{
    // Every field is set here first, mostly to null, and the steps below only overwrite. Each
    // early return therefore still gives a report with the full set of fields.
    QJsonObject report{
        {QStringLiteral("format"), formatVersion},
        {QStringLiteral("time"), now.toUTC().toString(Qt::ISODate)},
        {QStringLiteral("state"), QStringLiteral("no link")},
        {QStringLiteral("address"), QJsonValue::Null},
        {QStringLiteral("health"), QJsonValue::Null},
        {QStringLiteral("health_text"), QJsonValue::Null},
        {QStringLiteral("router_kind"), routerKindName(RCRouterKind::Unknown)},
        {QStringLiteral("router_version"), QJsonValue::Null},
        {QStringLiteral("uptime"), QJsonValue::Null},
        {QStringLiteral("rate_in"), QJsonValue::Null},
        {QStringLiteral("rate_out"), QJsonValue::Null},
        {QStringLiteral("rate_time"), QJsonValue::Null},
        {QStringLiteral("received_bytes"), QJsonValue::Null},
        {QStringLiteral("sent_bytes"), QJsonValue::Null},
        {QStringLiteral("peers"), QJsonValue::Null},
        {QStringLiteral("tunnels"), QJsonValue::Null},
        {QStringLiteral("failure_kind"), QJsonValue::Null},
        {QStringLiteral("failure_text"), QJsonValue::Null},
    };
    if (!router)
        return report;
    report[QStringLiteral("address")] = boundedText(router->connectionSettings().displayAddress());
    report[QStringLiteral("router_kind")] = routerKindName(router->routerKind());
    const std::optional<RCError> &error = router->lastError();
    if (!router->isActive()) {
        // Signing in for the first time, or again after a failure that the session keeps trying past.
        if (error)
            setNoLink(report, *error);
        else
            report[QStringLiteral("state")] = QStringLiteral("connecting");
        return report;
    }
    // Linked, but a poll has gone unanswered past its bound: to a script that is no link, though the values
    // the router told last are still given.
    if (!router->isAnswering() && router->pollError())
        setNoLink(report, *router->pollError());
    else
        report[QStringLiteral("state")] = QStringLiteral("connected");
    // This also runs after setNoLink() above, so a report can say "no link" and still hold health
    // "ok". Readers must look at the state before the health.
    if (const std::optional<RCNetworkHealth> health = router->networkHealth()) {
        report[QStringLiteral("health")] = healthName(health->level());
        report[QStringLiteral("health_text")] = boundedText(health->summary());
    }
    if (const RCRouterInfo *info = router->routerInfo()) {
        report[QStringLiteral("router_version")] = boundedText(info->routerVersion());
        // countOf() serves here only to tell whether the uptime is usable; the field itself is in
        // whole seconds, so 90500 ms is reported as 90.
        const QJsonValue uptimeMs = countOf(info, RCI2PControl::uptimeKey, info->routerUptime());
        if (!uptimeMs.isNull())
            report[QStringLiteral("uptime")] = info->routerUptime() / 1000;
        report[QStringLiteral("peers")] = countOf(info, RCI2PControl::activePeersKey, info->activePeers());
        report[QStringLiteral("tunnels")] =
            countOf(info, RCI2PControl::participatingTunnelsKey, info->participatingTunnels());
        if (info->totalReceivedBytes())
            report[QStringLiteral("received_bytes")] = *info->totalReceivedBytes();
        if (info->totalSentBytes())
            report[QStringLiteral("sent_bytes")] = *info->totalSentBytes();
    }
    // Only the newest sample counts. Its two rates are checked separately, so one may be null
    // while the other is a number; ratesText() then shows neither.
    if (const std::optional<RCBWMeasurement> sample = router->measurementsBuffer().lastObject()) {
        report[QStringLiteral("rate_in")] = rateOf(sample->inbound);
        report[QStringLiteral("rate_out")] = rateOf(sample->outbound);
        // An invalid date would turn into an empty string, so the field is left null instead.
        if (sample->date.isValid())
            report[QStringLiteral("rate_time")] = sample->date.toUTC().toString(Qt::ISODate);
    }
    return report;
}

bool RCStatusReport::isValid(const QJsonObject &report)
{
    static const QStringList states{QStringLiteral("connected"), QStringLiteral("connecting"),
                                    QStringLiteral("no link")};
    // toInt() gives 0 for a missing or non-numeric format, which never equals the version, so an
    // empty object is refused.
    return report.value(QStringLiteral("format")).toInt() == formatVersion &&
           states.contains(report.value(QStringLiteral("state")).toString());
}

// The checks go from the outside in: format, then state, then health. A report with state "no
// link" and health "ok" gives NoLink (2), and a connected one whose health is null gives
// NetworkNotOK (1).
RCStatusReport::ExitStatus RCStatusReport::exitStatus(const QJsonObject &report)
{
    if (!isValid(report))
        return LocalError;
    if (report.value(QStringLiteral("state")).toString() != QLatin1String("connected"))
        return NoLink;
    return report.value(QStringLiteral("health")).toString() == QLatin1String("ok") ? NetworkOK : NetworkNotOK;
}

QString RCStatusReport::plainText(const QJsonObject &report)
{
    // A null, missing or non-string field reads as an empty string, which is what the isEmpty()
    // tests below rely on.
    const auto text = [&](const char *key) {
        return printable(report.value(QLatin1String(key)).toString());
    };
    QString router = text("router_kind");
    if (router == QLatin1String("unknown") || router.isEmpty())
        router = QStringLiteral("I2P router");
    else if (router == QLatin1String("java"))
        router = QStringLiteral("Java I2P");
    if (!text("router_version").isEmpty())
        router += QLatin1Char(' ') + text("router_version");
    // Without a router, build() leaves the address null, so this early return covers that case
    // before the state is looked at.
    if (!text("address").isEmpty())
        router += QStringLiteral(" at ") + text("address");
    else
        return QStringLiteral("No router chosen");

    QStringList parts;
    const QString state = text("state");
    if (state == QLatin1String("connected")) {
        parts << (text("health_text").isEmpty() ? QStringLiteral("connected") : text("health_text"));
        if (const std::optional<QString> rates = ratesText(report))
            parts << *rates;
    } else if (state == QLatin1String("connecting")) {
        parts << QStringLiteral("connecting");
    } else {
        // Any state other than the two above ends here, with the reason added when there is one:
        // "no link: " followed by the failure text.
        parts << QStringLiteral("no link");
        if (!text("failure_text").isEmpty())
            parts.last() += QStringLiteral(": ") + text("failure_text");
    }
    return router + QStringLiteral(" \u2014 ") + parts.join(QStringLiteral(", "));
}

// Just the two timestamps are ignored. Uptime still counts, so two reports that differ only in
// uptime 90 and 91 don't tell the same.
bool RCStatusReport::tellsTheSame(const QJsonObject &report, const QJsonObject &other)
{
    QJsonObject a = report;
    QJsonObject b = other;
    // The loop goes over pointers so that remove() acts on the local copies; the caller's reports
    // stay whole.
    for (QJsonObject *object : {&a, &b}) {
        object->remove(QStringLiteral("time"));
        object->remove(QStringLiteral("rate_time"));
    }
    return a == b;
}

QJsonObject RCStatusReport::panelObject(const QJsonObject &report)
{
    const QString state = report.value(QStringLiteral("state")).toString();
    const QString health = report.value(QStringLiteral("health")).toString();
    QString cssClass;
    QString text;
    if (state == QLatin1String("connected")) {
        // A linked router with no health yet is shown as caution, in the class here and in the
        // text below, where anything but "ok" and "joining" takes the last branch.
        cssClass = health.isEmpty() ? QStringLiteral("caution") : health;
        text = health == QLatin1String("ok")        ? QStringLiteral("I2P")
               : health == QLatin1String("joining") ? QStringLiteral("I2P joining")
                                                    : QStringLiteral("I2P caution");
        if (const std::optional<QString> rates = ratesText(report))
            text += QLatin1Char(' ') + *rates;
    } else if (state == QLatin1String("connecting")) {
        cssClass = QStringLiteral("connecting");
        text = QStringLiteral("I2P connecting");
    } else {
        cssClass = QStringLiteral("nolink");
        text = QStringLiteral("I2P no link");
    }
    return QJsonObject{
        {QStringLiteral("text"), text},
        {QStringLiteral("tooltip"), plainText(report)},
        {QStringLiteral("class"), cssClass},
        {QStringLiteral("alt"), cssClass},
    };
}

// Only these three fields change, so values already in the report stay. build() uses it both for a
// session that isn't active and for a linked one whose poll went unanswered.
void RCStatusReport::setNoLink(QJsonObject &report, const RCError &error)
{
    report[QStringLiteral("state")] = QStringLiteral("no link");
    // The kind is a fixed token for scripts to match on, while the text beside it is localized and
    // cut to the length limit.
    report[QStringLiteral("failure_kind")] = failureKindName(failureKindOf(error));
    report[QStringLiteral("failure_text")] = boundedText(RCErrorText::localized(error.localizedDescription()));
}

// UnreadableAnswer shares the final return with any value outside the enumerators, so the field
// never ends up empty.
QString RCStatusReport::failureKindName(RCFailureKind kind)
{
    switch (kind) {
    case RCFailureKind::NothingListens:
        return QStringLiteral("nothing-listens");
    case RCFailureKind::Unreachable:
        return QStringLiteral("unreachable");
    case RCFailureKind::TimedOut:
        return QStringLiteral("timed-out");
    case RCFailureKind::CertificateChanged:
        return QStringLiteral("certificate-changed");
    case RCFailureKind::PasswordRefused:
        return QStringLiteral("password-refused");
    case RCFailureKind::RouterError:
        return QStringLiteral("router-error");
    case RCFailureKind::UnreadableAnswer:
        break;
    }
    return QStringLiteral("unreadable-answer");
}
