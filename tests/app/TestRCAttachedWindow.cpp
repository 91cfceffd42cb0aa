// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RCArrowAnimation.h"
#include "app/RCArrowPanel.h"
#include "app/RCAttachedWindow.h"
#include "app/RCAttachedWindowController.h"
#include "app/RCWindowPlacement.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

Q_DECLARE_METATYPE(RCWindowPlacement::HintDirection)

#include <algorithm>

namespace {

QString toString(const QList<qreal> &opacities)
{
    QStringList texts;
    for (const qreal opacity : opacities)
        texts << QString::number(opacity);
    return texts.join(QLatin1Char(' '));
}

class RecordingController : public RCAttachedWindowController
{
public:
    using RCAttachedWindowController::RCAttachedWindowController;
    QStringList events;

protected:
    void windowWillClose() override { events << QStringLiteral("willClose"); }
};

} // namespace

// The attached window's showing, placement and fade-out, and the first-start hint's bobbing.
class TestRCAttachedWindow : public QObject
{
    Q_OBJECT

private slots:
    void dismissalReturnsAfterTheFadeAndRestoresOpacity()
    {
        auto window = std::make_unique<RCAttachedWindow>();
        RCAttachedWindow *raw = window.get();
        RecordingController controller(std::move(window));
        raw->contentContainerView()->setFixedSize(300, 200);
        controller.showWindowAtPoint(QPoint(100, 100));
        QVERIFY(raw->isVisible());

        controller.close();
        QVERIFY(raw->fadeAnimationCompleted());
        QVERIFY(!raw->isVisible());
        QCOMPARE(raw->windowOpacity(), 1.0);
        QCOMPARE(controller.events, QStringList{QStringLiteral("willClose")});

        // Closing a closed window does nothing; the next show is fully opaque at once.
        controller.close();
        QCOMPARE(controller.events.size(), 1);
        controller.showWindowAtPoint(QPoint(100, 100));
        QCOMPARE(raw->windowOpacity(), 1.0);
    }

    // Where opacity takes effect the window steps down through opacities in between, never back up, and is
    // clear before it leaves the screen.
    void theFadeStepsDownThroughOpacitiesInBetween()
    {
        auto window = std::make_unique<RCAttachedWindow>();
        RCAttachedWindow *raw = window.get();
        RCAttachedWindowController controller(std::move(window));
        raw->contentContainerView()->setFixedSize(300, 200);
        controller.showWindowAtPoint(QPoint(100, 100));
        QList<qreal> whileShown;
        connect(raw->windowHandle(), &QWindow::opacityChanged, raw, [raw, &whileShown](qreal opacity) {
            if (raw->isVisible())
                whileShown << opacity;
        });

        controller.close();
        QVERIFY(!raw->isVisible());
        QVERIFY2(!whileShown.isEmpty() && whileShown.last() == 0.0, qPrintable(toString(whileShown)));
        QVERIFY2(std::is_sorted(whileShown.rbegin(), whileShown.rend()), qPrintable(toString(whileShown)));
        const auto between = std::count_if(whileShown.cbegin(), whileShown.cend(),
                                           [](qreal opacity) { return opacity > 0.0 && opacity < 1.0; });
        QVERIFY2(between >= 2, qPrintable(toString(whileShown)));
        QCOMPARE(raw->windowOpacity(), 1.0);
    }

    // A showing that comes during the fade ends it: the window is opaque and no later step dims it again.
    void aShowingDuringTheFadeStaysOpaque()
    {
        auto window = std::make_unique<RCAttachedWindow>();
        RCAttachedWindow *raw = window.get();
        RCAttachedWindowController controller(std::move(window));
        raw->contentContainerView()->setFixedSize(300, 200);
        controller.showWindowAtPoint(QPoint(100, 100));
        QList<qreal> afterShowing;
        bool shown = false;
        bool asked = false;
        connect(raw->windowHandle(), &QWindow::opacityChanged, raw, [&](qreal opacity) {
            if (shown) {
                afterShowing << opacity;
            } else if (!asked && opacity < 1.0) {
                // Asked from the event loop, as a click asks, right after the fade's first step: posted events
                // come before the next step's timer, so the showing falls inside the fade however late the
                // machine lets the steps come.
                asked = true;
                QMetaObject::invokeMethod(
                    raw,
                    [&controller, &shown] {
                        controller.showWindowAtPoint(QPoint(100, 100));
                        shown = true;
                    },
                    Qt::QueuedConnection);
            }
        });

        controller.close();
        QVERIFY(shown);
        QVERIFY(raw->isVisible());
        QTest::qWait(static_cast<int>(2 * RCAttachedWindow::fadeDuration.count()));
        QCOMPARE(raw->windowOpacity(), 1.0);
        QVERIFY2(std::all_of(afterShowing.cbegin(), afterShowing.cend(), [](qreal opacity) { return opacity == 1.0; }),
                 qPrintable(toString(afterShowing)));
        controller.close();
    }

    void aFadeOfAHiddenWindowDoesNotWait()
    {
        RCAttachedWindow window;
        window.fadeOut();
        QVERIFY(window.fadeAnimationCompleted());
    }

