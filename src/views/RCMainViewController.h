#pragma once

#include <QPointer>
#include <QWidget>

class RCMainViewControllerDelegate;
class RCNotificationCenter;
class RCPreferences;
class RCRouter;

// The content of the attached window: header, banner, tabs and the shown tab's view.
class RCMainViewController : public QWidget
{
    Q_OBJECT

public:
    explicit RCMainViewController(RCPreferences &preferences, RCNotificationCenter *notificationCenter = nullptr,
                                  QWidget *parent = nullptr);
    ~RCMainViewController() override;

    RCMainViewControllerDelegate *delegate() const { return m_delegate; }
    void setDelegate(RCMainViewControllerDelegate *delegate) { m_delegate = delegate; }

    RCRouter *representedObject() const;
    void setRepresentedObject(RCRouter *router);

    // Called by the window's controller: before the window shows, after it showed, when it closes.
    void windowWillShow();
    void startUpdating();
    void stopUpdating();

private:
    RCPreferences &m_preferences;
    RCNotificationCenter *m_notificationCenter;
    RCMainViewControllerDelegate *m_delegate = nullptr;
    QPointer<RCRouter> m_representedObject;
};
