// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/RCViewController.h"

#include "session/RCRouter.h"

// Holds the router a view shows and calls updateGUI() when it is replaced; the update hooks have
// empty bodies here.
RCViewController::RCViewController(QWidget *parent)
    : QWidget(parent)
{
}

void RCViewController::setRepresentedObject(RCRouter *router)
{
    // Stored first, so updateGUI() already sees the new router.
    m_representedObject = router;
    updateGUI();
}

void RCViewController::updateGUI()
{
}

void RCViewController::startUpdatingGUI()
{
}

void RCViewController::stopUpdatingGUI()
{
}

void RCViewController::willMoveToParentViewController(QWidget * /*parent*/)
{
}

void RCViewController::didMoveToParentViewController(QWidget *parent)
{
    // Checks the parent's window, not this widget; a null parent stops the updates.
    if (parent && parent->window()->isVisible())
        startUpdatingGUI();
    else
        stopUpdatingGUI();
}

RCRouter *RCViewController::representedObject() const
{
    return m_representedObject;
}
