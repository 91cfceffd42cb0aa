#pragma once

#include "views/RCViewController.h"

// Placeholder for the control tab until its view lands: a fixed size so that tab switching can be exercised.
class RCControlViewController : public RCViewController
{
    Q_OBJECT

public:
    explicit RCControlViewController(QWidget *parent = nullptr);

    QSize sizeHint() const override { return {300, 140}; }
};
