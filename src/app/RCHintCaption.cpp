// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RCHintCaption.h"

#include "app/RCArrowAnimation.h"
#include "platform/RCLocalizedString.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// Room between the arrow's farthest point and the words.
constexpr int spacing = 4;

} // namespace

// The two flags let clicks and keyboard focus pass the caption by.
RCHintCaption::RCHintCaption(QWidget *parent)
    : RCBorderlessPanel(parent, Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput)
    , m_label(new QLabel(this))
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setObjectName(QStringLiteral("firstStartHintCaption"));
    // Opaque, so the words read the same on any desktop, with or without a compositor.
    setAutoFillBackground(true);
    // Works on a copy of the current palette, so the roles not set here keep their colours.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0x20, 0x3a, 0x70));
    colours.setColor(QPalette::WindowText, Qt::white);
    setPalette(colours);
    m_label->setText(RCLocalizedString("FirstStartHintCaption"));
    // Keeps the label from reading markup into a translated text.
    m_label->setTextFormat(Qt::PlainText);
    QFont font = m_label->font();
    font.setBold(true);
    m_label->setFont(font);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 6, 10, 6);
    layout->addWidget(m_label);
    setAccessibleName(m_label->text());
    // originBeside() uses the size before the caption is first shown, so it has to be final here,
    // after text, font and margins.
    adjustSize();
}

QString RCHintCaption::text() const
{
    return m_label->text();
}

// The caption lies opposite to where the arrow points and is centred on it across that axis.
QPoint RCHintCaption::originBeside(const QRect &arrow, RCWindowPlacement::HintDirection direction,
                                   const QRect &available) const
{
    using Direction = RCWindowPlacement::HintDirection;
    // Past the farthest point the bobbing arrow reaches, away from the icon.
    const int reach = static_cast<int>(RCArrowAnimation::distance) + spacing;
    const QSize size = this->size();
    QPoint origin;
    switch (direction) {
    case Direction::Up:
        // bottom() is the arrow's last row, hence the + 1: from y 30 with height 40 it is 69, and
        // the first free row is 70.
        origin = QPoint(arrow.center().x() - size.width() / 2, arrow.bottom() + 1 + reach);
        break;
    case Direction::Down:
        origin = QPoint(arrow.center().x() - size.width() / 2, arrow.top() - reach - size.height());
        break;
    case Direction::Left:
        origin = QPoint(arrow.right() + 1 + reach, arrow.center().y() - size.height() / 2);
        break;
    case Direction::Right:
        origin = QPoint(arrow.left() - reach - size.width(), arrow.center().y() - size.height() / 2);
        break;
    }
    // Near a screen edge, staying inside `available` comes before being centred.
    return RCWindowPlacement::clampedOrigin(origin, size, available);
}
