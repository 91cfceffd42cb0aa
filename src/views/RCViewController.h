// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>

class RCRouter;

// Base of the tab controllers: a view that shows one router session and the hooks through which the
// main view drives it (refresh now, start and stop refreshing).
class RCViewController : public QWidget
{
    Q_OBJECT

public:
    explicit RCViewController(QWidget *parent = nullptr);

    RCRouter *representedObject() const;
    // Stores the session, then refreshes at once.
    virtual void setRepresentedObject(RCRouter *router);

    virtual void updateGUI();
    virtual void startUpdatingGUI();
    virtual void stopUpdatingGUI();

    // Called by the main view before it makes this controller its child (or removes it, with nullptr).
    virtual void willMoveToParentViewController(QWidget *parent);
    // Called by the main view after it made this controller its child (or removed it, with nullptr).
    void didMoveToParentViewController(QWidget *parent);

private:
    QPointer<RCRouter> m_representedObject;
};
