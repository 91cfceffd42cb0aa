// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RCLocalizedString.h"
#include "platform/RCTranslations.h"
#include "prefs/RCToolbar.h"

#include "RCPrefsTestFixture.h"

#include <QAccessible>
#include <QAction>
#include <QScreen>

namespace {

// A general pane that can hold the window's requests, as a pane with unapplied edits would.
class HoldingPane : public RCPrefsGeneralViewController
{
public:
    using RCPrefsGeneralViewController::RCPrefsGeneralViewController;

    // Records the request and answers from hold alone. The base version is not called, so its own
    // answer plays no part in tests that use this pane.
    bool tabWillClose(const QVariantMap &request) override
    {
        requests << request;
        return !hold;
    }
    // Counts first and then does the normal work, so the pane still behaves as usual when
    // selected.
    void didSelectTab() override
    {
        ++selections;
        RCPrefsGeneralViewController::didSelectTab();
    }

    bool hold = false;
    int selections = 0;
    QList<QVariantMap> requests;
};

// Puts a HoldingPane in place of the usual general pane by overriding the method that allocates
// it.
class HoldingWindow : public RCPreferencesWindowController
{
public:
    explicit HoldingWindow(RCPrefsTestFixture &f)
        : RCPreferencesWindowController(f.preferences, *f.manager, f.database, &f.credentials, &f.center)
        , m_fixture(f)
    {
    }
    // The cast relies on the general pane being the one made by allocGeneralPrefsController()
    // below.
    HoldingPane *pane() { return static_cast<HoldingPane *>(generalPrefsCtrl()); }

protected:
    // Reads m_fixture, which is set only after the base constructor has finished. The pane must
    // therefore be made later than that; a call from the base constructor would not reach this
    // override anyway.
    RCPrefsGeneralViewController *allocGeneralPrefsController() override
    {
        return new HoldingPane(m_fixture.preferences, *m_fixture.manager, m_fixture.database, &m_fixture.credentials,
                               &m_fixture.center, prefContainerView());
    }

private:
    // A reference, so the fixture must outlive the window. The tests declare the fixture first for
    // that reason.
    RCPrefsTestFixture &m_fixture;
};

// The requests are compared as whole maps, so keys and values must match exactly. Code 0 closes
// the window and has no parameter; code 1 selects the pane named in the parameter.
const QVariantMap closeRequest{{QStringLiteral("OperationCode"), 0}};
const QVariantMap selectGeneralRequest{{QStringLiteral("OperationCode"), 1},
                                       {QStringLiteral("OperationParam"), QStringLiteral("General")}};

} // namespace

// Each test builds its own fixture and window, so the counts and recorded requests of one don't
// reach the next. Most use HoldingWindow to see what the window asks of its pane, and clear the
// requests left by the first showing when only later ones matter.
class TestRCPreferencesWindowController : public QObject
{
    Q_OBJECT

private slots:
    // A failure here makes Qt Test skip the other tests.
    void initTestCase() { QVERIFY(RCTranslations::install() > 0); }

    void firstShowCentresAndShowsTheGeneralPane()
    {
        RCPrefsTestFixture f;
        // Set before the window exists, so the field can show it only by loading the stored value.
        f.preferences.setRouterHost(QStringLiteral("router.lan"));
        HoldingWindow window(f);
        QVERIFY(showAndActivate(window));
        QCOMPARE(window.toolbar()->selectedItemIdentifier(), QStringLiteral("General"));
        QVERIFY(window.toolbar()->items().first()->isChecked());
        HoldingPane *pane = window.pane();
        QVERIFY(pane->isVisible());
        QCOMPARE(pane->parentWidget(), window.prefContainerView());
        QCOMPARE(pane->hostTextField()->text(), QStringLiteral("router.lan"));
        // Opening the window must select the pane once, not once for the toolbar and again for the
        // window.
        QCOMPARE(pane->selections, 1);
        // No text field is being edited.
        QVERIFY(!qobject_cast<QLineEdit *>(QApplication::focusWidget()));
        const QRect available = window.screen()->availableGeometry();
        // Allows four pixels across both axes together. Being off by 2 and 1 gives 3 and passes; 3
        // and 2 gives 5 and fails.
        QVERIFY2((window.geometry().center() - available.center()).manhattanLength() <= 4,
                 qPrintable(QStringLiteral("window at %1,%2")
                                .arg(window.geometry().center().x())
                                .arg(window.geometry().center().y())));
        // The window fits the pane, which shows all of its controls.
        QVERIFY(window.prefContainerView()->height() >= pane->minimumSizeHint().height());
        // "[*]" is Qt's placeholder for the mark of a modified window, and windowTitle() returns
        // it as written.
        QCOMPARE(window.windowTitle(), QStringLiteral("Preferences[*]"));
    }

