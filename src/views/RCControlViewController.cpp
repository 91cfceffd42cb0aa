#include "views/RCControlViewController.h"

RCControlViewController::RCControlViewController(QWidget *parent)
    : RCViewController(parent)
{
}
