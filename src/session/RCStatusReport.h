// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/RCFailureKind.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

class RCError;
class RCRouter;

// How the session stands, as one JSON object for scripts and panel bars, and the one line and exit status
// the command line makes of it. The names of the fields and their values stay as they are: scripts rely on
// them. A field the router did not report is null. Every text in it is cut to a bounded length, so the
// whole object fits the single-instance channel's answer.
class RCStatusReport
{
public:
    static constexpr int formatVersion = 1;
    static constexpr qsizetype maximumTextLength = 256;

    // For scripts: what `quillmere status` exits with.
    enum ExitStatus
    {
        NetworkOK = 0,
        // Linked to the router, which is not (yet) well on the I2P network.
        NetworkNotOK = 1,
        NoLink = 2,
        LocalError = 3,
    };

    // `router` is the active session, or none; `now` is the time the values are read.
    static QJsonObject build(const RCRouter *router, const QDateTime &now = QDateTime::currentDateTimeUtc());

    // Whether an object is a report of this format, as read from another process.
    static bool isValid(const QJsonObject &report);
    static ExitStatus exitStatus(const QJsonObject &report);
    // "i2pd 2.45.1 at 127.0.0.1:7650 — I2P network OK, 42 peers, ↓ 35.0 KiB/s ↑ 12.0 KiB/s".
    static QString plainText(const QJsonObject &report);

    // Whether two reports tell the same, whatever the time they were read or the sample was taken: a follower
    // gets a line only when this changes.
    static bool tellsTheSame(const QJsonObject &report, const QJsonObject &other);
    // The object a panel bar's custom module reads (waybar's "return-type": "json"): "text" short for the bar,
    // "tooltip" the plain line, "class" one of "ok", "joining", "caution", "connecting" or "nolink". No
    // "percentage": nothing in the report is a share of anything.
    static QJsonObject panelObject(const QJsonObject &report);

    // The stable token of a failure kind, as the "failure_kind" field holds it.
    static QString failureKindName(RCFailureKind kind);
    // Marks the report as having no link because of `error`: its state, failure kind and text.
    static void setNoLink(QJsonObject &report, const RCError &error);
};