    // The pane's size is the window's least size: it grows with the pane (also when the pane changed while
    // the window was hidden), and the user may make it larger.
    void windowFollowsThePaneAndMayBeEnlarged()
    {
        RCPrefsTestFixture f;
        HoldingWindow window(f);
        QVERIFY(showAndActivate(window));
        HoldingPane *pane = window.pane();
        // Asks for the pane's preferred size on every call, so it stays right after the pane has
        // grown.
        const auto fits = [&window, pane] {
            return window.prefContainerView()->height() >= pane->preferredViewSize().height() &&
                   window.prefContainerView()->width() >= pane->preferredViewSize().width();
        };
        QTRY_VERIFY(fits());
        QVERIFY(window.maximumSize().height() > window.minimumSize().height());
        // The new size is polled below because the window system may apply it later.
        const QSize larger = window.size() + QSize(60, 40);
        window.resize(larger);
        QTRY_COMPARE(window.size(), larger);

        // A refusal shown while the window is closed: the window is laid out for it when it shows again.
        window.close();
        const int before = pane->preferredViewSize().height();
        // setText() doesn't end an edit, so the end is reported by hand. Port 0 is refused, and
        // the message shown for it makes the pane taller.
        pane->portTextField()->setText(QStringLiteral("0"));
        pane->controlTextDidEndEditing(pane->portTextField());
        QVERIFY(pane->preferredViewSize().height() > before);
        // Lets pending events run while the window is still hidden, which is the case under test.
        QCoreApplication::processEvents();
        QVERIFY(showAndActivate(window));
        QTRY_VERIFY(fits());
        // Taking the 40 away again gives the height before the enlargement. If that was 500,
        // larger is 540 and the least height must now be above 500.
        QVERIFY(window.minimumSize().height() > larger.height() - 40);
    }

    void secondShowKeepsPlaceAndPane()
    {
        RCPrefsTestFixture f;
        HoldingWindow window(f);
        QVERIFY(showAndActivate(window));
        QCOMPARE(window.pane()->requests, QList<QVariantMap>{selectGeneralRequest}); // the first selection asks too
        window.pane()->requests.clear();
        // Moves the window off centre, so that centring it again would be noticed. The position is
        // read back because the window system may not place it exactly there.
        window.move(QPoint(40, 30));
        const QPoint moved = window.pos();
        window.showWindow();
        QCOMPARE(window.pos(), moved);
        QCOMPARE(window.pane()->selections, 1);
        QVERIFY(window.pane()->requests.isEmpty());
    }

    void closingEndsTheHostEditingAndWritesIt()
    {
        RCPrefsTestFixture f;
        f.manager->startDefaultRouter();
        HoldingWindow window(f);
        QVERIFY(showAndActivate(window));
        // Drops the request made by the first selection, so the list compared below holds what
        // closing asked.
        window.pane()->requests.clear();
        const int didSet = f.didSet;
        // The text is typed but the edit is not finished; close() has to finish it before the
        // value can be written.
        typeInto(window.pane()->hostTextField(), QStringLiteral("10.0.0.2"));
        QVERIFY(window.close());
        QVERIFY(!window.isVisible());
        QCOMPARE(f.preferences.routerHost(), QStringLiteral("10.0.0.2"));
        // Exactly one more, so ending the edit and closing the window must not each cause a
        // change.
        QCOMPARE(f.didSet, didSet + 1);
        QCOMPARE(window.pane()->requests, QList<QVariantMap>{closeRequest});

        // Shown again: the same pane, still selected, without being asked to switch.
        window.showWindow();
        QCOMPARE(window.pane()->selections, 1);
        QCOMPARE(window.toolbar()->selectedItemIdentifier(), QStringLiteral("General"));
    }

