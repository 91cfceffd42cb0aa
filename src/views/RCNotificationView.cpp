// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/RCNotificationView.h"

#include "platform/RCLocalizedString.h"
#include "views/RCNamedImages.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QToolButton>

namespace {

constexpr int iconSize = 20;
constexpr int margin = 10;
constexpr int textLeft = margin + iconSize + 8;
// The button takes the icon's place, a little larger for a pointer to hit: the message keeps its whole width,
// which a path and a line of configuration need.
constexpr int actionSize = 24;

} // namespace

RCNotificationView::RCNotificationView(QWidget *parent)
    : QWidget(parent)
    , m_imageView(new QLabel(this))
    , m_singleLineTextField(new QLabel(this))
    , m_multiLineTextField(new QLabel(this))
    , m_actionButton(new QToolButton(this))
{
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, QColor(0xf2, 0xf2, 0xf2));
    setPalette(colours);

    m_imageView->setObjectName(QStringLiteral("imageView"));
    m_singleLineTextField->setObjectName(QStringLiteral("singleLineTextField"));
    m_multiLineTextField->setObjectName(QStringLiteral("multiLineTextField"));
    for (QLabel *field : {m_singleLineTextField, m_multiLineTextField}) {
        field->setTextFormat(Qt::PlainText);
        field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    m_multiLineTextField->setWordWrap(true);
    m_multiLineTextField->hide();

    m_actionButton->setObjectName(QStringLiteral("actionButton"));
    m_actionButton->setAutoRaise(true);
    m_actionButton->setFocusPolicy(Qt::StrongFocus);
    m_actionButton->setIconSize(QSize(16, 16));
    m_actionButton->hide();

    QFont small = font();
    small.setPixelSize(12);
    setFont(small);

    setNotificationStyle(RCBannerStyle::Warning);
    layoutFields();
}

QIcon RCNotificationView::iconForStyle(RCBannerStyle style)
{
    const bool information = style == RCBannerStyle::Information;
    const QIcon themed =
        QIcon::fromTheme(information ? QStringLiteral("dialog-information") : QStringLiteral("dialog-warning"));
    if (!themed.isNull())
        return themed;
    return QApplication::style()->standardIcon(information ? QStyle::SP_MessageBoxInformation
                                                           : QStyle::SP_MessageBoxWarning);
}

void RCNotificationView::setNotificationStyle(RCBannerStyle style)
{
    m_style = style;
    const bool information = style == RCBannerStyle::Information;
    const QString imageName = information ? QStringLiteral("NSInfo") : QStringLiteral("NSCaution");
    // The banner is refreshed every second; the icon is looked up and rendered only when it changes.
    if (imageName == m_imageName)
        return;
    m_imageName = imageName;
    m_imageView->setAccessibleName(information ? RCLocalizedString("NotificationStyleInformation")
                                               : RCLocalizedString("NotificationStyleWarning"));
    m_actionButton->setAccessibleDescription(m_imageView->accessibleName());
    m_imageView->setPixmap(iconForStyle(style).pixmap(QSize(iconSize, iconSize), devicePixelRatioF()));
    update();
}

void RCNotificationView::setAction(const QString &imageName, const QString &name)
{
    const bool shown = !name.isEmpty();
    // Called every second with the same action: nothing to do then.
    if (shown == hasAction() && imageName == m_actionImageName && name == m_actionButton->accessibleName())
        return;
    m_actionImageName = imageName;
    m_actionButton->setIcon(shown ? RCNamedImages::icon(imageName) : QIcon());
    m_actionButton->setAccessibleName(name);
    m_actionButton->setToolTip(name);
    m_actionButton->setVisible(shown);
    // The accent at the left edge still tells the style; the button says it to assistive technology.
    m_actionButton->setAccessibleDescription(m_imageView->accessibleName());
    m_imageView->setVisible(!shown);
    layoutFields();
    setMessage(m_stringValue);
}

bool RCNotificationView::hasAction() const
{
    return !m_actionButton->isHidden();
}

void RCNotificationView::setMessage(const std::optional<QString> &message)
{
    m_stringValue = message;
    const QString text = message.value_or(QString());

    // Measured in the single-line field's font at its width: fits when the wrapped text is one line high.
    const QFontMetrics metrics(m_singleLineTextField->font());
    const int width = std::max(1, m_singleLineTextField->width());
    const QRect wrapped = metrics.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, text);
    const bool fits = wrapped.height() <= m_singleLineTextField->height();
    m_singleLineTextField->setVisible(fits);
    m_multiLineTextField->setVisible(!fits);

    m_singleLineTextField->setText(text);
    m_multiLineTextField->setText(text);
    m_singleLineTextField->setToolTip(fits ? QString() : text);
    m_multiLineTextField->setToolTip(text);
}

void RCNotificationView::layoutFields()
{
    const int lineHeight = QFontMetrics(m_singleLineTextField->font()).height();
    const int textWidth = std::max(0, width() - textLeft - margin);
    m_imageView->setGeometry(margin, (height() - iconSize) / 2, iconSize, iconSize);
    m_singleLineTextField->setGeometry(textLeft, (height() - lineHeight) / 2, textWidth, lineHeight);
    m_multiLineTextField->setGeometry(textLeft, 2, textWidth, std::max(0, height() - 4));
    m_actionButton->setGeometry(margin + (iconSize - actionSize) / 2, (height() - actionSize) / 2, actionSize,
                                actionSize);
}

void RCNotificationView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutFields();
    // A new width can make the message fit (or not) on one line.
    setMessage(m_stringValue);
}

void RCNotificationView::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 110));
    painter.fillRect(QRect(0, 0, width(), 1), QColor(255, 255, 255, 28));
    // A thin accent at the left edge tells the style apart at a glance, also for those who cannot tell
    // the icons apart.
    const QColor accent = m_style == RCBannerStyle::Information ? QColor(0x5d, 0xad, 0xe2) : QColor(0xf5, 0xb0, 0x41);
    painter.fillRect(QRect(0, 0, 3, height()), accent);
}
