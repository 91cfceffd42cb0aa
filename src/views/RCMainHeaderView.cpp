// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/RCMainHeaderView.h"

#include "platform/RCLocalizedString.h"
#include "views/RCLinkTextField.h"
#include "views/RCMainViewStyle.h"
#include "views/RCNotificationView.h"

#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QToolButton>

#include <array>

namespace {

// Room between the title's text and the focus ring drawn along its edges: the ring's width, and a little
// more beside the first and last letters.
constexpr int ringWidth = 2;
constexpr int titleInset = 4;

QLabel *makeField(QWidget *parent, const QString &name, int pixelSize, const QColor &colour)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(false);
    label->setFont(font);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, colour);
    label->setPalette(colours);
    // A long host name is cut at the column's edge instead of widening the window.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // Indented as the title's text is inside its focus ring, so the columns stay aligned with it.
    label->setContentsMargins(titleInset, 0, 0, 0);
    return label;
}

// Three bars, the sign desktops use for an application's menu; drawn, so it needs no font or theme.
QIcon menuIcon(const QColor &colour)
{
    constexpr int side = 16;
    constexpr qreal ratio = 2.0;
    QPixmap pixmap(QSize(side, side) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const int y : {3, 7, 11})
        painter.fillRect(QRectF(2, y, side - 4, 2), colour);
    painter.end();
    return QIcon(pixmap);
}

} // namespace

RCMainHeaderView::RCMainHeaderView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("headerView"));
    makeFields();
    m_notificationView = new RCNotificationView(this);
    m_notificationView->setObjectName(QStringLiteral("notificationView"));
}

void RCMainHeaderView::makeFields()
{
    m_fields = new QWidget(this);
    m_fields->setObjectName(QStringLiteral("headerFields"));

    m_titleTextField = new RCLinkTextField(m_fields);
    m_titleTextField->setObjectName(QStringLiteral("headerTitleTextField"));
    QFont titleFont = m_titleTextField->font();
    titleFont.setPixelSize(15);
    titleFont.setBold(true);
    m_titleTextField->setFont(titleFont);
    QPalette titleColours = m_titleTextField->palette();
    titleColours.setColor(QPalette::WindowText, RCMainViewStyle::linkText());
    m_titleTextField->setPalette(titleColours);
    m_titleTextField->setText(RCLocalizedString("RouterConsoleTitle"));
    m_titleTextField->setToolTip(RCLocalizedString("RouterConsoleToolTip"));
    m_titleTextField->setAccessibleDescription(RCLocalizedString("RouterConsoleToolTip"));
    m_titleTextField->setContentsMargins(titleInset, ringWidth, titleInset, ringWidth);

    auto *layout = new QGridLayout(m_fields);
    // The title's text stays where it was without the margins, and the rows below it too: the ring lies in
    // room taken from the window's edge and from the gap under the title.
    layout->setContentsMargins(12 - titleInset, 9 - ringWidth, 12, 8);
    layout->setHorizontalSpacing(10);
    layout->setVerticalSpacing(1);
    layout->addWidget(m_titleTextField, 0, 0, 1, 2, Qt::AlignLeft | Qt::AlignVCenter);

    m_menuButton = new QToolButton(m_fields);
    m_menuButton->setObjectName(QStringLiteral("menuButton"));
    m_menuButton->setIcon(menuIcon(RCMainViewStyle::primaryText()));
    m_menuButton->setAutoRaise(true);
    m_menuButton->setPopupMode(QToolButton::InstantPopup);
    // The arrow Qt adds to a button with a menu would crowd the small button.
    m_menuButton->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0px; }"));
    m_menuButton->setAccessibleName(RCLocalizedString("WindowMenuButton"));
    m_menuButton->setToolTip(RCLocalizedString("WindowMenuButton"));
    m_menuButton->hide();
    layout->addWidget(m_menuButton, 0, 2, Qt::AlignRight | Qt::AlignVCenter);
    layout->setRowMinimumHeight(1, 6 - ringWidth);

    const std::array<const char *, 3> captions{RCLocalizableKey("HostCaption"), RCLocalizableKey("VersionCaption"),
                                               RCLocalizableKey("UptimeCaption")};
    const std::array<QString, 3> names{QStringLiteral("hostTextField"), QStringLiteral("versionTextField"),
                                       QStringLiteral("uptimeTextField")};
    std::array<QLabel *, 3> values{};
    for (int column = 0; column < 3; ++column) {
        const auto index = static_cast<size_t>(column);
        QLabel *caption =
            makeField(m_fields, names[index] + QStringLiteral("Caption"), 10, RCMainViewStyle::secondaryText());
        caption->setText(RCLocalizedString(captions[index]));
        values[index] = makeField(m_fields, names[index], 12, RCMainViewStyle::primaryText());
        values[index]->setAccessibleName(caption->text());
        m_captions << caption->text();
        layout->addWidget(caption, 2, column);
        layout->addWidget(values[index], 3, column);
    }
    // The host gets the widest column: names are longer than versions and uptimes.
    layout->setColumnStretch(0, 5);
    layout->setColumnStretch(1, 3);
    layout->setColumnStretch(2, 3);
    m_hostTextField = values[0];
    m_versionTextField = values[1];
    m_uptimeTextField = values[2];
}

void RCMainHeaderView::setValues(const QString &host, const QString &version, const QString &uptime)
{
    const std::array<QLabel *, 3> fields{m_hostTextField, m_versionTextField, m_uptimeTextField};
    const std::array<QString, 3> values{host, version, uptime};
    for (size_t i = 0; i < fields.size(); ++i) {
        const QString &caption = m_captions.at(static_cast<qsizetype>(i));
        fields[i]->setText(values[i]);
        fields[i]->setAccessibleName(
            values[i].isEmpty() ? caption : RCLocalizedString("HeaderValueAccessibleName").arg(caption, values[i]));
    }
}

void RCMainHeaderView::setMenu(QMenu *menu)
{
    m_menuButton->setMenu(menu);
    m_menuButton->setVisible(menu != nullptr);
}

void RCMainHeaderView::setStale(bool stale)
{
    for (QLabel *field : {m_hostTextField, m_versionTextField, m_uptimeTextField}) {
        QPalette colours = field->palette();
        colours.setColor(QPalette::WindowText, stale ? RCMainViewStyle::staleText() : RCMainViewStyle::primaryText());
        field->setPalette(colours);
    }
}

bool RCMainHeaderView::isShowingStale() const
{
    return m_versionTextField->palette().color(QPalette::WindowText) == RCMainViewStyle::staleText();
}

void RCMainHeaderView::layoutFields(int width)
{
    // The banner lies just below the fields, out of sight until the header grows.
    m_fields->setGeometry(0, 0, width, fieldsHeight);
    m_notificationView->setGeometry(0, fieldsHeight, width, bannerHeight);
}
