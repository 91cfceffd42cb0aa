// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

// A label over the graph: translucent black with rounded corners, so its text reads on any curve.
class RCGraphTextField : public QLabel
{
    Q_OBJECT

public:
    explicit RCGraphTextField(QWidget *parent = nullptr);

    void setTextColor(const QColor &color);
    QColor textColor() const;

    static constexpr double cornerRadius = 5.0;
    // Dark enough that the coloured texts stay readable over the brightest fill, a peak right under them.
    static QColor backgroundColor() { return QColor::fromRgbF(0.0f, 0.0f, 0.0f, 0.72f); }

protected:
    void paintEvent(QPaintEvent *event) override;
};
