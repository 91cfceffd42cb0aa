// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RCBorderlessPanel.h"

// ORs the caller's window flags into the fixed tool, frameless and on-top set.
RCBorderlessPanel::RCBorderlessPanel(QWidget *parent, Qt::WindowFlags extraFlags)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | extraFlags)
{
}
