// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/RCTabsControl.h"

#include "RCViewsTestSupport.h"

#include <QAccessible>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

// Checks the segmented tab bar at two levels. RCTabsControlCell is tested alone for geometry, hit
// testing, colours and drawing, since it only needs a frame or a painter. RCTabsControl is then
// driven by mouse, keyboard and accessibility calls, and the tests read the selection, the cell's
// highlighted segment and the number of action signals.
class TestRCTabsControl : public QObject
{
    Q_OBJECT

private slots:
    void segmentRectangles_data();
    void segmentRectangles();
    void hitTesting_data();
    void hitTesting();
    void barGeometryAndColours();
    void imageIsCentredOnWholePoints();
    void releaseSelectsThePressedSegmentWherever();
    void dragOutCancelsThePress();
    void pressOutsideEverySegmentDoesNothing();
    void pressedImageIsDarkened();
    void disabledLabelsAreLightGrey();
    void keyboardMovesTheSelection();
    void segmentsHaveAccessibleNames();

private:
    static std::unique_ptr<RCTabsControl> makeControl(int width = 300, int height = 56);
};

// At the default width the three segments are 100 wide each, so in the mouse tests x = 30 lies in
// segment 0, x = 150 in segment 1 and x = 250 in segment 2. Segment 0 starts out selected.
std::unique_ptr<RCTabsControl> TestRCTabsControl::makeControl(int width, int height)
{
    auto control = std::make_unique<RCTabsControl>(QRect(0, 0, width, height));
    control->setSegmentCount(3);
    control->setLabel(QStringLiteral("Network"), 0);
    control->setLabel(QStringLiteral("Peers"), 1);
    control->setLabel(QStringLiteral("Control"), 2);
    control->setSelectedSegment(0);
    return control;
}

void TestRCTabsControl::segmentRectangles_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QList<QRectF>>("expected");
    // 301 / 3 is rounded down to 100, and the last segment runs on to the end: 301 - 200 = 101.
    QTest::newRow("301 wide: last takes the rest")
        << 301.0 << qint64(3) << QList<QRectF>{{0, 0, 100, 40}, {100, 0, 100, 40}, {200, 0, 101, 40}};
    // Segments cover whole points only. The last one ends at 300, so it is 100 wide and the
    // remaining 0.5 belongs to no segment.
    QTest::newRow("300.5 wide: the half point is nobody's")
        << 300.5 << qint64(3) << QList<QRectF>{{0, 0, 100, 40}, {100, 0, 100, 40}, {200, 0, 100, 40}};
    QTest::newRow("one segment") << 300.0 << qint64(1) << QList<QRectF>{{0, 0, 300, 40}};
}

void TestRCTabsControl::segmentRectangles()
{
    QFETCH(double, width);
    QFETCH(qint64, count);
    QFETCH(QList<QRectF>, expected);
    RCTabsControlCell cell;
    cell.setSegmentCount(count);
    for (qint64 i = 0; i < count; ++i)
        QCOMPARE(cell.rectForSegment(i, QRectF(0, 0, width, 40)), expected.at(i));
}

void TestRCTabsControl::hitTesting_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<qint64>("segment");
    // The rows fix half-open rectangles: left and top edges belong to a segment, right and bottom
    // edges do not. So x = 100 falls in segment 1, and y = 40 in a frame 40 high hits nothing.
    QTest::newRow("left edge is inside") << 301.0 << qint64(3) << QPointF(0, 0) << qint64(0);
    QTest::newRow("boundary belongs to the right") << 301.0 << qint64(3) << QPointF(100, 20) << qint64(1);
    QTest::newRow("just left of the boundary") << 301.0 << qint64(3) << QPointF(99.9, 20) << qint64(0);
    QTest::newRow("last pixel of a wide last segment") << 301.0 << qint64(3) << QPointF(300.5, 20) << qint64(2);
    // The point is inside the frame but past 300, where the last segment ends, so the answer is
    // -1. This must agree with the rectangles in segmentRectangles_data.
    QTest::newRow("half point past the segments") << 300.5 << qint64(3) << QPointF(300.2, 20) << qint64(-1);
    QTest::newRow("bottom edge is outside") << 301.0 << qint64(3) << QPointF(50, 40) << qint64(-1);
    QTest::newRow("no segments") << 301.0 << qint64(0) << QPointF(50, 20) << qint64(-1);
    // A count below zero has to behave like zero: no segment is found.
    QTest::newRow("negative count") << 301.0 << qint64(-2) << QPointF(50, 20) << qint64(-1);
}

void TestRCTabsControl::hitTesting()
{
    QFETCH(double, width);
    QFETCH(qint64, count);
    QFETCH(QPointF, point);
    QFETCH(qint64, segment);
    RCTabsControlCell cell;
    cell.setSegmentCount(count);
    QCOMPARE(cell.segmentForPoint(point, QRectF(0, 0, width, 40)), segment);
}

