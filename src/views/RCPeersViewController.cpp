#include "views/RCPeersViewController.h"

RCPeersViewController::RCPeersViewController(RCNotificationCenter *notificationCenter, QWidget *parent)
    : RCViewController(parent)
{
    Q_UNUSED(notificationCenter);
}
