// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/RCMainHeaderView.h"

#include "platform/RCLocalizedString.h"
#include "views/RCLinkTextField.h"
#include "views/RCMainViewStyle.h"
#include "views/RCNotificationView.h"

#include <QGridLayout>
#include <QLabel>

#include <array>

namespace {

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
    return label;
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

    auto *layout = new QGridLayout(m_fields);
    layout->setContentsMargins(12, 9, 12, 8);
    layout->setHorizontalSpacing(10);
    layout->setVerticalSpacing(1);
    layout->addWidget(m_titleTextField, 0, 0, 1, 3, Qt::AlignLeft | Qt::AlignVCenter);
    layout->setRowMinimumHeight(1, 6);

    const std::array<const char *, 3> captions{"HostCaption", "VersionCaption", "UptimeCaption"};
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