void TestRCTabsControl::barGeometryAndColours()
{
    RCTabsControlCell cell;
    // Four segments, so that segment 3 exists and can still be shown to have no colours.
    cell.setSegmentCount(4);
    cell.setSelectedSegment(1);
    // The bar is inset by a tenth of the width on each side, 10 of 100, which leaves 80. It is 2
    // high and starts at 36, so 2 points stay free beneath it.
    QCOMPARE(cell.barRectForSegmentFrame(QRectF(0, 0, 100, 40)), QRectF(10, 36, 80, 2));

    const auto selected = cell.barColorsForSegment(1);
    QVERIFY(selected);
    QCOMPARE(selected->first, QColor(252, 15, 26));
    QCOMPARE(selected->second, QColor(255, 205, 56));
    // Segments other than the selected one keep their hue but fade to an alpha of 0.4 at both ends
    // of the gradient.
    for (const qint64 faded : {qint64(0), qint64(2)}) {
        const auto colours = cell.barColorsForSegment(faded);
        QVERIFY(colours);
        // In Qt 6 alphaF() returns a float and QCOMPARE wants the same type on both sides, hence
        // the f suffix.
        QCOMPARE(colours->first.alphaF(), 0.4f);
        QCOMPARE(colours->second.alphaF(), 0.4f);
    }
    // rgb() reports the colour as opaque, so this compares the hue without the 0.4 alpha.
    QCOMPARE(cell.barColorsForSegment(0)->first.rgb(), qRgb(43, 254, 166));
    QVERIFY(!cell.barColorsForSegment(3));

    // Drawn: the selected bar is opaque red at its left end, a faded one lets the backdrop through.
    QImage image(300, 40, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be filled before drawing. On black, a
    // translucent colour shows up as a darker one.
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        cell.setSegmentCount(3);
        cell.drawWithFrame(painter, QRectF(0, 0, 300, 40), QFont(), 1.0);
    }
    // Three segments over 300 put the selected one at 100 to 200 and its bar at 110 to 190, in
    // rows 36 and 37. The sample is taken just inside the left end, where the gradient is still
    // close to its first colour.
    const QColor selectedPixel = image.pixelColor(111, 37);
    QVERIFY2(selectedPixel.red() > 240 && selectedPixel.green() < 60, qPrintable(selectedPixel.name()));
    const QColor fadedPixel = image.pixelColor(11, 37);
    // The first bar starts with green 254; at 0.4 over black that gives about 102. The range
    // leaves room for the gradient and rounding.
    QVERIFY2(fadedPixel.green() > 80 && fadedPixel.green() < 120, qPrintable(fadedPixel.name()));
    QCOMPARE(image.pixelColor(5, 37), QColor(Qt::black)); // inset by a tenth of the segment
}

void TestRCTabsControl::imageIsCentredOnWholePoints()
{
    RCTabsControlCell cell;
    cell.setImageSize(QSizeF(17, 17));
    // Exact centring gives x = (100 - 17) / 2 = 41.5 and y = (40 - 17) / 2 = 11.5. Both round up,
    // to 42 and 12, which keeps the image on whole points.
    QCOMPARE(cell.imageRectForSegmentFrame(QRectF(0, 0, 100, 40)), QRectF(42, 12, 17, 17));
}