    void theWindowTakesItsContentsSizeAndStaysOnScreen()
    {
        auto window = std::make_unique<RCAttachedWindow>();
        RCAttachedWindow *raw = window.get();
        RCAttachedWindowController controller(std::move(window));
        auto *content = new QWidget;
        (new QVBoxLayout(raw->contentContainerView()))->addWidget(content);
        raw->contentContainerView()->layout()->setContentsMargins(0, 0, 0, 0);
        content->setFixedSize(300, 200);
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        // An icon in the lower right corner, as on a bottom panel.
        const QRect anchor(available.right() - 10, available.bottom() - 10, 10, 10);
        controller.showWindowAtAnchor(anchor);
        QCOMPARE(raw->size(), QSize(300, 200));
        QVERIFY(available.contains(raw->geometry()));

        // It follows its content's size and stays placed at the icon.
        content->setFixedSize(300, 260);
        QTRY_COMPARE(raw->size(), QSize(300, 260));
        QTRY_VERIFY(available.contains(raw->geometry()));
        controller.close();
    }

    void escapeAndDeactivationAskToClose()
    {
        RCAttachedWindow window;
        QSignalSpy cancel(&window, &RCAttachedWindow::cancelRequested);
        QSignalSpy resign(&window, &RCAttachedWindow::didResignKey);
        window.show();
        QTest::keyClick(&window, Qt::Key_Escape);
        QCOMPARE(cancel.size(), 1);
        QEvent deactivate(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(&window, &deactivate);
        QCOMPARE(resign.size(), 1);
    }

    // Above a bottom panel's icon the hint bobs upwards, away from the icon, never over it.
    void aHintAboveTheIconBobsAwayFromIt()
    {
        RCArrowPanel panel;
        panel.setPointsUp(false);
        panel.move(600, 500);
        panel.makeKeyAndOrderFront();
        QVERIFY(panel.animation()->moveDirectionUp());
        QCOMPARE(panel.animation()->positionAtProgress(1), QPoint(600, 470));
        panel.orderOut();
        // Clear around the arrow, so that nothing but the arrow covers the desktop.
        const QImage image = panel.arrowImage();
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QVERIFY(qAlpha(image.pixel(image.width() / 2, image.height() / 2)) > 0);
    }

    // Beside a side panel's icon the arrow lies on its side, points at the icon and bobs sideways, into the
    // screen and back, so it never runs off the screen's bottom.
    void aHintBesideASidePanelPointsAndBobsSideways_data()
    {
        QTest::addColumn<RCWindowPlacement::HintDirection>("direction");
        QTest::addColumn<QPoint>("awayEnd");
        QTest::addColumn<int>("tipX"); // the panel's edge on the icon's side
        QTest::newRow("left panel") << RCWindowPlacement::HintDirection::Left << QPoint(630, 500) << 0;
        QTest::newRow("right panel") << RCWindowPlacement::HintDirection::Right << QPoint(570, 500) << 59;
    }

    void aHintBesideASidePanelPointsAndBobsSideways()
    {
        QFETCH(RCWindowPlacement::HintDirection, direction);
        QFETCH(QPoint, awayEnd);
        QFETCH(int, tipX);
        RCArrowPanel panel;
        panel.setDirection(direction);
        QCOMPARE(panel.size(), QSize(60, 40));
        panel.move(600, 500);
        panel.makeKeyAndOrderFront();
        QCOMPARE(panel.animation()->orientation(), Qt::Horizontal);
        QCOMPARE(panel.animation()->positionAtProgress(1), awayEnd);
        panel.orderOut();
        // The head, the arrow's widest part, lies on the icon's side: a column a third of the way in from that
        // side crosses more of the drawing than one a third of the way in from the other.
        const QImage image = panel.arrowImage();
        const auto drawnIn = [&image](int x) {
            int drawn = 0;
            for (int y = 0; y < image.height(); ++y)
                drawn += qAlpha(image.pixel(x, y)) > 0;
            return drawn;
        };
        const int third = image.width() / 3;
        const int headColumn = tipX == 0 ? third : image.width() - 1 - third;
        const int tailColumn = image.width() - 1 - headColumn;
        QVERIFY2(drawnIn(headColumn) > drawnIn(tailColumn) + 5,
                 qPrintable(QStringLiteral("%1 vs %2").arg(drawnIn(headColumn)).arg(drawnIn(tailColumn))));
    }

    void arrowMovesThirtyPixelsDownThenUp()
    {
        RCArrowPanel panel;
        panel.move(1192, 44);
        panel.makeKeyAndOrderFront();
        RCArrowAnimation *first = panel.animation();
        QVERIFY(first);
        QVERIFY(!first->moveDirectionUp());
        QCOMPARE(first->startPosition(), QPoint(1192, 44));
        QCOMPARE(first->positionAtProgress(0), QPoint(1192, 44));
        QCOMPARE(first->positionAtProgress(1), QPoint(1192, 74));

        // When the downward movement ends, the upward one starts where it ended.
        QTRY_VERIFY_WITH_TIMEOUT(panel.animation() && panel.animation() != first, 20000);
        RCArrowAnimation *second = panel.animation();
        QVERIFY(second->moveDirectionUp());
        QCOMPARE(second->startPosition(), QPoint(1192, 74));
        QCOMPARE(second->positionAtProgress(1), QPoint(1192, 44));

        // Ordering out stops where it is and starts nothing more.
        panel.orderOut();
        QVERIFY(!panel.animation());
        const QPoint stoppedAt = panel.pos();
        QTest::qWait(600);
        QCOMPARE(panel.pos(), stoppedAt);
        QVERIFY(!panel.animation());
    }
};

QTEST_MAIN(TestRCAttachedWindow)
#include "TestRCAttachedWindow.moc"
