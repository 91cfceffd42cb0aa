// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/RCLinkTextField.h"
#include "views/RCLinkTextFieldDelegate.h"
#include "views/RCNotificationView.h"
#include "views/RCViewController.h"

#include "RCViewsTestSupport.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace {

// Keeps the sender of each report in order, so a test can check how many presses came through and
// which field sent them.
class RecordingDelegate : public RCLinkTextFieldDelegate
{
public:
    void clickableTextFieldMouseDown(RCLinkTextField *textField) override { clicks << textField; }
    QList<RCLinkTextField *> clicks;
};

// Replaces the hooks with plain records. Start and stop share one list because their order
// matters; updates only need a count.
class HookCountingController : public RCViewController
{
public:
    void updateGUI() override { ++updates; }
    void startUpdatingGUI() override { hooks << QStringLiteral("start"); }
    void stopUpdatingGUI() override { hooks << QStringLiteral("stop"); }
    int updates = 0;
    QStringList hooks;
};

} // namespace

// Drives the banner, the link field and the view controller's hooks through setters, resizes and
// hand-made events, then reads back what the widgets show. Each test builds its own widgets, so no
// state passes between tests.
class TestRCSmallViews : public QObject
{
    Q_OBJECT

private slots:
    void bannerChoosesTheFieldTheMessageFits_data();
    void bannerChoosesTheFieldTheMessageFits();
    void bannerIconFollowsTheStyle_data();
    void bannerIconFollowsTheStyle();
    void plainSettersTouchNeitherIconNorFields();
    void bannerRefitsWhenItsWidthChanges();
    void linkReportsEachPrimaryPressOnce();
    void linkReportsEnterAndSpaceFromTheKeyboard();
    void linkUnderlinesWhileHovered();
    void viewControllerHooksFollowTheWindow();
};

void TestRCSmallViews::bannerChoosesTheFieldTheMessageFits_data()
{
    // The optional keeps "no message" apart from an empty text. Without a message the single-line
    // field is still the one expected to show.
    QTest::addColumn<std::optional<QString>>("message");
    QTest::addColumn<bool>("singleLine");
    QTest::newRow("absent") << std::optional<QString>() << true;
    QTest::newRow("short") << std::optional<QString>(QStringLiteral("Firewalled")) << true;
    QTest::newRow("wraps") << std::optional<QString>(QStringLiteral(
                                  "Can't connect to the router. Check that it is running and that its control "
                                  "API is on."))
                           << false;
}

void TestRCSmallViews::bannerChoosesTheFieldTheMessageFits()
{
    QFETCH(std::optional<QString>, message);
    QFETCH(bool, singleLine);
    QWidget window;
    // The window owns the banner and deletes it when the test ends.
    auto *banner = new RCNotificationView(&window);
    banner->setGeometry(0, 0, 300, 44);
    // A child's isVisible() is false until its window is shown, so without this both fields would
    // read as hidden and the choice could not be checked.
    window.show();
    banner->setMessage(message);

    QCOMPARE(banner->singleLineTextField()->isVisible(), singleLine);
    QCOMPARE(banner->multiLineTextField()->isVisible(), !singleLine);
    // Both fields hold the message, whichever shows.
    QCOMPARE(banner->singleLineTextField()->text(), message.value_or(QString()));
    QCOMPARE(banner->multiLineTextField()->text(), message.value_or(QString()));
    // With no message both fields read as an empty string, but message() must still return the
    // empty optional.
    QCOMPARE(banner->message(), message);
}

void TestRCSmallViews::bannerIconFollowsTheStyle_data()
{
    QTest::addColumn<RCBannerStyle>("style");
    QTest::addColumn<QString>("image");
    QTest::newRow("warning") << RCBannerStyle::Warning << QStringLiteral("NSCaution");
    QTest::newRow("information") << RCBannerStyle::Information << QStringLiteral("NSInfo");
}

void TestRCSmallViews::bannerIconFollowsTheStyle()
{
    QFETCH(RCBannerStyle, style);
    QFETCH(QString, image);
    RCNotificationView banner;
    // Start from the other icon.
    banner.setNotificationStyle(style == RCBannerStyle::Information ? RCBannerStyle::Warning
                                                                    : RCBannerStyle::Information);
    banner.setNotificationStyle(style);
    QCOMPARE(banner.notificationStyle(), style);
    QCOMPARE(banner.imageName(), image);
    // The name could be right while the view stays blank, so the pixmap itself is checked too.
    QVERIFY(!banner.imageView()->pixmap().isNull());
}

