// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RCStatusBarView.h"

#include "app/RCStatusBarViewDelegate.h"
#include "app/RCStatusItem.h"
#include "views/RCNamedImages.h"

#include <QIcon>

// Turns an icon type and a highlight flag into the tray item's icon. Changes to the image name or
// the flag end in updateIcon(), which derives the icon from both, so their order does not matter.
// No icon is set here; that waits for the first such change.
RCStatusBarView::RCStatusBarView(RCStatusItem *statusItem, QObject *parent)
    : QObject(parent)
    , m_statusItem(statusItem)
{
    connect(statusItem, &RCStatusItem::primaryClicked, this, &RCStatusBarView::toggleHighlighted);
}

QString RCStatusBarView::imageNameForIconType(quint64 iconType)
{
    switch (iconType) {
    case 1:
        return QStringLiteral("StatusBarIcon");
    case 2:
        return QStringLiteral("StatusBarIcon_Caution");
    case 3:
        return QStringLiteral("StatusBarIcon_Connecting");
    default:
        return QStringLiteral("StatusBarIcon_Inactive");
    }
}

void RCStatusBarView::setIconType(quint64 iconType)
{
    // The type starts at 0, so a first call with 0 ends here; setIconForIconType(0) draws that
    // image.
    if (iconType == m_iconType)
        return;
    m_iconType = iconType;
    setIconForIconType(iconType);
}

void RCStatusBarView::setIconForIconType(quint64 iconType)
{
    // Leaves m_iconType alone, so iconType() still returns the earlier number.
    setImage(imageNameForIconType(iconType));
}

void RCStatusBarView::setImage(const QString &imageName)
{
    m_imageName = imageName;
    updateIcon();
}

void RCStatusBarView::setHighlighted(bool highlighted)
{
    if (highlighted == m_highlighted)
        return;
    m_highlighted = highlighted;
    updateIcon();
}

void RCStatusBarView::toggleHighlighted()
{
    setHighlighted(!m_highlighted);
    // Told last, so the delegate already sees the new highlight.
    if (m_delegate)
        m_delegate->statusBarViewDidChangeHighlighted(this);
}

void RCStatusBarView::updateIcon()
{
    // For example, StatusBarIcon_Caution becomes StatusBarIcon_Caution_Highlighted; without such
    // an image the plain one stays.
    const QString highlighted = m_imageName + QStringLiteral("_Highlighted");
    // The tray host paints the icon anew at each change: the same two icons, never new ones.
    m_statusItem->setIcon(
        RCNamedImages::icon(m_highlighted && RCNamedImages::exists(highlighted) ? highlighted : m_imageName));
}
