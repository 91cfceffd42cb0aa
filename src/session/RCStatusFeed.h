// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>

#include <QTimer>

#include <chrono>
#include <functional>

class RCNotificationCenter;
class RCRouter;

// Watches the session's own updates (new answers, the link won or lost, another router chosen) and tells when
// the status report has changed, for those who follow it. It asks the router for nothing itself.
class RCStatusFeed : public QObject
{
    Q_OBJECT

public:
    // `activeRouter` gives the session the report is of, or none.
    static constexpr std::chrono::milliseconds gatherTime{200};

    RCStatusFeed(RCNotificationCenter &center, std::function<RCRouter *()> activeRouter, QObject *parent = nullptr);
    ~RCStatusFeed() override;

    // The latest report, as a compact line of JSON without a newline.
    QByteArray currentLine() const;

signals:
    // The report tells something new: a compact line of JSON without a newline.
    void changed(const QByteArray &line);

private:
    void scheduleUpdate();
    void update();
    void watchRouter();

    RCNotificationCenter &m_center;
    std::function<RCRouter *()> m_activeRouter;
    QPointer<RCRouter> m_watched;
    QJsonObject m_last;
    QTimer m_gather;
};
