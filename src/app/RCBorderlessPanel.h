// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// A frameless window that floats above ordinary windows and has no taskbar entry.
class RCBorderlessPanel : public QWidget
{
    Q_OBJECT

public:
    explicit RCBorderlessPanel(QWidget *parent = nullptr, Qt::WindowFlags extraFlags = {});
};
