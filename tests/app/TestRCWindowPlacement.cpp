// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RCWindowPlacement.h"

#include <QTest>

// Table-driven checks of the pure geometry that puts a tray window or hint beside its icon. Qt
// Test runs each checking slot once per row of the slot with the same name plus _data, and QFETCH
// finds a column by its name and exact type, so the two must change together. The slots share no
// state, as every rectangle comes from the row or is a constant. The macro lets the direction enum
// travel through such a column.
Q_DECLARE_METATYPE(RCWindowPlacement::HintDirection)

// Windows opened from the tray lie next to the icon and wholly on screen, wherever the panel is.
class TestRCWindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    // No row names the panel's side to the code: it has to follow from where the anchor lies
    // relative to the available area.
    void attachedWindowOrigin_data()
    {
        QTest::addColumn<QRect>("anchor");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("origin");

        const QRect belowTopPanel(0, 24, 1440, 876);
        QTest::newRow("top panel: beneath the icon, below the panel")
            << QRect(500, 0, 24, 22) << QSize(300, 300) << belowTopPanel << QPoint(500, 24);
        // Right-aligned by clamping: 1440 - 300 = 1140, as starting at the icon's 1420 would run
        // off the screen.
        QTest::newRow("top panel, icon at the right: kept on screen")
            << QRect(1420, 0, 20, 22) << QSize(300, 300) << belowTopPanel << QPoint(1140, 24);
        const QRect aboveBottomPanel(0, 0, 1440, 870);
        // The icon's top would give 872 - 400 = 472, but the window must end at the area's lower
        // edge: 870 - 400 = 470.
        QTest::newRow("bottom panel: opens upwards")
            << QRect(1400, 872, 24, 28) << QSize(300, 400) << aboveBottomPanel << QPoint(1140, 470);
        const QRect besideLeftPanel(40, 0, 1400, 900);
        // Level with the icon would be y = 860; the height of 400 limits it to 900 - 400 = 500.
        QTest::newRow("left panel: opens beside")
            << QRect(4, 860, 32, 32) << QSize(300, 400) << besideLeftPanel << QPoint(40, 500);
        const QRect besideRightPanel(0, 0, 1400, 900);
        QTest::newRow("right panel: opens beside")
            << QRect(1404, 100, 32, 32) << QSize(300, 400) << besideRightPanel << QPoint(1100, 100);
        QTest::newRow("no panel, icon near the top")
            << QRect(600, 10, 1, 1) << QSize(300, 200) << QRect(0, 0, 1440, 900) << QPoint(600, 11);
        // Below the icon only 9 pixels remain, so the window ends at the icon's top: 890 - 200 =
        // 690.
        QTest::newRow("no panel, icon near the bottom")
            << QRect(600, 890, 1, 1) << QSize(300, 200) << QRect(0, 0, 1440, 900) << QPoint(600, 690);
        QTest::newRow("window larger than the screen: its top-left stays visible")
            << QRect(500, 0, 24, 22) << QSize(2000, 1200) << belowTopPanel << QPoint(0, 24);
    }

    void attachedWindowOrigin()
    {
        QFETCH(QRect, anchor);
        QFETCH(QSize, size);
        QFETCH(QRect, available);
        QFETCH(QPoint, origin);
        const QPoint placed = RCWindowPlacement::attachedWindowOrigin(anchor, size, available);
        QCOMPARE(placed, origin);
        // A window larger than the area, like the 2000 x 1200 row, cannot be contained, so only
        // its origin is checked.
        if (size.width() <= available.width() && size.height() <= available.height())
            QVERIFY(available.contains(QRect(placed, size)));
    }

    void anchorRect_data()
    {
        QTest::addColumn<QRect>("tray");
        QTest::addColumn<QPoint>("cursor");
        QTest::addColumn<QRect>("anchor");

        QTest::newRow("the tray's geometry") << QRect(1400, 0, 22, 22) << QPoint(5, 5) << QRect(1400, 0, 22, 22);
        QTest::newRow("no geometry: the pointer") << QRect() << QPoint(700, 10) << QRect(700, 10, 1, 1);
        // The last pixel column of a 1440 wide screen is 1439, so x = 1600 becomes 1439 and y =
        // -20 becomes 0.
        QTest::newRow("no geometry, pointer off screen: clamped")
            << QRect() << QPoint(1600, -20) << QRect(1439, 0, 1, 1);
        QTest::newRow("empty geometry counts as none")
            << QRect(10, 10, 0, 0) << QPoint(300, 899) << QRect(300, 899, 1, 1);
    }

    void anchorRect()
    {
        QFETCH(QRect, tray);
        QFETCH(QPoint, cursor);
        QFETCH(QRect, anchor);
        // The expected rectangles in the rows depend on this fixed 1440 x 900 screen.
        QCOMPARE(RCWindowPlacement::anchorRect(tray, cursor, QRect(0, 0, 1440, 900)), anchor);
    }

    void hintOrigin_data()
    {
        QTest::addColumn<QRect>("anchor");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("origin");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<RCWindowPlacement::HintDirection>("direction");
        using Direction = RCWindowPlacement::HintDirection;
        const QSize upright(40, 60);
        const QSize sideways(60, 40);

        // A 24 x 22 icon at the top: centred beneath it, one icon height below its lower edge.
        QTest::newRow("top panel") << QRect(1200, 0, 24, 22) << QRect(0, 22, 1440, 878) << QPoint(1192, 44) << upright
                                   << Direction::Up;
        // Mirrors the top panel: 878 - 22 (one icon height) - 60 (the hint) = 796.
        QTest::newRow("bottom panel: above the icon, pointing down")
            << QRect(1200, 878, 24, 22) << QRect(0, 0, 1440, 878) << QPoint(1192, 796) << upright << Direction::Down;
        // Centring gives 1420 + 10 - 20 = 1410; the hint's width of 40 limits it to 1400.
        QTest::newRow("top panel, icon in the corner: kept on screen")
            << QRect(1420, 0, 20, 22) << QRect(0, 22, 1440, 878) << QPoint(1400, 44) << upright << Direction::Up;
        // A side panel: beside the icon, pointing at it sideways, one icon width from it.
        QTest::newRow("left panel: right of the icon, pointing left")
            << QRect(0, 400, 26, 24) << QRect(26, 0, 1414, 900) << QPoint(52, 392) << sideways << Direction::Left;
        // 1414 - 26 (one icon width) - 60 = 1328, and centred vertically 400 + 12 - 20 = 392.
        QTest::newRow("right panel: left of the icon, pointing right")
            << QRect(1414, 400, 26, 24) << QRect(0, 0, 1414, 900) << QPoint(1328, 392) << sideways << Direction::Right;
        // The last icon of a side panel, at the screen's bottom: the hint stays on the screen.
        QTest::newRow("left panel, icon at the bottom: kept on screen")
            << QRect(0, 880, 26, 20) << QRect(26, 0, 1414, 900) << QPoint(52, 860) << sideways << Direction::Left;
    }

    void hintOrigin()
    {
        QFETCH(QRect, anchor);
        QFETCH(QRect, available);
        QFETCH(QPoint, origin);
        QFETCH(QSize, size);
        QFETCH(RCWindowPlacement::HintDirection, direction);
        QCOMPARE(RCWindowPlacement::hintDirection(anchor, available), direction);
        // Starting from Up, the Down, Left and Right rows pass only if hintOrigin() writes its
        // direction through the pointer.
        RCWindowPlacement::HintDirection told = RCWindowPlacement::HintDirection::Up;
        QCOMPARE(RCWindowPlacement::hintOrigin(anchor, size, available, &told), origin);
        QCOMPARE(told, direction);
    }
};

// Only rectangle arithmetic runs here, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestRCWindowPlacement)
#include "TestRCWindowPlacement.moc"
