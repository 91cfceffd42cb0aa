// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RCArrowPanel.h"

#include "app/RCArrowAnimation.h"
#include "app/RCCompositing.h"

#include <QBitmap>

#include <QImage>
#include <array>

#include <QPainter>
#include <QSvgRenderer>

RCArrowPanel::RCArrowPanel(QWidget *parent)
    : RCBorderlessPanel(parent, Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(panelSize);
}

RCArrowPanel::~RCArrowPanel()
{
    stopAnimation();
}

namespace {

using Direction = RCWindowPlacement::HintDirection;

bool isSideways(Direction direction)
{
    return direction == Direction::Left || direction == Direction::Right;
}

// Away from the icon is towards the screen's top (or left) for an arrow pointing down (or right).
bool awayIsUp(Direction direction)
{
    return direction == Direction::Down || direction == Direction::Right;
}

} // namespace

void RCArrowPanel::setDirection(RCWindowPlacement::HintDirection direction)
{
    m_direction = direction;
    setFixedSize(isSideways(direction) ? panelSize.transposed() : panelSize);
    update();
}

QImage RCArrowPanel::arrowImage() const
{
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The image's arrow points up: turned about the panel's centre to point where the icon is.
    static constexpr std::array<qreal, 4> angles{0, 180, -90, 90};
    painter.translate(width() / 2.0, height() / 2.0);
    painter.rotate(angles[static_cast<size_t>(m_direction)]);
    const QSizeF upright = panelSize;
    QSvgRenderer(QStringLiteral(":/images/Arrow.svg"))
        .render(&painter, QRectF(QPointF(-upright.width() / 2, -upright.height() / 2), upright));
    return image;
}

void RCArrowPanel::makeKeyAndOrderFront()
{
    // Without a compositor a translucent window shows black where it is clear: the arrow's shape cuts it out.
    if (RCCompositing::windowOpacityTakesEffect())
        clearMask();
    else
        setMask(QBitmap::fromImage(arrowImage().createAlphaMask()));
    show();
    raise();
    // Away from the icon first, and back: beneath a top panel's icon that is down, above a bottom panel's up,
    // beside a side panel's into the screen.
    startAnimationForDirection(awayIsUp(m_direction));
}

void RCArrowPanel::orderOut()
{
    hide();
    stopAnimation();
}

void RCArrowPanel::startAnimationForDirection(bool up)
{
    stopAnimation();
    m_animation = new RCArrowAnimation(this, up, this, isSideways(m_direction) ? Qt::Horizontal : Qt::Vertical);
    // Only a movement that runs to its end starts the next; a stopped one does not.
    connect(m_animation, &QAbstractAnimation::finished, this, &RCArrowPanel::animationDidEnd);
    m_animation->startAnimation();
}

void RCArrowPanel::animationDidEnd()
{
    auto *finished = qobject_cast<RCArrowAnimation *>(sender());
    if (!finished || finished != m_animation)
        return;
    const bool nextUp = !finished->moveDirectionUp();
    startAnimationForDirection(nextUp);
}

void RCArrowPanel::stopAnimation()
{
    if (!m_animation)
        return;
    RCArrowAnimation *animation = m_animation;
    m_animation = nullptr;
    disconnect(animation, nullptr, this, nullptr);
    animation->stop();
    animation->deleteLater();
}

void RCArrowPanel::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, arrowImage());
}
