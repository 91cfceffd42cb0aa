#pragma once

#include "views/RCViewController.h"

class RCNotificationCenter;

// Placeholder for the peers tab until its view lands: a fixed size so that tab switching can be exercised.
class RCPeersViewController : public RCViewController
{
    Q_OBJECT

public:
    explicit RCPeersViewController(RCNotificationCenter *notificationCenter = nullptr, QWidget *parent = nullptr);

    QSize sizeHint() const override { return {300, 120}; }
};
