#include "views/RCNetworkViewController.h"

RCNetworkViewController::RCNetworkViewController(RCNotificationCenter *notificationCenter, QWidget *parent)
    : RCViewController(parent)
{
    Q_UNUSED(notificationCenter);
}
