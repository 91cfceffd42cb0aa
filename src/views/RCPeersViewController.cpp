// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/RCPeersViewController.h"

#include "api/RCI2PControl.h"
#include "platform/RCLocalizedString.h"
#include "platform/RCNotificationCenter.h"
#include "session/RCRouter.h"
#include "session/RCRouterInfo.h"
#include "views/RCContentView.h"
#include "views/RCTabStyle.h"
#include "views/RCValueTextField.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Shows five router counts, one per row. A table ties each caption to its router key and getter,
// and both the layout and the refresh walk it by index, so entry n, grid row n and m_fields[n]
// belong to the same count. The constructor builds the fields, fills them once and then
// subscribes; each router info notification leads through updateGUI() to updatePeerLabels(), which
// reads the represented router's record afresh. No count is kept here apart from what the fields
// display.
struct PeerCount
{
    const char *captionKey;
    QLatin1String routerKey;
    qint64 (RCRouterInfo::*value)() const;
};

// In the order of the fields.
const std::array<PeerCount, 5> peerCounts{{
    {RCLocalizableKey("ActivePeers"), RCI2PControl::activePeersKey, &RCRouterInfo::activePeers},
    {RCLocalizableKey("FastPeers"), RCI2PControl::fastPeersKey, &RCRouterInfo::fastPeers},
    {RCLocalizableKey("HighCapacityPeers"), RCI2PControl::highCapacityPeersKey, &RCRouterInfo::highCapacityPeers},
    {RCLocalizableKey("KnownPeers"), RCI2PControl::knownPeersKey, &RCRouterInfo::knownPeers},
    {RCLocalizableKey("ParticipatingTunnels"), RCI2PControl::participatingTunnelsKey,
     &RCRouterInfo::participatingTunnels},
}};

} // namespace

RCPeersViewController::RCPeersViewController(RCNotificationCenter *notificationCenter, QWidget *parent)
    : RCViewController(parent)
    , m_notificationCenter(notificationCenter ? notificationCenter : &RCNotificationCenter::defaultCenter())
{
    // Must come first: until it has run, m_contentView and the entries of m_fields are null, and
    // the next calls write through them.
    loadLayout();
    m_contentView->setColorType(2);
    // A virtual call in a constructor stops at this class, so a subclass's override does not run
    // here.
    updateGUI();
    registerForNotifications();
}

RCPeersViewController::~RCPeersViewController()
{
    // The registered callback captures this, so it has to go before the object does.
    unregisterFromNotifications();
}

void RCPeersViewController::loadLayout()
{
    auto *rootLayout = new QVBoxLayout(this);
    rootLayout->setContentsMargins(0, 0, 0, 0);
    m_contentView = new RCContentView(this);
    rootLayout->addWidget(m_contentView);

    auto *grid = new QGridLayout(m_contentView);
    grid->setContentsMargins(16, 12, 16, 10);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(5);
    const QFont captionFont = RCTabStyle::scaledFont(font(), 0.95);
    QFont valueFont = font();
    valueFont.setBold(true);
    // m_fields has a fixed size of 5, the same as the table; a sixth entry needs both enlarged, or
    // this loop writes past the end.
    for (std::size_t row = 0; row < peerCounts.size(); ++row) {
        auto *caption = new QLabel(RCLocalizedString(peerCounts[row].captionKey), m_contentView);
        caption->setFont(captionFont);
        RCTabStyle::setTextColor(caption, RCTabStyle::captionColor());
        auto *field = new RCValueTextField(m_contentView);
        field->setNilPlaceholder(QStringLiteral("\u2013"));
        field->setFont(valueFont);
        field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        RCTabStyle::setTextColor(field, RCTabStyle::valueColor());
        const int gridRow = static_cast<int>(row);
        grid->addWidget(caption, gridRow, 0);
        grid->addWidget(field, gridRow, 1);
        m_fields[row] = field;
    }
    grid->setColumnStretch(0, 1);
    // Row 5, below the last count, is empty and takes the spare height, which keeps rows 0 to 4
    // together at the top.
    grid->setRowStretch(static_cast<int>(peerCounts.size()), 1);
}

QSize RCPeersViewController::sizeHint() const
{
    // The height follows the layout but not below 132: a layout asking for 120 gives 132, one
    // asking for 150 gives 150.
    return QSize(300, std::max(132, layout()->sizeHint().height()));
}

void RCPeersViewController::updateGUI()
{
    RCViewController::updateGUI();
    updatePeerLabels();
}

void RCPeersViewController::updatePeerLabels()
{
    RCRouter *router = representedObject();
    // Without a router or its record, info is null and the loop still runs, emptying each field.
    const RCRouterInfo *info = router ? router->routerInfo() : nullptr;
    for (std::size_t i = 0; i < peerCounts.size(); ++i) {
        RCValueTextField *field = m_fields[i];
        std::optional<QString> text;
        QString toolTip;
        if (info) {
            // A count the router left out, or sent as something else than a number, reads as 0 in the record;
            // it is shown as unknown, not as 0. So is a count no router can have, with a word on why.
            const QString key = peerCounts[i].routerKey;
            // Tested before the missing case, so its tooltip wins should a key meet both
            // conditions.
            if (info->hasImpossibleValueForKey(key))
                toolTip = RCLocalizedString("ImpossibleValueFromRouter");
            else if (!info->hasValueForKey(key))
                toolTip = RCLocalizedString("NotReportedByRouter");
            else
                text = QString::number((info->*peerCounts[i].value)());
        }
        // Set on each pass, even when empty, so that a number or tooltip from an earlier record
        // does not linger.
        field->setStringValue(text);
        field->setToolTip(toolTip);
    }
}

void RCPeersViewController::routerDidUpdateRouterInfo()
{
    updateGUI();
}

void RCPeersViewController::registerForNotifications()
{
    if (m_notificationCenter)
        m_notificationCenter->addObserver(this, RCRouterDidUpdateRouterInfoNotification,
                                          [this](QObject *) { routerDidUpdateRouterInfo(); });
}

void RCPeersViewController::unregisterFromNotifications()
{
    if (m_notificationCenter)
        m_notificationCenter->removeObserver(this);
}
