#pragma once

#include "views/RCViewController.h"

class RCNotificationCenter;

// Placeholder for the network tab until its view lands: a fixed size so that tab switching can be exercised.
class RCNetworkViewController : public RCViewController
{
    Q_OBJECT

public:
    explicit RCNetworkViewController(RCNotificationCenter *notificationCenter = nullptr, QWidget *parent = nullptr);

    QSize sizeHint() const override { return {300, 150}; }
};