    void aRefusedHostKeepsTheWindowOpen()
    {
        RCPrefsTestFixture f;
        HoldingWindow window(f);
        QVERIFY(showAndActivate(window));
        QLineEdit *host = window.pane()->hostTextField();
        typeInto(host, QStringLiteral("my router"));
        // The refusal comes from the host field and not from the pane's answer, since hold is
        // false here.
        QVERIFY(!window.close());
        QVERIFY(window.isVisible());
        // Asks whether anything is stored, as routerHost() gives a default when nothing is.
        QVERIFY(!f.preferences.hasStoredValue(RCPreferences::routerHostKey));
        QVERIFY(window.pane()->hostErrorLabel()->isVisible());
        QCOMPARE(host->text(), QStringLiteral("my router"));
        QVERIFY(host->hasFocus());

        // The corrected text replaces the refused one, and the same window then closes, so a
        // refusal leaves nothing behind that blocks it.
        typeInto(host, QStringLiteral("my-router"));
        QVERIFY(window.close());
        QCOMPARE(f.preferences.routerHost(), QStringLiteral("my-router"));
    }

    // The application's end takes the window down whatever its fields hold, and writes none of it.
    void droppingEditsAtTheEndWritesNothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("refused host") << QStringLiteral("my router");
        QTest::newRow("valid but unfinished host") << QStringLiteral("10.0.0.2");
    }

    // Covers a host that would be refused and one that would be accepted. The second matters
    // because ending its edit in the usual way would write it.
    void droppingEditsAtTheEndWritesNothing()
    {
        QFETCH(QString, typed);
        RCPrefsTestFixture f;
        const QString stored = f.preferences.routerHost();
        auto window = std::make_unique<HoldingWindow>(f);
        QVERIFY(showAndActivate(*window));
        QLineEdit *host = window->pane()->hostTextField();
        typeInto(host, typed);
        window->dropEditsAndClose();
        QVERIFY(!window->isVisible());
        QCOMPARE(host->text(), stored);
        QVERIFY(window->pane()->hostErrorLabel()->isHidden());
        // The window is destroyed before the last check, so a write made during destruction would
        // be caught too.
        window.reset();
        QVERIFY(!f.preferences.hasStoredValue(RCPreferences::routerHostKey));
    }

    void paneHoldsAndReleasesTheClose()
    {
        RCPrefsTestFixture f;
        HoldingWindow window(f);
        QVERIFY(showAndActivate(window));
        HoldingPane *pane = window.pane();
        pane->hold = true;
        QVERIFY(!window.close());
        QVERIFY(window.isVisible());
        // The held request is kept, so that a later answer can be matched against it.
        QCOMPARE(window.closingTabContextInfo(), closeRequest);

        window.responseTabWillClose(true, selectGeneralRequest); // not the kept request
        window.responseTabWillClose(false, closeRequest);        // not proceeding
        QVERIFY(window.isVisible());

        // Edits not applied are dropped when the window closes without asking.
        pane->setEdited(true);
        QVERIFY(window.isWindowModified());
        pane->hostTextField()->setText(QStringLiteral("half-typed"));
        // This answer matches the kept request and says to proceed, so the window closes although
        // hold is still true: the pane is not asked a second time.
        window.responseTabWillClose(true, closeRequest);
        QVERIFY(!window.isVisible());
        QVERIFY(!pane->isEdited());
        QVERIFY(!window.isWindowModified());
        // The half-typed text gives way to the default host, as nothing was stored.
        QCOMPARE(pane->hostTextField()->text(), QStringLiteral("127.0.0.1"));
        // Once answered, the request is forgotten, so the same answer can't act twice.
        QVERIFY(window.closingTabContextInfo().isEmpty());
    }

    void paneHoldsAndReleasesASwitch()
    {
        RCPrefsTestFixture f;
        HoldingWindow window(f);
        QVERIFY(showAndActivate(window));
        HoldingPane *pane = window.pane();
        pane->requests.clear();
        pane->hold = true;

        // A click on the item: the toolbar asks, and keeps its selection when refused.
        window.toolbar()->items().first()->trigger();
        QCOMPARE(window.closingTabContextInfo(), selectGeneralRequest);
        QCOMPARE(pane->selections, 1);
        QVERIFY(window.toolbar()->items().first()->isChecked());

        // Released before the answer, because a switch asks the pane again. With hold still true
        // it would be refused a second time.
        pane->hold = false;
        window.responseTabWillClose(true, selectGeneralRequest);
        QCOMPARE(pane->selections, 2); // asked again, then switched
        // One request from the click and one from the repeated switch. Closing differs in this, as
        // it goes ahead without asking again.
        QCOMPARE(pane->requests.size(), 2);
        QVERIFY(window.isVisible());
    }

    void tagsIdentifiersAndOperations()
    {
        RCPrefsTestFixture f;
        HoldingWindow window(f);
        // There is a pane for tag 0 and none for tag 1, which gives null. An unknown identifier,
        // by contrast, falls back to the general pane.
        QVERIFY(!window.prefsControllerWithTag(1));
        QCOMPARE(window.prefsControllerWithTag(0), window.pane());
        QCOMPARE(window.controllerForItemWithIdentifier(QStringLiteral("NoSuchItem")), window.pane());
        QCOMPARE(window.currentSelectedController(), window.pane()); // no selection yet
        QVERIFY(showAndActivate(window));
        // A code with no operation behind it must change nothing: the window stays open and the
        // pane is not selected again. Code 0 below closes it.
        window.performOperationWithCode(2, QVariant());
        QVERIFY(window.isVisible());
        QCOMPARE(window.pane()->selections, 1);
        window.performOperationWithCode(0, QVariant());
        QVERIFY(!window.isVisible());
    }

    // Escape is Cancel: the text being typed is dropped, the window closes, the stored value stays. Each
    // opening starts the keyboard on the first switch, with its focus shown, and a screen reader names the
    // fields by their labels.
    void escapeCancelsAndOpeningShowsWhereTheKeyboardIs()
    {
        RCPrefsTestFixture f;
        f.preferences.setRouterHost(QStringLiteral("router.lan"));
        // Uses the plain window, so the real pane answers the close request instead of
        // HoldingPane.
        RCPreferencesWindowController window(f.preferences, *f.manager, f.database, &f.credentials, &f.center);
        QVERIFY(showAndActivate(window));
        RCPrefsGeneralViewController *pane = window.generalPrefsCtrl();
        // Checked first, because with no first responder and no focus the comparison below would
        // match null with null.
        QVERIFY(pane->initialFirstResponder());
        QCOMPARE(QApplication::focusWidget(), pane->initialFirstResponder());
        // Qt's styles look at this attribute to decide whether to draw the focus frame.
        QVERIFY(window.testAttribute(Qt::WA_KeyboardFocusChange));
        // Pairs each field with the translation key of its label, whose text must be the field's
        // accessible name.
        const std::pair<QWidget *, const char *> fields[] = {{pane->hostTextField(), "PrefsHostTitle"},
                                                             {pane->portTextField(), "PrefsPortTitle"},
                                                             {pane->passwordTextField(), "PrefsPasswordTitle"}};
        for (const auto &[field, label] : fields)
            QCOMPARE(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Name), RCLocalizedString(label));

        // Differs from the stored host, so the checks below can tell dropped text from written
        // text.
        typeInto(pane->hostTextField(), QStringLiteral("other.lan"));
        QTest::keyClick(pane->hostTextField(), Qt::Key_Escape);
        QTRY_VERIFY(!window.isVisible());
        QCOMPARE(f.preferences.routerHost(), QStringLiteral("router.lan"));
        QCOMPARE(pane->hostTextField()->text(), QStringLiteral("router.lan"));

        QVERIFY(showAndActivate(window));
        // The keyboard was in the host field when the window closed, so the second opening has to
        // move it back to the start.
        QCOMPARE(QApplication::focusWidget(), pane->initialFirstResponder());
    }
};

QTEST_MAIN(TestRCPreferencesWindowController)
#include "TestRCPreferencesWindowController.moc"
