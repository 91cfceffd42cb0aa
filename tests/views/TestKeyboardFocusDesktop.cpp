// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RCAttachedWindow.h"
#include "app/RCMainWindowController.h"
#include "platform/RCTranslations.h"
#include "settings/RCPreferences.h"
#include "views/RCControlButton.h"
#include "views/RCControlViewController.h"
#include "views/RCLinkTextField.h"
#include "views/RCMainViewController.h"
#include "views/RCTabStyle.h"
#include "views/RCTabsControl.h"

#include "RCRouterTestFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

// Real key presses on an X server (run it inside tests/gui/with-desktop.sh): Tab reaches every control of
// the control tab, each shows a ring where the keyboard is, and Space or Return acts only on the focused
// control. Screenshots of the rings go to QUILLMERE_SCREENSHOT_DIR.
class TestKeyboardFocusDesktop : public QObject
{
    Q_OBJECT

private:
    // Counts the key releases the X server delivers to the application's windows.
    class KeyReleaseCounter : public QObject
    {
    public:
        int releases = 0;

    protected:
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::KeyRelease && event->spontaneous() && watched->isWindowType())
                ++releases;
            return false;
        }
    };
    KeyReleaseCounter m_keys;

    // Presses a key as the X server's keyboard does, to whichever window has the input focus, and returns once
    // the application has handled it (what the key starts on a timer is waited for by the caller).
    void press(const QString &key)
    {
        const int before = m_keys.releases;
        QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), key}), 0);
        QVERIFY2(QTest::qWaitFor([&] { return m_keys.releases > before; }, 20000), qPrintable(key));
    }

    // Pixels of the focus ring's colour inside the widget (or only inside `part` of it), as the X server shows
    // them.
    static int ringPixels(QWidget *widget, const QString &shot, QRect part = QRect())
    {
        const QString folder = qEnvironmentVariable("QUILLMERE_SCREENSHOT_DIR", QDir::tempPath());
        QDir().mkpath(folder);
        const QString scale = QString::number(widget->devicePixelRatioF());
        const QString path = QStringLiteral("%1/%2@%3x.png").arg(folder, shot, scale);
        if (QProcess::execute(QStringLiteral("import"),
                              {QStringLiteral("-window"), QString::number(widget->window()->winId()), path}) != 0)
            return -1;
        const QImage image(path);
        const qreal ratio = widget->devicePixelRatioF();
        if (part.isNull())
            part = widget->rect();
        const QRect area(widget->mapTo(widget->window(), part.topLeft()) * ratio, part.size() * ratio);
        const QColor ring = RCTabStyle::focusRingColor();
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (std::abs(pixel.red() - ring.red()) + std::abs(pixel.green() - ring.green()) +
                        std::abs(pixel.blue() - ring.blue()) <
                    60)
                    ++count;
            }
        }
        return count;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(RCTranslations::install() > 0);
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server: run inside tests/gui/with-desktop.sh");
        qApp->installEventFilter(&m_keys);
    }

    void tabReachesEveryControlAndOnlyTheFocusedOneActs()
    {
        QTemporaryDir dir;
        RCPreferences preferences(dir.filePath(QStringLiteral("Quillmere.conf")));
        RCRouterTestFixture f;
        auto router = f.makeRouter();
        router->start();
        QTRY_VERIFY(router->isActive());
        RCMainViewController view(preferences, &f.center);
        view.setUrlOpener([](const QUrl &) { return true; });
        view.setRepresentedObject(router.get());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&view));

        // The tabs control is reached with Tab, and the arrow keys choose the control tab.
        RCTabsControl *tabs = view.tabsControl();
        for (int i = 0; i < 4 && QApplication::focusWidget() != tabs; ++i)
            press(QStringLiteral("Tab"));
        QCOMPARE(QApplication::focusWidget(), tabs);
        press(QStringLiteral("End"));
        QCOMPARE(tabs->selectedSegment(), qint64(2));
        RCControlViewController *control = view.controlViewController();
        QTRY_COMPARE(view.currentController(), control);
        QTRY_COMPARE(view.contentContainerSize(), view.contentContainerSizeConstant());
        // Drawn once the window has repainted: the screenshot is taken again until it shows.
        QTRY_VERIFY2_WITH_TIMEOUT(ringPixels(tabs, QStringLiteral("focus-tabs")) > 20, "a ring around the selected tab",
                                  20000);

        // Space and Return on the tabs control send nothing to the router.
        press(QStringLiteral("space"));
        press(QStringLiteral("Return"));
        QCOMPARE(router->lifecycleStatus(), RCLifecycleStatus::Idle);

        press(QStringLiteral("Tab"));
        QCOMPARE(QApplication::focusWidget(), control->actionButton1());
        QTRY_VERIFY2_WITH_TIMEOUT(ringPixels(control->actionButton1(), QStringLiteral("focus-restart")) > 20,
                                  "a ring around the focused button", 20000);
        QCOMPARE(ringPixels(control->actionButton2(), QStringLiteral("focus-restart")), 0);
        press(QStringLiteral("Tab"));
        QCOMPARE(QApplication::focusWidget(), control->actionButton2());

        // Space on the shutdown button asks first, and the keyboard lands on the harmless answer.
        press(QStringLiteral("space"));
        QTRY_VERIFY(control->keepRunningButton()->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), control->keepRunningButton());
        QCOMPARE(router->lifecycleStatus(), RCLifecycleStatus::Idle);
        QTRY_VERIFY2_WITH_TIMEOUT(ringPixels(control->keepRunningButton(), QStringLiteral("focus-keep-running")) > 20,
                                  "a ring around the focused answer", 20000);
        QCOMPARE(ringPixels(control->confirmButton(), QStringLiteral("focus-keep-running")), 0);
        press(QStringLiteral("Return"));
        QTRY_VERIFY(control->actionButton2()->isVisible());
        QCOMPARE(router->lifecycleStatus(), RCLifecycleStatus::Idle);

        // Return on the focused restart button restarts, and only that.
        press(QStringLiteral("shift+Tab"));
        QCOMPARE(QApplication::focusWidget(), control->actionButton1());
        press(QStringLiteral("Return"));
        QTRY_COMPARE(router->lifecycleStatus(), RCLifecycleStatus::RestartingGracefully);
        router->terminate();
    }

    // The window opens with the keyboard on the tabs, its ring showing; Tab stops only at named, visible
    // controls (never at the window itself); the title's ring keeps clear of its text.
    void focusShowsOnOpeningAndStopsOnlyAtControls()
    {
        QTemporaryDir dir;
        RCPreferences preferences(dir.filePath(QStringLiteral("Quillmere.conf")));
        RCRouterTestFixture f;
        auto router = f.makeActiveRouter();
        RCMainWindowController controller(std::make_unique<RCAttachedWindow>(), preferences, &f.center);
        controller.setRepresentedObject(router.get());
        RCMainViewController *view = controller.mainViewController();
        view->setUrlOpener([](const QUrl &) { return true; });
        controller.showWindow();
        QWidget *window = view->window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QCOMPARE(QApplication::focusWidget(), view->tabsControl());
        QTRY_VERIFY2_WITH_TIMEOUT(ringPixels(view->tabsControl(), QStringLiteral("focus-on-opening")) > 20,
                                  "a ring around the selected tab as the window opens", 20000);

        QList<QWidget *> stops;
        for (int i = 0; i < 12; ++i) {
            press(QStringLiteral("Tab"));
            QWidget *focused = QApplication::focusWidget();
            QVERIFY(focused);
            if (focused == view->tabsControl())
                break;
            stops << focused;
        }
        QVERIFY2(stops.contains(view->headerTitleTextField()), "the title is reached with Tab");
        for (QWidget *stop : stops) {
            QVERIFY2(stop != window && stop->isVisible(), qPrintable(stop->objectName()));
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(stop);
            QVERIFY2(accessible && !accessible->text(QAccessible::Name).isEmpty(), qPrintable(stop->objectName()));
        }

        RCLinkTextField *title = view->headerTitleTextField();
        for (int i = 0; i < 12 && QApplication::focusWidget() != title; ++i)
            press(QStringLiteral("Tab"));
        QCOMPARE(QApplication::focusWidget(), title);
        QTRY_VERIFY2_WITH_TIMEOUT(ringPixels(title, QStringLiteral("focus-title")) > 20, "a ring around the title",
                                  20000);
        // The first letter's box has none of the ring's colour.
        const QRect contents = title->contentsRect();
        const QRect text(contents.topLeft(),
                         QSize(title->fontMetrics().horizontalAdvance(title->text().left(1)), contents.height()));
        QCOMPARE(ringPixels(title, QStringLiteral("focus-title"), text), 0);

        // The window takes no focus of its own, yet Escape on a control still asks it to close.
        QSignalSpy cancel(controller.window(), &RCAttachedWindow::cancelRequested);
        press(QStringLiteral("Escape"));
        QCOMPARE(cancel.count(), 1);
        router->terminate();
    }
};

QTEST_MAIN(TestKeyboardFocusDesktop)
#include "TestKeyboardFocusDesktop.moc"
