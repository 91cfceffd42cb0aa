// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

class RCStatusBarViewDelegate;
class RCStatusItem;

// What the tray icon shows and how it answers clicks: the active or inactive image, the highlight while the
// attached window is open (drawn as a highlighted image variant, since trays draw none), a primary click
// toggling the highlight and a secondary click the menu.
class RCStatusBarView : public QObject
{
    Q_OBJECT

public:
    // 0 no link to the router (lost or refused), 1 linked and the router on the I2P network, 2 linked but the
    // router not (fully) on the network, 3 connecting; another number shows as 0.
    static QString imageNameForIconType(quint64 iconType);

    // The item stays owned by the caller.
    explicit RCStatusBarView(RCStatusItem *statusItem, QObject *parent = nullptr);

    RCStatusBarViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(RCStatusBarViewDelegate *delegate) { m_delegate = delegate; }
    RCStatusItem *statusItem() const { return m_statusItem; }

    quint64 iconType() const { return m_iconType; }
    void setIconType(quint64 iconType);
    void setIconForIconType(quint64 iconType);

    // The image by name; an unknown name leaves the icon empty.
    QString imageName() const { return m_imageName; }
    void setImage(const QString &imageName);

    bool isHighlighted() const { return m_highlighted; }
    // Does not tell the delegate.
    void setHighlighted(bool highlighted);
    void toggleHighlighted();

private:
    void updateIcon();

    RCStatusItem *m_statusItem;
    RCStatusBarViewDelegate *m_delegate = nullptr;
    quint64 m_iconType = 0;
    QString m_imageName;
    bool m_highlighted = false;
};
