// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/RCControlButton.h"

#include "views/RCNamedImages.h"
#include "views/RCTabStyle.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QtMath>

namespace {

constexpr int padding = 8;
constexpr int imageTitleSpacing = 4;

} // namespace

RCControlButton::RCControlButton(QWidget *parent)
    : QPushButton(parent)
{
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void RCControlButton::customSetTitle(const QString &title, const QColor &color)
{
    m_titleColor = color;
    setText(title); // repaints and updates the geometry
    update();
}

void RCControlButton::setImageName(const QString &name)
{
    if (name == m_imageName)
        return;
    m_imageName = name;
    m_image = RCNamedImages::icon(name);
    updateGeometry();
    update();
}

QColor RCControlButton::outlineColor() const
{
    return QColor::fromRgbF(1.0f, 1.0f, 1.0f, isDown() || !isEnabled() ? 0.5f : 0.8f);
}

QSize RCControlButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    int height = 2 * padding + metrics.height();
    if (!m_image.isNull())
        height += imageSize + imageTitleSpacing;
    // The title's exact width, rounded up, and a point to spare: the title is elided against that fraction,
    // so a button given just its whole-point width would cut a title that fits.
    const int titleWidth = qCeil(QFontMetricsF(font()).horizontalAdvance(text())) + 1;
    return QSize(std::max(96, titleWidth + 2 * padding), height);
}

QSize RCControlButton::minimumSizeHint() const
{
    const QSize hint = sizeHint();
    return QSize(std::min(hint.width(), 72), hint.height());
}

void RCControlButton::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    painter.setPen(QPen(outlineColor(), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));

    // A disabled button draws its content dimmed, as a standard button would.
    painter.setOpacity(isEnabled() ? 1.0 : 0.45);
    const QFontMetrics metrics(font());
    QRect titleRect = rect().adjusted(padding, padding, -padding, -padding);
    if (!m_image.isNull()) {
        const int contentHeight = imageSize + imageTitleSpacing + metrics.height();
        const int top = (height() - contentHeight) / 2;
        const QRect imageRect((width() - imageSize) / 2, top, imageSize, imageSize);
        m_image.paint(&painter, imageRect, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
        titleRect = QRect(padding, imageRect.bottom() + 1 + imageTitleSpacing, width() - 2 * padding, metrics.height());
    }
    // The title sits 2 points higher than its frame, which centres it optically between image and outline.
    titleRect.translate(0, -2);
    painter.setPen(m_titleColor);
    painter.setFont(font());
    painter.drawText(titleRect, Qt::AlignHCenter | Qt::AlignVCenter,
                     metrics.elidedText(text(), Qt::ElideRight, titleRect.width()));
    if (hasFocus()) {
        painter.setOpacity(1.0);
        RCTabStyle::drawFocusRing(painter, QRectF(rect()).adjusted(2, 2, -2, -2));
    }
}

void RCControlButton::keyPressEvent(QKeyEvent *event)
{
    // Return and Enter press the focused button, as Space does; a button without the focus takes no keys.
    // Enter comes from the keypad, so it carries the keypad modifier.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (isEnabled())
            animateClick();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}