// Two pairs of setters differ here. setNotificationStyle and setMessage also update the icon and
// the fields, while setStyle and setStringValue only store the value. So the banner ends with the
// style Warning beside the icon NSInfo, and the string "second" beside a field that reads "first".
void TestRCSmallViews::plainSettersTouchNeitherIconNorFields()
{
    RCNotificationView banner;
    banner.setNotificationStyle(RCBannerStyle::Information);
    banner.setMessage(QStringLiteral("first"));
    banner.setStyle(RCBannerStyle::Warning);
    banner.setStringValue(QStringLiteral("second"));
    QCOMPARE(banner.style(), RCBannerStyle::Warning);
    QCOMPARE(banner.imageName(), QStringLiteral("NSInfo"));
    QCOMPARE(banner.stringValue(), std::optional<QString>(QStringLiteral("second")));
    QCOMPARE(banner.singleLineTextField()->text(), QStringLiteral("first"));
}

void TestRCSmallViews::bannerRefitsWhenItsWidthChanges()
{
    QWidget window;
    auto *banner = new RCNotificationView(&window);
    banner->setGeometry(0, 0, 600, 44);
    window.show();
    banner->setMessage(QStringLiteral("The router did not answer in time, and more words here."));
    QVERIFY(banner->singleLineTextField()->isVisible());
    // No new message is set. Shrinking from 600 to 200 must by itself move the same text from the
    // single-line field to the other.
    banner->setGeometry(0, 0, 200, 44);
    QVERIFY(banner->multiLineTextField()->isVisible());
    QVERIFY(!banner->singleLineTextField()->isVisible());
}

void TestRCSmallViews::linkReportsEachPrimaryPressOnce()
{
    RCLinkTextField field;
    field.setText(QStringLiteral("I2P Router"));
    RecordingDelegate delegate;
    field.setDelegate(&delegate);
    field.resize(120, 20);

    // The first button argument is the one that changed, the second the set held down afterwards,
    // so the release passes NoButton.
    sendMouse(&field, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
    sendMouse(&field, QEvent::MouseButtonRelease, {10, 10}, Qt::LeftButton, Qt::NoButton);
    // Checked after the release, so a whole click has to leave exactly one entry, and that entry
    // is this field.
    QCOMPARE(delegate.clicks, QList<RCLinkTextField *>{&field});
    sendMouse(&field, QEvent::MouseButtonPress, {10, 10}, Qt::RightButton, Qt::RightButton);
    QCOMPARE(delegate.clicks.size(), 1);
    // Clicking never selects text.
    QCOMPARE(field.textInteractionFlags(), Qt::NoTextInteraction);
    QVERIFY(!field.hasSelectedText());
    QCOMPARE(field.cursor().shape(), Qt::PointingHandCursor);
}

void TestRCSmallViews::linkReportsEnterAndSpaceFromTheKeyboard()
{
    RCLinkTextField field;
    field.setText(QStringLiteral("I2P Router"));
    RecordingDelegate delegate;
    field.setDelegate(&delegate);
    // Each activation is reported twice over, to the delegate and as a signal, and the two counts
    // must agree.
    QSignalSpy clicked(&field, &RCLinkTextField::clicked);
    QVERIFY(field.focusPolicy() & Qt::TabFocus);

    // Qt gives the main Return key and the keypad's Enter separate codes, so each needs its own
    // press.
    QTest::keyClick(&field, Qt::Key_Return);
    QTest::keyClick(&field, Qt::Key_Enter);
    QTest::keyClick(&field, Qt::Key_Space);
    QTest::keyClick(&field, Qt::Key_A);
    // Four keys were sent but only three count: the letter A must not activate the link.
    QCOMPARE(delegate.clicks.size(), 3);
    QCOMPARE(clicked.count(), 3);
}

void TestRCSmallViews::linkUnderlinesWhileHovered()
{
    RCLinkTextField field;
    field.setText(QStringLiteral("I2P Router"));
    // The enter and leave events are sent straight to the field, so the test depends neither on a
    // shown window nor on where the real pointer is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&field, &enter);
    QVERIFY(field.isHighlighted());
    QVERIFY(field.font().underline());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&field, &leave);
    QVERIFY(!field.isHighlighted());
    QVERIFY(!field.font().underline());

    // With no text there is nothing to underline, even when the highlight is set directly.
    RCLinkTextField empty;
    empty.setHighlighted(true);
    QVERIFY(!empty.font().underline());
}

void TestRCSmallViews::viewControllerHooksFollowTheWindow()
{
    QWidget parent;
    HookCountingController controller;
    // Setting the object refreshes the view once, even when that object is null.
    controller.setRepresentedObject(nullptr);
    QCOMPARE(controller.updates, 1);

    // Added while the window is closed: told to stop, not to start.
    controller.didMoveToParentViewController(&parent);
    // Showing the window adds no hook by itself. The same call as before now reports a start
    // because the parent is visible.
    parent.show();
    controller.didMoveToParentViewController(&parent);
    // A null parent means removal, which reports a stop although the window is still open.
    controller.didMoveToParentViewController(nullptr);
    QCOMPARE(controller.hooks, (QStringList{QStringLiteral("stop"), QStringLiteral("start"), QStringLiteral("stop")}));
}

QTEST_MAIN(TestRCSmallViews)
#include "TestRCSmallViews.moc"
