#include "views/RCMainViewController.h"

#include "platform/RCNotificationCenter.h"
#include "session/RCRouter.h"

RCMainViewController::RCMainViewController(RCPreferences &preferences, RCNotificationCenter *notificationCenter,
                                           QWidget *parent)
    : QWidget(parent)
    , m_preferences(preferences)
    , m_notificationCenter(notificationCenter ? notificationCenter : &RCNotificationCenter::defaultCenter())
{
    setMinimumSize(300, 200);
}

RCMainViewController::~RCMainViewController() = default;

void RCMainViewController::setRepresentedObject(RCRouter *router)
{
    m_representedObject = router;
}

void RCMainViewController::windowWillShow()
{
}

void RCMainViewController::startUpdating()
{
}

void RCMainViewController::stopUpdating()
{
}

RCRouter *RCMainViewController::representedObject() const
{
    return m_representedObject;
}
