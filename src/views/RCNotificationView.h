// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/RCBannerStyle.h"

#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QToolButton;

// The banner beneath the main view's header: the icon of its style and its message, on one line when the
// message fits, wrapped otherwise. While the message asks something of the user, a small button for it takes
// the icon's place. Showing and hiding the banner as a whole is the main view's work.
class RCNotificationView : public QWidget
{
    Q_OBJECT

public:
    explicit RCNotificationView(QWidget *parent = nullptr);

    QLabel *imageView() const { return m_imageView; }
    QLabel *singleLineTextField() const { return m_singleLineTextField; }
    QLabel *multiLineTextField() const { return m_multiLineTextField; }
    QToolButton *actionButton() const { return m_actionButton; }

    // Shows the button with this image in place of the icon, named (for its tooltip and assistive technology)
    // as given; an empty name hides it and brings the icon back.
    void setAction(const QString &imageName, const QString &name);
    bool hasAction() const;

    // Stores the style and shows its icon.
    void setNotificationStyle(RCBannerStyle style);
    RCBannerStyle notificationStyle() const { return m_style; }
    // Stores the style without touching the icon.
    RCBannerStyle style() const { return m_style; }
    void setStyle(RCBannerStyle style) { m_style = style; }

    // Stores the message and lays it out in the field it fits.
    void setMessage(const std::optional<QString> &message);
    const std::optional<QString> &message() const { return m_stringValue; }
    // Stores the message without touching the text fields.
    const std::optional<QString> &stringValue() const { return m_stringValue; }
    void setStringValue(const std::optional<QString> &value) { m_stringValue = value; }

    // "NSInfo" or "NSCaution": which of the two icons the image view shows.
    const QString &imageName() const { return m_imageName; }

    // The icon of a style, from the desktop theme where it has one.
    static QIcon iconForStyle(RCBannerStyle style);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutFields();

    QLabel *m_imageView;
    QLabel *m_singleLineTextField;
    QLabel *m_multiLineTextField;
    QToolButton *m_actionButton;
    QString m_actionImageName;
    QString m_imageName;
    RCBannerStyle m_style = RCBannerStyle::Warning;
    std::optional<QString> m_stringValue;
};
