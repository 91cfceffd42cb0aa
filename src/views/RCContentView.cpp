// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/RCContentView.h"

#include <QLinearGradient>
#include <QPainter>

#include <array>
#include <cmath>
#include <utility>

namespace {

// Left and right colours of the strip for colour types 1, 2 and 3.
constexpr std::array<std::pair<QRgb, QRgb>, 3> stripColors{{
    {qRgb(43, 254, 166), qRgb(188, 254, 83)},
    {qRgb(252, 15, 26), qRgb(255, 205, 56)},
    {qRgb(248, 67, 245), qRgb(252, 88, 81)},
}};

} // namespace

RCContentView::RCContentView(QWidget *parent)
    : QWidget(parent)
{
}

void RCContentView::setColorType(quint64 colorType)
{
    m_colorType = colorType;
    update();
}

void RCContentView::paintEvent(QPaintEvent * /*event*/)
{
    if (m_colorType == 0)
        return;
    QPainter painter(this);
    const QRectF line(0, 0, width(), 1);
    painter.fillRect(line, QColor::fromRgbF(0.5f, 0.5f, 0.5f, 0.1f));
    if (m_colorType > stripColors.size())
        return;
    const auto &[left, right] = stripColors[m_colorType - 1];
    // Under the tab this content belongs to, split as the tabs control splits its width.
    const auto segment = static_cast<double>(m_colorType - 1);
    const double segmentWidth = std::trunc(width() / static_cast<double>(stripColors.size()));
    const bool last = m_colorType == stripColors.size();
    const double stripLeft = segmentWidth * segment;
    const QRectF strip(stripLeft, 0, last ? std::trunc(width() - stripLeft) : segmentWidth, 1);
    QLinearGradient gradient(strip.topLeft(), strip.topRight());
    gradient.setColorAt(0, QColor(left));
    gradient.setColorAt(1, QColor(right));
    painter.fillRect(strip, gradient);
}
