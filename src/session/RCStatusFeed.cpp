// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/RCStatusFeed.h"

#include "platform/RCNotificationCenter.h"
#include "session/RCRouter.h"
#include "session/RCRouterManager.h"
#include "session/RCRouterPoller.h"
#include "session/RCStatusReport.h"

#include <QJsonDocument>

// Reports the active session's state as compact JSON whenever it has changed. Notifications and
// the watched router's signals lead to scheduleUpdate, which starts a single-shot timer; when that
// runs out, update builds one report for all that came in meanwhile and emits it if it differs
// from the last. When another router is set, watchRouter moves the signal connections to it.
RCStatusFeed::RCStatusFeed(RCNotificationCenter &center, std::function<RCRouter *()> activeRouter, QObject *parent)
    : QObject(parent)
    , m_center(center)
    , m_activeRouter(std::move(activeRouter))
{
    m_gather.setSingleShot(true);
    m_gather.setInterval(gatherTime);
    connect(&m_gather, &QTimer::timeout, this, &RCStatusFeed::update);
    m_center.addObserver(this, RCRouterDidUpdateRouterInfoNotification, [this](QObject *) { scheduleUpdate(); });
    m_center.addObserver(this, RCRouterDidUpdateBandwidthNotification, [this](QObject *) { scheduleUpdate(); });
    m_center.addObserver(this, RCManagerDidSetRouterNotification, [this](QObject *) {
        watchRouter();
        scheduleUpdate();
    });
    watchRouter();
    // The starting point for comparison, so changed is first emitted when something differs from
    // the state found here.
    m_last = RCStatusReport::build(m_activeRouter());
}

RCStatusFeed::~RCStatusFeed()
{
    m_center.removeObserver(this);
}

QByteArray RCStatusFeed::currentLine() const
{
    // Built afresh and without touching m_last, so asking for the line does not suppress a later
    // change.
    return QJsonDocument(RCStatusReport::build(m_activeRouter())).toJson(QJsonDocument::Compact);
}

void RCStatusFeed::watchRouter()
{
    RCRouter *router = m_activeRouter();
    // Connecting again to the same router would double its signals.
    if (router == m_watched)
        return;
    if (m_watched)
        disconnect(m_watched, nullptr, this, nullptr);
    m_watched = router;
    if (!router)
        return;
    // Winning or losing the link and failing to sign in post no notification of their own.
    connect(router, &RCRouter::activeChanged, this, &RCStatusFeed::scheduleUpdate);
    connect(router, &RCRouter::authenticationDidFail, this, &RCStatusFeed::scheduleUpdate);
    connect(router, &RCRouter::routerKindChanged, this, &RCStatusFeed::scheduleUpdate);
    connect(router, &RCRouter::lifecycleStatusChanged, this, &RCStatusFeed::scheduleUpdate);
}

void RCStatusFeed::scheduleUpdate()
{
    // A running timer is not started again, so a steady stream of events cannot put the update off
    // forever.
    if (!m_gather.isActive())
        m_gather.start();
}

void RCStatusFeed::update()
{
    const QJsonObject report = RCStatusReport::build(m_activeRouter());
    if (RCStatusReport::tellsTheSame(report, m_last))
        return;
    m_last = report;
    emit changed(QJsonDocument(report).toJson(QJsonDocument::Compact));
}