void TestRCTabsControl::releaseSelectsThePressedSegmentWherever()
{
    auto control = makeControl();
    QSignalSpy actions(control.get(), &RCTabsControl::action);
    sendMouse(control.get(), QEvent::MouseButtonPress, {250, 20}, Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(control->cell().highlightedSegmentIndex(), 2);
    // x = 30 lies over segment 0, yet the highlight stays on 2: while the pointer is inside the
    // control, the press belongs to the segment where it began.
    sendMouse(control.get(), QEvent::MouseMove, {30, 20}, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(control->cell().highlightedSegmentIndex(), 2);
    sendMouse(control.get(), QEvent::MouseButtonRelease, {30, 20}, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(control->selectedSegment(), 2);
    QCOMPARE(control->cell().highlightedSegmentIndex(), -1);
    QCOMPARE(actions.count(), 1);
    // The signal carries the control that sent it.
    QCOMPARE(actions.first().first().value<RCTabsControl *>(), control.get());

    // Pressing the selected segment again keeps it and still reports the action.
    sendMouse(control.get(), QEvent::MouseButtonPress, {250, 20}, Qt::LeftButton, Qt::LeftButton);
    sendMouse(control.get(), QEvent::MouseButtonRelease, {250, 20}, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(control->selectedSegment(), 2);
    QCOMPARE(actions.count(), 2);
}

void TestRCTabsControl::dragOutCancelsThePress()
{
    auto control = makeControl();
    QSignalSpy actions(control.get(), &RCTabsControl::action);
    sendMouse(control.get(), QEvent::MouseButtonPress, {150, 20}, Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(control->cell().highlightedSegmentIndex(), 1);
    // y = 90 is below the control, which is 56 high. Leaving it drops the highlight, and the
    // release that follows neither selects nor reports.
    sendMouse(control.get(), QEvent::MouseMove, {150, 90}, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(control->cell().highlightedSegmentIndex(), -1);
    sendMouse(control.get(), QEvent::MouseButtonRelease, {150, 90}, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(control->selectedSegment(), 0);
    QCOMPARE(actions.count(), 0);
}

void TestRCTabsControl::pressOutsideEverySegmentDoesNothing()
{
    auto control = makeControl();
    // With the segments gone, a point that would otherwise hit segment 1 hits none. The stored
    // selection stays 0 even though no segment has that index.
    control->setSegmentCount(0);
    QSignalSpy actions(control.get(), &RCTabsControl::action);
    sendMouse(control.get(), QEvent::MouseButtonPress, {150, 20}, Qt::LeftButton, Qt::LeftButton);
    sendMouse(control.get(), QEvent::MouseButtonRelease, {150, 20}, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(control->selectedSegment(), 0);
    QCOMPARE(control->cell().highlightedSegmentIndex(), -1);
    QCOMPARE(actions.count(), 0);
}

void TestRCTabsControl::pressedImageIsDarkened()
{
    QImage white(24, 24, QImage::Format_ARGB32_Premultiplied);
    white.fill(Qt::white);
    RCTabsControlCell cell;
    cell.setSegmentCount(1);
    cell.setImage(QIcon(QPixmap::fromImage(white)), 0);
    const auto render = [&cell] {
        QImage image(100, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter painter(&image);
        cell.drawSegmentImage(painter, 0, QRectF(0, 0, 100, 40), 1.0);
        // Ends the painting before the pixel is read. The sample at (50, 20) is the middle of the
        // frame, where the image is centred.
        painter.end();
        return image.pixelColor(50, 20);
    };
    QCOMPARE(render(), QColor(Qt::white));
    cell.setHighlightedSegmentIndex(0);
    // White darkened by a third, drawn at three quarters over black: about 0.67 * 0.75 of full white.
    const QColor pressed = render();
    // 255 * 2/3 = 170, and 170 * 3/4 = 127.5, so 128 is expected, with 4 either way for rounding.
    QVERIFY2(qAbs(pressed.red() - 128) <= 4, qPrintable(pressed.name()));
}

void TestRCTabsControl::disabledLabelsAreLightGrey()
{
    auto control = makeControl();
    QCOMPARE(control->cell().labelColor(), QColor(Qt::white));
    // The label colour is read from the cell, so the control's enabled state has to reach it, in
    // both directions.
    control->setEnabled(false);
    QCOMPARE(control->cell().labelColor(), QColor(Qt::lightGray));
    control->setEnabled(true);
    QCOMPARE(control->cell().labelColor(), QColor(Qt::white));
}

void TestRCTabsControl::keyboardMovesTheSelection()
{
    auto control = makeControl();
    QSignalSpy actions(control.get(), &RCTabsControl::action);
    QTest::keyClick(control.get(), Qt::Key_Right);
    QCOMPARE(control->selectedSegment(), 1);
    QTest::keyClick(control.get(), Qt::Key_Right);
    QTest::keyClick(control.get(), Qt::Key_Right); // already the last: no change, no action
    QCOMPARE(control->selectedSegment(), 2);
    // Three presses but two changes, so two actions. The keyboard reports only real moves, unlike
    // a mouse press on the selected segment.
    QCOMPARE(actions.count(), 2);
    QTest::keyClick(control.get(), Qt::Key_Left);
    QCOMPARE(control->selectedSegment(), 1);
    QTest::keyClick(control.get(), Qt::Key_Home);
    QCOMPARE(control->selectedSegment(), 0);
    QCOMPARE(actions.count(), 4);
}

void TestRCTabsControl::segmentsHaveAccessibleNames()
{
    auto control = makeControl();
    control->show();
    // Qt keeps and owns this interface, so it must not be deleted here.
    QAccessibleInterface *tabs = QAccessible::queryAccessibleInterface(control.get());
    QVERIFY(tabs);
    QCOMPARE(tabs->role(), QAccessible::PageTabList);
    // Each segment appears as a child of the control, with its label as the name and the page tab
    // role.
    QCOMPARE(tabs->childCount(), 3);
    QCOMPARE(tabs->child(1)->text(QAccessible::Name), QStringLiteral("Peers"));
    QCOMPARE(tabs->child(1)->role(), QAccessible::PageTab);
    QVERIFY(tabs->child(0)->state().selected);
    QVERIFY(!tabs->child(2)->state().selected);
    // Looking up a child by index and asking for its index must lead back to the same number.
    QCOMPARE(tabs->indexOfChild(tabs->child(2)), 2);

    QSignalSpy actions(control.get(), &RCTabsControl::action);
    // Pressing through accessibility has to act like a click: it selects the segment and reports
    // one action.
    tabs->child(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(control->selectedSegment(), 2);
    QCOMPARE(actions.count(), 1);
}

QTEST_MAIN(TestRCTabsControl)
#include "TestRCTabsControl.moc"
