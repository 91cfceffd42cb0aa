// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// The status report's fields as scripts rely on them, and the panel bar's object: checks shared by the tests of
// the report and of the command that prints it.
namespace RCStatusReportSchema {

// The types a field may have. The OrNull ones allow null as the value, but the field itself must
// still be there.
enum class Type
{
    Text,
    Number,
    TextOrNull,
    NumberOrNull,
};

// The fields scripts rely on, with their types: the whole format, nothing more and nothing less.
inline const QList<std::pair<QString, Type>> schema{
    {QStringLiteral("format"), Type::Number},
    {QStringLiteral("time"), Type::Text},
    {QStringLiteral("state"), Type::Text},
    {QStringLiteral("address"), Type::TextOrNull},
    {QStringLiteral("health"), Type::TextOrNull},
    {QStringLiteral("health_text"), Type::TextOrNull},
    {QStringLiteral("router_kind"), Type::Text},
    {QStringLiteral("router_version"), Type::TextOrNull},
    {QStringLiteral("uptime"), Type::NumberOrNull},
    {QStringLiteral("rate_in"), Type::NumberOrNull},
    {QStringLiteral("rate_out"), Type::NumberOrNull},
    {QStringLiteral("rate_time"), Type::TextOrNull},
    {QStringLiteral("received_bytes"), Type::NumberOrNull},
    {QStringLiteral("sent_bytes"), Type::NumberOrNull},
    {QStringLiteral("peers"), Type::NumberOrNull},
    {QStringLiteral("tunnels"), Type::NumberOrNull},
    {QStringLiteral("failure_kind"), Type::TextOrNull},
    {QStringLiteral("failure_text"), Type::TextOrNull},
};

// Empty when `report` keeps to the schema and its closed sets of values.
inline QString schemaErrors(const QJsonObject &report)
{
    // Errors are collected rather than returned at the first one, so a failing test shows all of
    // them at once.
    QStringList errors;
    // Together with the check of each name below, this finds extra fields: a report with all 18
    // and one more gives "19 fields, 18 expected", though no name is missing.
    if (report.size() != schema.size())
        errors << QStringLiteral("%1 fields, %2 expected").arg(report.size()).arg(schema.size());
    for (const auto &[name, type] : schema) {
        if (!report.contains(name)) {
            errors << name + QStringLiteral(" missing");
            // Skips the type check, which a missing field would fail as well.
            continue;
        }
        const QJsonValue value = report.value(name);
        // JSON has one number type, so isDouble() holds for whole numbers too. A number written as
        // a text does not pass.
        const bool fits = (type == Type::Text && value.isString()) || (type == Type::Number && value.isDouble()) ||
                          (type == Type::TextOrNull && (value.isString() || value.isNull())) ||
                          (type == Type::NumberOrNull && (value.isDouble() || value.isNull()));
        if (!fits)
            errors << name + QStringLiteral(" of the wrong type");
    }
    // Null passes here because the type check above already decides where null is allowed. A value
    // that is not a text reads as an empty one and is reported: a missing state gives "state
    // missing" and also "state = ".
    const auto oneOf = [&](const char *field, const QStringList &values) {
        const QJsonValue value = report.value(QLatin1String(field));
        if (!value.isNull() && !values.contains(value.toString()))
            errors << QStringLiteral("%1 = %2").arg(QLatin1String(field), value.toString());
    };
    oneOf("state", {QStringLiteral("connected"), QStringLiteral("connecting"), QStringLiteral("no link")});
    oneOf("health", {QStringLiteral("ok"), QStringLiteral("joining"), QStringLiteral("caution")});
    oneOf("router_kind", {QStringLiteral("i2pd"), QStringLiteral("java"), QStringLiteral("unknown")});
    // Null when there is no failure to report; a new kind of failure has to be added here before a
    // report with it passes.
    oneOf("failure_kind",
          {QStringLiteral("nothing-listens"), QStringLiteral("unreachable"), QStringLiteral("timed-out"),
           QStringLiteral("certificate-changed"), QStringLiteral("password-refused"), QStringLiteral("router-error"),
           QStringLiteral("unreadable-answer")});
    for (const char *field : {"time", "rate_time"}) {
        const QJsonValue value = report.value(QLatin1String(field));
        // Just texts are parsed: a null rate_time is allowed, and a wrong type has been reported
        // above. "yesterday" would give "time not ISO 8601".
        if (value.isString() && !QDateTime::fromString(value.toString(), Qt::ISODate).isValid())
            errors << QStringLiteral("%1 not ISO 8601").arg(QLatin1String(field));
    }
    // No errors join to an empty text, so a test can compare the result with an empty string and
    // see the errors when it fails.
    return errors.join(QStringLiteral("; "));
}

// Empty when `panel` is what a panel bar's custom module reads: these four strings, the class from a closed set.
inline QString panelSchemaErrors(const QJsonObject &panel)
{
    QStringList errors;
    // Four fields, and each of the four names present below, leave no room for an extra one.
    if (panel.size() != 4)
        errors << QStringLiteral("%1 fields, 4 expected").arg(panel.size());
    for (const char *field : {"text", "tooltip", "class", "alt"}) {
        // A missing field is no string either, so it is reported the same way.
        if (!panel.value(QLatin1String(field)).isString())
            errors << QStringLiteral("%1 not a text").arg(QLatin1String(field));
    }
    // The class is one word here, "nolink", where the report's state is "no link". A missing class
    // reads as empty and is reported here as well as above.
    if (!QStringList{QStringLiteral("ok"), QStringLiteral("joining"), QStringLiteral("caution"),
                     QStringLiteral("connecting"), QStringLiteral("nolink")}
             .contains(panel.value(QStringLiteral("class")).toString()))
        errors << QStringLiteral("class = ") + panel.value(QStringLiteral("class")).toString();
    return errors.join(QStringLiteral("; "));
}

} // namespace RCStatusReportSchema
