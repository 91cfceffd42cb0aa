// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>

#include <memory>

class RCAttachedWindow;
class QWidget;

// Shows an attached window at the tray icon and closes it; subclasses build its content in setupViews().
class RCAttachedWindowController : public QObject
{
    Q_OBJECT

public:
    explicit RCAttachedWindowController(std::unique_ptr<RCAttachedWindow> window, QObject *parent = nullptr);
    ~RCAttachedWindowController() override;

    RCAttachedWindow *window() const { return m_window.get(); }
    QWidget *contentContainerView() const;

    virtual void showWindow();
    // Shows the window with its upper-left corner at `point`, as it is.
    void showWindowAtPoint(const QPoint &point);
    // Shows the window beneath the icon's area `anchor`, kept wholly on its screen; it stays placed there when
    // its content changes size.
    void showWindowAtAnchor(const QRect &anchor);
    // Closes the window: it stops updating, fades out and leaves the screen.
    void close();

protected:
    // Called once the controller exists; builds the window's content.
    virtual void setupViews();
    virtual void windowWillClose();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    std::unique_ptr<RCAttachedWindow> m_window;
    QRect m_anchor;
    bool m_placesAtAnchor = false;
};
