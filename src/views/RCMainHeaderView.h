// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QLabel;
class QMenu;
class QToolButton;
class RCLinkTextField;
class RCNotificationView;

// The top of the main view: the router console link, the host, version and uptime under their captions,
// and the banner just below them, out of sight until the main view makes the header taller.
class RCMainHeaderView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int fieldsHeight = 72;
    // Three lines of the banner's text: advice that names a file and a line of configuration needs them in
    // most languages.
    static constexpr int bannerHeight = 56;

    explicit RCMainHeaderView(QWidget *parent = nullptr);

    RCLinkTextField *titleTextField() const { return m_titleTextField; }
    QLabel *hostTextField() const { return m_hostTextField; }
    QLabel *versionTextField() const { return m_versionTextField; }
    QLabel *uptimeTextField() const { return m_uptimeTextField; }
    RCNotificationView *notificationView() const { return m_notificationView; }
    // The button that opens the application's menu from the window; hidden while there is none.
    QToolButton *menuButton() const { return m_menuButton; }

    // Where no tray shows the application's menu, the window carries it; null hides the button again.
    void setMenu(QMenu *menu);

    // Shows the values and names each for assistive technology with its caption ("Host: 127.0.0.1"), which a
    // screen reader would otherwise read without the value or the value without its meaning.
    void setValues(const QString &host, const QString &version, const QString &uptime);

    // Values the session no longer confirms show dimmed.
    void setStale(bool stale);
    bool isShowingStale() const;

    // Places the fields and the banner across `width`; the header's own height is the main view's to set.
    void layoutFields(int width);

private:
    void makeFields();

    QWidget *m_fields = nullptr;
    RCLinkTextField *m_titleTextField = nullptr;
    QLabel *m_hostTextField = nullptr;
    QLabel *m_versionTextField = nullptr;
    QLabel *m_uptimeTextField = nullptr;
    QStringList m_captions;
    RCNotificationView *m_notificationView = nullptr;
    QToolButton *m_menuButton = nullptr;
};
