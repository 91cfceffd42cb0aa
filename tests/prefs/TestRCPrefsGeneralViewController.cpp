// SPDX-License-Identifier: GPL-3.0-or-later
#include "api/RCJsonRpcClient.h"
#include "platform/RCCredentialStore.h"
#include "platform/RCLocalizedString.h"
#include "platform/RCTranslations.h"
#include "prefs/RCToolbar.h"
#include "session/RCRouter.h"
#include "session/RCRouterPoller.h"
#include "settings/RCRouterHostInput.h"

#include "RCJsonRpcTestServer.h"
#include "RCPrefsTestFixture.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>

using Script = RCScriptedTransport::Script;

namespace {

// The credential tests look up f.credentials under this service and account. Both must match the
// names the pane stores under, or password() would find nothing and the comparison with the typed
// password would run into its timeout.
const QString service = QStringLiteral("org.quillmere.Quillmere");
const QString passwordAccount = QStringLiteral("RouterPassword");

// Builds a preferences window on top of a fixture's objects. The window is handed pointers to the
// fixture's members, so a test declares the fixture first: locals are destroyed in reverse order,
// and the window is then gone before what it points to.
struct Window
{
    explicit Window(RCPrefsTestFixture &f)
        : window(f.preferences, *f.manager, f.database, &f.credentials, &f.center)
    {
    }
    RCPrefsGeneralViewController *pane() { return window.generalPrefsCtrl(); }
    RCPreferencesWindowController window;
};

// A click on the box or circle of a check box or radio button, which is all a click there may hit.
void clickIndicator(QAbstractButton *button)
{
    // Without a position QTest clicks the middle of the widget, which can lie beside the label of
    // a stretched button. The point is 6 pixels from the left edge, where a left-to-right layout
    // draws the indicator, at half the height: (6, 10) for a button 20 pixels high.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Passwords the router was sent, in order.
QStringList sentPasswords(const RCScriptedTransport &network)
{
    // Goes through the requests recorded since the last clearRequests() and keeps the Authenticate
    // ones. One without a Password parameter would add an empty string, so the size of the list is
    // also the number of authentications.
    QStringList passwords;
    for (const auto &request : network.requests()) {
        if (request.rpcMethod() == QLatin1String("Authenticate"))
            passwords << request.params().value(QLatin1String("Password")).toString();
    }
    return passwords;
}

} // namespace

// Drives the General pane with key presses and mouse clicks in a shown preferences window, then
// checks what reached the preferences, the router session, the keyring and the database. A test
// that needs a session starts it through f.manager before building the window, then acts on a
// control and compares the pane with the fixture. The slots share no state, since each builds the
// objects it needs. A slot ending in _data supplies the rows that its namesake reads with QFETCH.
// Changes made at once are compared directly; those that need the event loop are polled with the
// QTRY macros.
class TestRCPrefsGeneralViewController : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other slots and runs none of them if it fails, so no
    // message is compared while the translations are absent.
    void initTestCase() { QVERIFY(RCTranslations::install() > 0); }

    // f.didSet counts the sessions the manager sets, so exactly one more is expected for one typed
    // port. The pane has to move on to the new session, which is why router() is compared with
    // activeRouter() both before and after the change.
    void newPortStartsOneSessionAndTheIndicatorFollowsIt()
    {
        RCPrefsTestFixture f;
        f.manager->startDefaultRouter();
        QTRY_VERIFY(f.manager->activeRouter()->isActive());
        Window w(f);
        QVERIFY(showAndActivate(w.window));
        QCOMPARE(w.pane()->connectionStatusImageName(), QStringLiteral("StatusGreen"));
        QCOMPARE(w.pane()->router(), f.manager->activeRouter());

        // The next authentication takes a while, so the yellow phase can be seen.
        f.network.setHandler([&f](const auto &request) {
            // The default handler still builds the answer, so the content stays the same and just
            // the timing of Authenticate changes. Other methods are answered without the delay.
            const Script script = f.defaultHandler(request);
            return request.rpcMethod() == QLatin1String("Authenticate") ? script.after(300) : script;
        });
        // Connected before the port is typed, because the yellow update can be emitted while the
        // Tab key press is still being handled.
        QSignalSpy updates(w.pane(), &RCPrefsGeneralViewController::connectionStatusUpdated);
        const int didSet = f.didSet;
        QLineEdit *port = w.pane()->portTextField();
        typeInto(port, QStringLiteral("7651"));
        QTest::keyClick(port, Qt::Key_Tab);
        // An accepted port lets the focus go; the user is not held in the field.
        QVERIFY(!port->hasFocus());
        // Compared without waiting: the stored port, the new session and its yellow status must be
        // in place when the key press returns. The delayed Authenticate answer keeps the status
        // from turning green before it is looked at.
        QCOMPARE(f.preferences.routerPort(), quint64(7651));
        QCOMPARE(f.didSet, didSet + 1);
        QCOMPARE(f.manager->activeRouter()->connectionSettings().port(), quint64(7651));
        QCOMPARE(w.pane()->router(), f.manager->activeRouter());
        QCOMPARE(w.pane()->connectionStatusImageName(), QStringLiteral("StatusYellow"));
        // Polling runs the event loop, which delivers the delayed answer and completes the
        // session.
        QTRY_COMPARE(w.pane()->connectionStatusImageName(), QStringLiteral("StatusGreen"));
        // Yellow first, green at the end (the session leaves Authenticating just before it is Active).
        QCOMPARE(updates.first().at(0).toString(), QStringLiteral("StatusYellow"));
        QCOMPARE(updates.last().at(0).toString(), QStringLiteral("StatusGreen"));
        QVERIFY(!w.pane()->connectionStatusImageView()->pixmap().isNull());
    }

    // Return and then Tab give the pane two occasions to commit a text that was not edited.
    // Neither may write it: hasStoredValue() tells a default from a stored value, and storing the
    // default host would turn the one into the other and could start a needless session.
    void unchangedHostStoresNothing()
    {
        RCPrefsTestFixture f;
        f.manager->startDefaultRouter();
        Window w(f);
        QVERIFY(showAndActivate(w.window));
        const int didSet = f.didSet;
        QLineEdit *host = w.pane()->hostTextField();
        host->setFocus();
        QTest::keyClick(host, Qt::Key_Return);
        QTest::keyClick(host, Qt::Key_Tab);
        QVERIFY(!f.preferences.hasStoredValue(RCPreferences::routerHostKey));
        QCOMPARE(f.didSet, didSet);
    }

    void refusedInputIsNotStored_data()
    {
        // Selects the field the row is typed into: true for the host, false for the port. The same
        // flag selects the error label that has to appear.
        QTest::addColumn<bool>("hostField");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("errorKey");
        const QString hostEmpty = QStringLiteral("PrefsErrorHostEmpty");
        const QString hostInvalid = QStringLiteral("PrefsErrorHostInvalid");
        const QString portRange = QStringLiteral("PrefsErrorPortRange");
        QTest::newRow("empty host") << true << QString() << hostEmpty;
        // Three spaces count as an empty host, not as a host with bad characters. A real host is
        // not trimmed, though: the trailing space two rows below is refused as invalid.
        QTest::newRow("blank host") << true << QStringLiteral("   ") << hostEmpty;
        QTest::newRow("space inside") << true << QStringLiteral("my router") << hostInvalid;
        QTest::newRow("trailing space") << true << QStringLiteral("127.0.0.1 ") << hostInvalid;
        QTest::newRow("slash") << true << QStringLiteral("evil.example/x") << hostInvalid;
        QTest::newRow("at") << true << QStringLiteral("user@127.0.0.1") << hostInvalid;
        QTest::newRow("question mark") << true << QStringLiteral("host?x=1") << hostInvalid;
        QTest::newRow("hash") << true << QStringLiteral("host#frag") << hostInvalid;
        QTest::newRow("host with its port")
            << true << QStringLiteral("router.lan:7650") << QStringLiteral("PrefsErrorHostHasPort");
        // The port rows fail on the number read from them, not on their characters. Text without
        // digits reads as 0, "-1" becomes the largest 64-bit value and "99999999999" stops at
        // 2147483647, so they all fall outside 1 to 65535 and share one message.
        QTest::newRow("port zero") << false << QStringLiteral("0") << portRange;
        QTest::newRow("port without digits") << false << QStringLiteral("abc") << portRange;
        QTest::newRow("negative port") << false << QStringLiteral("-1") << portRange;
        QTest::newRow("port too large") << false << QStringLiteral("65536") << portRange;
        QTest::newRow("port beyond 32 bits") << false << QStringLiteral("99999999999") << portRange;
    }

    void refusedInputIsNotStored()
    {
        QFETCH(bool, hostField);
        QFETCH(QString, text);
        QFETCH(QString, errorKey);
        RCPrefsTestFixture f;
        f.manager->startDefaultRouter();
        Window w(f);
        QVERIFY(showAndActivate(w.window));
        const int didSet = f.didSet;
        // Field and label are chosen together, so an error shown beside the wrong field fails the
        // test.
        QLineEdit *field = hostField ? w.pane()->hostTextField() : w.pane()->portTextField();
        QLabel *error = hostField ? w.pane()->hostErrorLabel() : w.pane()->portErrorLabel();
        typeInto(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        // Both keys are checked whichever field was used, since a refused host must not cause the
        // port to be written, nor the other way round.
        QVERIFY(!f.preferences.hasStoredValue(RCPreferences::routerHostKey));
        QVERIFY(!f.preferences.hasStoredValue(RCPreferences::routerPortKey));
        QCOMPARE(f.didSet, didSet);
        QVERIFY(error->isVisible());
        QCOMPARE(error->text(), RCLocalizedString(errorKey.toUtf8().constData()));
        QVERIFY(error->text() != errorKey); // the table has a text for it
        // The refused text stays in the field, spaces included, so the user can correct it instead
        // of typing it again.
        QCOMPARE(field->text(), text);

        // Fixed: stored, and the message goes away.
        typeInto(field, hostField ? QStringLiteral("router.lan") : QStringLiteral("7700"));
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(!error->isVisible());
        // The count is still measured from before the refused attempt. Plus one therefore means
        // that the refusal started no session and the corrected value started one.
        QCOMPARE(f.didSet, didSet + 1);
    }

    // What is stored for a typed host, or the message that says why nothing is.
    void hostMessages_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored"); // empty: refused
        QTest::addColumn<QString>("errorKey");

        const QString hasPort = QStringLiteral("PrefsErrorHostHasPort");
        const QString tooLong = QStringLiteral("PrefsErrorHostTooLong");
        // 63 characters is the DNS limit for one label. The rows below use this string both as the
        // longest label that passes and, with one more letter, as the shortest that does not.
        const QString label63 = QString(63, QLatin1Char('a'));
        // 3 labels of 63 and one of 61, with their dots: 253 characters.
        const QString name253 =
            QStringList{label63, label63, label63, QString(61, QLatin1Char('b'))}.join(QLatin1Char('.'));
        QTest::newRow("IPv4 with port") << QStringLiteral("127.0.0.1:7650") << QString() << hasPort;
        QTest::newRow("name with port") << QStringLiteral("router.lan:7657") << QString() << hasPort;
        // The closing bracket ends the address, so what follows its colon is a port. The brackets
        // alone are fine: "[::1]" is stored as typed, two rows below.
        QTest::newRow("bracketed IPv6 with port") << QStringLiteral("[::1]:7650") << QString() << hasPort;
        // The last colon is followed by digits here too, but the text must not be split into a
        // host "fd00:" and a port 10. More than one colon without brackets makes it an address.
        QTest::newRow("IPv6 is no port") << QStringLiteral("fd00::10") << QStringLiteral("fd00::10") << QString();
        QTest::newRow("bracketed IPv6") << QStringLiteral("[::1]") << QStringLiteral("[::1]") << QString();
        // A colon with nothing after it names no port, so the general message is expected instead
        // of the one that speaks of a port.
        QTest::newRow("colon without port")
            << QStringLiteral("router.lan:") << QString() << QStringLiteral("PrefsErrorHostInvalid");
        QTest::newRow("253 characters") << name253 << name253 << QString();
        // The final dot stands for the DNS root and is not counted against the limit. This text
        // has 254 characters and passes, and the dot is kept in what is stored.
        QTest::newRow("253 and the root dot") << name253 + QLatin1Char('.') << name253 + QLatin1Char('.') << QString();
        // The added letter makes the last label 62 long, which is still within 63. Only the total
        // of 254 is over the limit, so this row tests the length of the name separately from the
        // length of a label.
        QTest::newRow("254 characters") << name253 + QLatin1Char('c') << QString() << tooLong;
        QTest::newRow("label of 63") << label63 + QStringLiteral(".lan") << label63 + QStringLiteral(".lan")
                                     << QString();
        // 63 letters and one more give a label of 64, while the whole name is just 68 characters
        // long. The refusal can therefore only come from the label.
        QTest::newRow("label of 64") << label63 + QStringLiteral("a.lan") << QString() << tooLong;
        QTest::newRow("non-ASCII name goes out in IDNA form")
            << QStringLiteral("bücher.example") << QStringLiteral("xn--bcher-kva.example") << QString();
        // Each label is converted separately and the dot between them is kept, so both parts of
        // the stored name carry the xn-- prefix.
        QTest::newRow("non-ASCII in every label")
            << QStringLiteral("例え.テスト") << QStringLiteral("xn--r8jz45g.xn--zckzah") << QString();
        // The limits hold for the form that is sent: 59 letters would become a label of 65, which has no
        // IDNA form at all.
        QTest::newRow("non-ASCII label too long once encoded") << QString(59, QChar(0xfc)) + QStringLiteral(".lan")
                                                               << QString() << QStringLiteral("PrefsErrorHostNotAscii");
    }

    // Needs no window, since both calls are static. Each row fills either the stored host or the
    // error key and leaves the other empty, so the pair of checks shows that a host is refused
    // exactly when there is a message for it.
    void hostMessages()
    {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        QFETCH(QString, errorKey);
        // A refused text gives an empty host. QString compares null and empty as equal, so the
        // rows can use QString() for it.
        const RCRouterHostInput::Result checked = RCRouterHostInput::check(text);
        QCOMPARE(checked.host, stored);
        const std::optional<QString> message = RCPrefsGeneralViewController::hostInputError(text);
        QCOMPARE(message.has_value(), !errorKey.isEmpty());
        if (message) {
            QCOMPARE(*message, RCLocalizedString(errorKey.toUtf8().constData()));
            QVERIFY(*message != errorKey); // the table has a text for it
        }
    }

    void nonAsciiHostIsStoredInItsAsciiForm()
    {
        RCPrefsTestFixture f;
        Window w(f);
        QVERIFY(showAndActivate(w.window));
        QLineEdit *host = w.pane()->hostTextField();
        // Typed through an input method: key events carry no such letters.
        host->setFocus();
        // setText() emits textChanged but not textEdited, and it resets the modified flag. A
        // commit that relied on either of those would miss this host, so the new text itself has
        // to be enough.
        host->setText(QStringLiteral("bücher.example"));
        QTest::keyClick(host, Qt::Key_Return);
        QCOMPARE(f.preferences.routerHost(), QStringLiteral("xn--bcher-kva.example"));
        // The field is rewritten to the stored form as well, so the user sees the name that will
        // be sent.
        QCOMPARE(host->text(), QStringLiteral("xn--bcher-kva.example"));
        QVERIFY(w.pane()->hostErrorLabel()->isHidden());
    }

    // Each endpoint form's default port follows the choice; a port of the user's own stays.
    void endpointChoiceMovesOnlyTheDefaultPort_data()
    {
        QTest::addColumn<bool>("startHttp");
        QTest::addColumn<quint64>("startPort");
        QTest::addColumn<quint64>("port");
        // The default port is 7650 for HTTPS and 7657 for the built-in HTTP endpoint. A port equal
        // to the default of the form being left is moved to the other default, so 7650 becomes
        // 7657 here, while 7700 in the next row belongs to the user and stays.
        QTest::newRow("HTTP chosen at the HTTPS default") << false << quint64(7650) << quint64(7657);
        QTest::newRow("HTTP chosen at a port of the user's") << false << quint64(7700) << quint64(7700);
        QTest::newRow("HTTPS chosen at the built-in port") << true << quint64(7657) << quint64(7650);
        // 7651 lies next to the defaults but equals neither, so it must be kept. Only an exact
        // match counts as a default.
        QTest::newRow("HTTPS chosen at a port of the user's") << true << quint64(7651) << quint64(7651);
    }

    void endpointChoiceMovesOnlyTheDefaultPort()
    {
        QFETCH(bool, startHttp);
        QFETCH(quint64, startPort);
        QFETCH(quint64, port);
        RCPrefsTestFixture f;
        // Written to the preferences before the window is built, so the pane loads this pair of
        // port and form as its starting point and the key press below is the one change it has to
        // handle.
        f.preferences.setRouterPort(startPort);
        if (startHttp)
            f.preferences.setRouterEndpointForm(RCRouterEndpointForm::HttpJsonRpc);
        Window w(f);
        QVERIFY(showAndActivate(w.window));
        QComboBox *form = w.pane()->endpointFormPopUp();
        form->setFocus(Qt::MouseFocusReason);
        // HTTPS stands above HTTP in the list, so Down selects HTTP and Up selects HTTPS. An arrow
        // key changes the choice of a closed combo box at once, without the list being opened.
        QTest::keyClick(form, startHttp ? Qt::Key_Up : Qt::Key_Down);
        QCOMPARE(f.preferences.routerEndpointForm(),
                 startHttp ? RCRouterEndpointForm::Https : RCRouterEndpointForm::HttpJsonRpc);
        QCOMPARE(f.preferences.routerPort(), port);
        // The port field has to show the moved port too. Were it left with the old number, a later
        // commit of that field could write the old port back.
        QCOMPARE(w.pane()->portTextField()->text(), QString::number(port));
    }

    void portTextIsReadAsANumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint64>("port");
        // Reading stops at the first character that cannot belong to the number, so "7652abc"
        // gives 7652. Leading spaces and a plus sign are accepted as well, and text that does not
        // begin with a number gives 0.
        QTest::newRow("trailing letters") << QStringLiteral("7652abc") << quint64(7652);
        QTest::newRow("leading spaces") << QStringLiteral("  7653") << quint64(7653);
        QTest::newRow("plus sign") << QStringLiteral("+7654") << quint64(7654);
        QTest::newRow("no digits") << QStringLiteral("x1") << quint64(0);
        // The text is read as a signed number and then widened to an unsigned 64-bit one, so -1
        // turns into a value with all bits set. That is far above 65535, and the range check
        // refuses it without a separate test for negative numbers.
        QTest::newRow("negative widens") << QStringLiteral("-1") << ~quint64(0);
        // The number is held to the range of a signed 32-bit integer instead of wrapping around,
        // so an overlong entry cannot end up as a valid port. The limit below zero is -2147483648,
        // which widens to 0xFFFFFFFF80000000.
        QTest::newRow("saturates") << QStringLiteral("99999999999") << quint64(2147483647);
        QTest::newRow("saturates below") << QStringLiteral("-99999999999") << quint64(0xFFFFFFFF80000000ULL);
    }

    void portTextIsReadAsANumber()
    {
        QFETCH(QString, text);
        QFETCH(quint64, port);
        QCOMPARE(RCPrefsGeneralViewController::portFromText(text), port);
        // Values outside the valid range end here, with the parsing checked. The pane refuses to
        // store them, which refusedInputIsNotStored covers.
        if (port < 1 || port > 65535)
            return;
        RCPrefsTestFixture f;
        Window w(f);
        QVERIFY(showAndActivate(w.window));
        typeInto(w.pane()->portTextField(), text);
        QTest::keyClick(w.pane()->portTextField(), Qt::Key_Return);
        QCOMPARE(f.preferences.routerPort(), port);
        // What is stored is the number, not the text, and the field is rewritten to match: "+7654"
        // and "7652abc" are shown as 7654 and 7652.
        QCOMPARE(w.pane()->portTextField()->text(), QString::number(port));
    }

    void endpointFormIsChosenAndRefusedForAnotherComputer()
    {
        RCPrefsTestFixture f;
        f.manager->startDefaultRouter();
        // The session is active before anything is changed, so the requests of its own start are
        // already recorded and clearRequests() below can discard them.
        QTRY_VERIFY(f.manager->activeRouter()->isActive());
        Window w(f);
        QVERIFY(showAndActivate(w.window));
        QComboBox *form = w.pane()->endpointFormPopUp();
        QCOMPARE(form->currentText(), QStringLiteral("HTTPS (I2PControl)"));
        QVERIFY(w.pane()->endpointErrorLabel()->isHidden());

        // Like a new host or port: one new session, and the indicator follows it.
        const int didSet = f.didSet;
        f.network.clearRequests();
        form->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(form, Qt::Key_Down);
        QCOMPARE(form->currentText(), QStringLiteral("HTTP /jsonrpc/ (I2P built-in, this computer only)"));
        QCOMPARE(f.preferences.routerEndpointForm(), RCRouterEndpointForm::HttpJsonRpc);
        // The port follows to the built-in endpoint's: one new session for it, one for the form.
        QCOMPARE(f.preferences.routerPort(), quint64(7657));
        QCOMPARE(f.didSet, didSet + 2);
        QCOMPARE(w.pane()->router(), f.manager->activeRouter());
        QTRY_COMPARE(w.pane()->connectionStatusImageName(), QStringLiteral("StatusGreen"));
        // The choice passes through two sessions, one for the port and one for the form. The first
        // request recorded must already carry both changes, so no request goes out first with the
        // new port and the old form or the reverse.
        QCOMPARE(f.network.requests().first().url, QUrl(QStringLiteral("http://127.0.0.1:7657/jsonrpc/")));
        QVERIFY(w.pane()->endpointErrorLabel()->isHidden());
        // A pin belongs to a TLS certificate, so with plain HTTP the field explains why it holds
        // none and there is nothing for the button to forget.
        QCOMPARE(w.pane()->pinnedCertificateField()->text(),
                 QStringLiteral("None: plain HTTP carries no certificate."));
        QVERIFY(!w.pane()->forgetCertificateButton()->isEnabled());

        // Another computer with plain HTTP: the pane says why, the session sends nothing and stays red.
        f.network.clearRequests();
        QLineEdit *host = w.pane()->hostTextField();
        typeInto(host, QStringLiteral("10.1.2.3"));
        QTest::keyClick(host, Qt::Key_Return);
        // The host is stored although no session can use it now: as a host it is valid, and just
        // its combination with plain HTTP is refused. That is why the message appears at the
        // endpoint choice and not at the host field.
        QCOMPARE(f.preferences.routerHost(), QStringLiteral("10.1.2.3"));
        QVERIFY(!w.pane()->endpointErrorLabel()->isHidden());
        QVERIFY(w.pane()->endpointErrorLabel()->text().contains(QStringLiteral("unencrypted")));
        QTRY_VERIFY(f.manager->activeRouter()->lastError());
        QCOMPARE(f.manager->activeRouter()->lastError()->code(),
                 qint64(NSURLErrorAppTransportSecurityRequiresSecureConnection));
        QTRY_COMPARE(w.pane()->connectionStatusImageName(), QStringLiteral("StatusRed"));
        // Checked after the error and the red status have arrived, when a session that was going
        // to send something would have had its chance.
        QVERIFY(f.network.requests().isEmpty());

        // Back to HTTPS: the message goes.
        QTest::keyClick(form, Qt::Key_Up);
        QCOMPARE(f.preferences.routerEndpointForm(), RCRouterEndpointForm::Https);
        // 7657 is still the default of the form being left, so the port moves back to 7650. The
        // host keeps the value typed above.
        QCOMPARE(f.preferences.routerPort(), quint64(7650));
        QVERIFY(w.pane()->endpointErrorLabel()->isHidden());
        QVERIFY(w.pane()->pinnedCertificateField()->text() !=
                QStringLiteral("None: plain HTTP carries no certificate."));
    }

    // The session moved to the endpoint it discovered: the open pane shows where it is now.
    void fieldsFollowPreferencesWrittenElsewhere()
    {
        RCPrefsTestFixture f;
        f.manager->startDefaultRouter();
        Window w(f);
        QVERIFY(showAndActivate(w.window));
        // The focus is put in the host field before the preferences change, so that leaving it
        // later ends an edit that began while the port and the form still had their old values.
        w.pane()->hostTextField()->setFocus();
        // Written straight to the preferences, without touching the pane, so the two controls can
        // only change by following them.
        f.preferences.setRouterPort(7657);
        f.preferences.setRouterEndpointForm(RCRouterEndpointForm::HttpJsonRpc);
        QCOMPARE(w.pane()->portTextField()->text(), QStringLiteral("7657"));
        QCOMPARE(w.pane()->endpointFormPopUp()->currentData().toInt(),
                 static_cast<int>(RCRouterEndpointForm::HttpJsonRpc));
        // Leaving the host field unchanged does not undo it.
        QTest::keyClick(w.pane()->hostTextField(), Qt::Key_Tab);
        // Leaving the host field may commit the host but nothing else. Were the pane to write back
        // values it loaded when it opened, the port would return to 7650.
        QCOMPARE(f.preferences.routerPort(), quint64(7657));
    }

    void resetRemovesHostAndPortAndRestartsTwice()
    {
        RCPrefsTestFixture f;
        // Both values differ from the defaults, so the test can tell a removed value from one that
        // was never set.
        f.preferences.setRouterHost(QStringLiteral("10.1.2.3"));
        f.preferences.setRouterPort(7651);
        f.manager->startDefaultRouter();
        Window w(f);
        QVERIFY(showAndActivate(w.window));
        QCOMPARE(w.pane()->hostTextField()->text(), QStringLiteral("10.1.2.3"));
        const int didSet = f.didSet;
        QTest::mouseClick(static_cast<QPushButton *>(w.pane()->resetButton()), Qt::LeftButton);
        QVERIFY(!f.preferences.hasStoredValue(RCPreferences::routerHostKey));
        QVERIFY(!f.preferences.hasStoredValue(RCPreferences::routerPortKey));
        QCOMPARE(w.pane()->hostTextField()->text(), QStringLiteral("127.0.0.1"));
        QCOMPARE(w.pane()->portTextField()->text(), QStringLiteral("7650"));
        // Host and port are removed separately and each removal sets a new session, hence two.
        // After the second, the running session uses the default host.
        QCOMPARE(f.didSet, didSet + 2);
        QCOMPARE(f.manager->activeRouter()->connectionSettings().host(), std::optional(QStringLiteral("127.0.0.1")));
    }

    void repeatedSelectionKeepsOneObservation()
    {
        RCPrefsTestFixture f;
        f.manager->startDefaultRouter();
        QTRY_VERIFY(f.manager->activeRouter()->isActive());
        Window w(f);
        QVERIFY(showAndActivate(w.window));
        // Taken once the pane is on screen and observing. Selecting General again reaches the pane
        // while it is already registered, and must not register it a second time.
        const int observations = f.center.observationCount();
        for (int i = 0; i < 3; ++i)
            w.window.toolbar()->setSelectedItemIdentifier(QStringLiteral("General"));
        QCOMPARE(f.center.observationCount(), observations);
        QVERIFY(w.pane()->registeredForNotifications());

        QSignalSpy updates(w.pane(), &RCPrefsGeneralViewController::connectionStatusUpdated);
        // Emitted by hand, so the test controls how often it happens. A pane connected twice to
        // the same session would answer this one signal with two updates.
        emit f.manager->activeRouter()->authenticatingChanged(false);
        QCOMPARE(updates.size(), 1);
        updates.clear();
        // The same check for the other source of updates, the notification centre. The spy is
        // cleared first, so the update counted before does not hide a missing one.
        f.center.postNotification(RCManagerDidSetRouterNotification, f.manager.get());
        QCOMPARE(updates.size(), 1);
    }

    void withoutASessionTheIndicatorIsRed()
    {
        RCPrefsTestFixture f;
        f.manager->startDefaultRouter();
        QTRY_VERIFY(f.manager->activeRouter()->isActive());
        Window w(f);
        QVERIFY(showAndActivate(w.window));
        QCOMPARE(w.pane()->connectionStatusImageName(), QStringLiteral("StatusGreen"));
        f.manager->stopActiveRouter();
        // Compared right after the stop, without polling: the pane must let go of the session at
        // once and not keep a pointer to one that has ended.
        QVERIFY(!w.pane()->router());
        QCOMPARE(w.pane()->connectionStatusImageName(), QStringLiteral("StatusRed"));
    }

    void startAtLoginAndBannerChoice()
    {
        RCPrefsTestFixture f;
        Window w(f);
        QVERIFY(showAndActivate(w.window));
        RCPrefsGeneralViewController *pane = w.pane();
        QVERIFY(pane->notificationsMatrix()->button(1)->isChecked()); // the default: cautions only

        clickIndicator(pane->startOnSystemStartupButton());
        QVERIFY(f.preferences.startOnSystemStartup());
        // Starting at login is kept as a file in the autostart directory, here under the fixture's
        // own configuration home. The first click must create exactly one file and the second must
        // remove it, together with the change of the preference.
        QCOMPARE(QDir(f.home.configHome() + QStringLiteral("/autostart")).entryList(QDir::Files).size(), 1);
        clickIndicator(pane->startOnSystemStartupButton());
        QVERIFY(!f.preferences.startOnSystemStartup());
        QVERIFY(QDir(f.home.configHome() + QStringLiteral("/autostart")).entryList(QDir::Files).isEmpty());

        // The id of a button is its choice: 0 shows all messages and 1 cautions only. Choice 1 is
        // checked at the start, so 0 is clicked first to make both clicks a real change.
        clickIndicator(pane->notificationsMatrix()->button(0));
        QCOMPARE(f.preferences.showNotificationsType(), RCBannerFilter::AllMessages);
        clickIndicator(pane->notificationsMatrix()->button(1));
        QCOMPARE(f.preferences.showNotificationsType(), RCBannerFilter::CautionsOnly);

        // Any value but 1 shows every message, so that choice shows it.
        f.preferences.setInteger(5, RCPreferences::showNotificationTypeKey);
        // Reads the preferences into the controls again. Button 1 was chosen just above, so
        // finding button 0 checked proves that the value 5 was mapped and not ignored.
        pane->loadDefaultValues();
        QVERIFY(pane->notificationsMatrix()->button(0)->isChecked());
    }

    void desktopNotificationSwitchesFollowAndWriteThePreferences()
    {
        RCPrefsTestFixture f;
        // One preference starts out false, so the switches have to show a mixture and not simply
        // their defaults. One click on each must then reverse all four, which turns this one on
        // and the others off.
        f.preferences.setNotifyRouterBack(false);
        Window w(f);
        QVERIFY(showAndActivate(w.window));
        const QList<QCheckBox *> switches = w.pane()->desktopNotificationSwitches();
        // Comes before the indexed reads below: at() requires a valid index, and a failed
        // comparison leaves the test. The order is router lost, router back, authentication
        // refused, certificate changed.
        QCOMPARE(switches.size(), 4);
        QCOMPARE(switches.at(0)->isChecked(), true);
        QCOMPARE(switches.at(1)->isChecked(), false);

        for (QCheckBox *button : switches)
            clickIndicator(button);
        QVERIFY(!f.preferences.notifyRouterLost());
        QVERIFY(f.preferences.notifyRouterBack());
        QVERIFY(!f.preferences.notifyAuthenticationRefused());
        QVERIFY(!f.preferences.notifyCertificateChanged());
        // Stored in the file, as the other settings are.
        QVERIFY(!RCPreferences(RCPreferences::defaultFilePath()).notifyCertificateChanged());
    }

    // Off by default; switched on, the running session keeps going and samples the bandwidth every 3 s.
    void bandwidthSamplingSwitchRetimesTheRunningSession()
    {
        RCPrefsTestFixture f;
        f.manager->startDefaultRouter();
        QTRY_VERIFY(f.manager->activeRouter() && f.manager->activeRouter()->isActive());
        // Kept to compare later. A new host or port replaces the session, but this switch must
        // only change its timing, so activeRouter() has to return the same pointer after the
        // click.
        RCRouter *router = f.manager->activeRouter();
        Window w(f);
        QVERIFY(showAndActivate(w.window));
        QCheckBox *button = w.pane()->sampleBandwidthWhileHiddenButton();
        QVERIFY(!button->isChecked());
        QVERIFY(!router->samplesBandwidthWhileHidden());
        QCOMPARE(router->bandwidthInterval(), RCRouterPoller::unwatchedBandwidthInterval);

        clickIndicator(button);
        QVERIFY(f.preferences.sampleBandwidthWhileHidden());
        QVERIFY(RCPreferences(RCPreferences::defaultFilePath()).sampleBandwidthWhileHidden());
        QCOMPARE(f.manager->activeRouter(), router);
        QVERIFY(router->isActive());
        QVERIFY(router->samplesBandwidthWhileHidden());
        // Sampling while hidden uses the same interval as a watched session. Switching it off
        // below has to restore the longer one on the session that is still running.
        QCOMPARE(router->bandwidthInterval(), RCRouterPoller::watchedBandwidthInterval);

        clickIndicator(button);
        QCOMPARE(router->bandwidthInterval(), RCRouterPoller::unwatchedBandwidthInterval);
    }

    void passwordGoesToTheKeyringAndTheNextAuthentication()
    {
        RCPrefsTestFixture f;
        f.manager->startDefaultRouter();
        QTRY_VERIFY(f.manager->activeRouter()->isActive());
        Window w(f);
        QVERIFY(showAndActivate(w.window));
        RCPrefsGeneralViewController *pane = w.pane();
        // The state is known only after the keyring has answered, so it is waited for. The checks
        // of the field and the button after it depend on that answer.
        QTRY_COMPARE(pane->passwordState(), RCPrefsGeneralViewController::PasswordState::NotStored);
        QVERIFY(pane->passwordTextField()->isEnabled());
        QVERIFY(!pane->clearPasswordButton()->isEnabled());
        QCOMPARE(pane->passwordTextField()->echoMode(), QLineEdit::Password);
        // Drops the authentication of the session's start, so that sentPasswords() below lists
        // just those caused by changing the password.
        f.network.clearRequests();

        typeInto(pane->passwordTextField(), QStringLiteral("n3w secret"));
        QTest::keyClick(pane->passwordTextField(), Qt::Key_Return);
        QCOMPARE(pane->passwordTextField()->text(), QString()); // not kept in the field
        QTRY_COMPARE(f.credentials.password(service, passwordAccount), std::optional(QStringLiteral("n3w secret")));
        QTRY_COMPARE(pane->passwordState(), RCPrefsGeneralViewController::PasswordState::Stored);
        QVERIFY(pane->clearPasswordButton()->isEnabled());
        // The session authenticates again, with the new password, instead of reusing its token.
        QTRY_VERIFY(f.manager->activeRouter()->isActive());
        QCOMPARE(sentPasswords(f.network), QStringList{QStringLiteral("n3w secret")});
        QCOMPARE(f.network.count(QStringLiteral("Echo")), 0);
        // The status text reports that a password is stored without giving away any part of it. A
        // fragment is searched for, so a shortened form would be caught too.
        QVERIFY(!pane->passwordStatusLabel()->text().contains(QStringLiteral("n3w")));

        // Leaving the field without typing stores nothing.
        pane->passwordTextField()->setFocus();
        // An empty password field means no change. It does not erase the stored password, since
        // the pane shows the field empty even when there is one; erasing has its own button.
        QTest::keyClick(pane->passwordTextField(), Qt::Key_Tab);
        QCOMPARE(sentPasswords(f.network).size(), 1);

        QTest::mouseClick(static_cast<QPushButton *>(pane->clearPasswordButton()), Qt::LeftButton);
        QTRY_COMPARE(pane->passwordState(), RCPrefsGeneralViewController::PasswordState::NotStored);
        QVERIFY(!f.credentials.password(service, passwordAccount));
        // Clearing counts as a change of password, so the session authenticates once more, now
        // with the default password.
        QTRY_COMPARE(sentPasswords(f.network).size(), 2);
        QCOMPARE(sentPasswords(f.network).last(), QStringLiteral("itoopie"));
    }

    void withoutAKeyringThePasswordFieldSaysSo()
    {
        RCPrefsTestFixture f;
        // Set before the window is built, so the pane already meets the failure when it first asks
        // for the password.
        f.credentials.setFailure(RCError(RCCredentialStoreErrorDomain, 4, QStringLiteral("No keyring")));
        Window w(f);
        QVERIFY(showAndActivate(w.window));
        QTRY_COMPARE(w.pane()->passwordState(), RCPrefsGeneralViewController::PasswordState::NoKeyring);
        QVERIFY(!w.pane()->passwordTextField()->isEnabled());
        // It names the password that is sent instead.
        QCOMPARE(w.pane()->passwordStatusLabel()->text(),
                 RCLocalizedString("PrefsPasswordNoKeyring").arg(QStringLiteral("itoopie")));

        // The credential store may be a null pointer. With nothing to ask, the state must be
        // NoKeyring as soon as the pane is constructed, so it is compared without waiting.
        RCPrefsGeneralViewController noStore(f.preferences, *f.manager, f.database, nullptr, &f.center);
        QCOMPARE(noStore.passwordState(), RCPrefsGeneralViewController::PasswordState::NoKeyring);
        QVERIFY(!noStore.passwordTextField()->isEnabled());
    }

    // The password may well be stored: a locked keyring (or one that did not answer) says so, not "no keyring".
    void aLockedKeyringIsSaidInThePasswordRow_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("locked") << RCCredentialStore::keyringLockedCode;
        QTest::newRow("did not answer") << RCCredentialStore::timedOutCode;
    }

    // Differs from the test before it in just the error code. Code 4 means that there is no
    // keyring, while these two codes mean that one exists but cannot be read now. The field is
    // disabled in both cases, so the text of the label is what tells them apart.
    void aLockedKeyringIsSaidInThePasswordRow()
    {
        QFETCH(int, code);
        RCPrefsTestFixture f;
        f.credentials.setFailure(RCError(RCCredentialStoreErrorDomain, code, QStringLiteral("locked")));
        Window w(f);
        QVERIFY(showAndActivate(w.window));
        QTRY_COMPARE(w.pane()->passwordState(), RCPrefsGeneralViewController::PasswordState::KeyringLocked);
        QCOMPARE(w.pane()->passwordStatusLabel()->text(), QStringLiteral("The keyring is locked"));
        QVERIFY(!w.pane()->passwordTextField()->isEnabled());
    }

    // The 64 hexadecimal digits become 32 upper-case pairs joined by colons, with a line break in
    // place of the colon after the 16th pair. That gives two lines of 47 characters each.
    void fingerprintsAreGrouped()
    {
        const QString hex = QStringLiteral("00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff");
        const QString grouped = RCPrefsGeneralViewController::groupedFingerprint(hex);
        QCOMPARE(grouped, QStringLiteral("00:11:22:33:44:55:66:77:88:99:AA:BB:CC:DD:EE:FF\n"
                                         "00:11:22:33:44:55:66:77:88:99:AA:BB:CC:DD:EE:FF"));
    }

    // A reinstalled router presents a new certificate: refused, both fingerprints shown, the block below
    // every control. Forgetting asks first and trusts exactly the certificate the question names: one
    // presented after the question was asked is refused again.
    void forgettingAChangedCertificateTrustsTheOneShown()
    {
        // Starts a local server with its own certificate on the given port; 0 lets the system
        // choose a free one. It answers Authenticate with a token and everything else with an
        // empty result, which is enough for a session to become active once the certificate is
        // accepted.
        const auto makeRouter = [](const QString &name, quint16 port) {
            auto server = std::make_unique<RCJsonRpcTestServer>(RCTestCertificate::create(name), nullptr, port);
            server->setHandler([](const RCJsonRpcTestServer::Request &request) {
                if (request.rpcMethod() == QLatin1String("Authenticate"))
                    return RCJsonRpcTestServer::Response::result(
                        QJsonObject{{QStringLiteral("API"), 1}, {QStringLiteral("Token"), QStringLiteral("t1")}});
                return RCJsonRpcTestServer::Response::result(QJsonObject());
            });
            return server;
        };
        auto reinstalled = makeRouter(QStringLiteral("reinstalled.router.invalid"), 0);
        // Remembered beyond the life of this server, because the second one has to listen on the
        // same port to appear as the same router.
        const quint16 port = reinstalled->port();
        const QString oldFingerprint = QString(64, QLatin1Char('a'));

        RCPrefsTestFixture f(false);
        RCRouterConnectionSettings known;
        known.setIdentifier(QStringLiteral("0A1B2C3D-0000-4000-8000-000000000001"));
        known.setHost(QStringLiteral("127.0.0.1"));
        known.setPort(port);
        known.setCertificateFingerprint(oldFingerprint);
        // The pin is stored under the host and port the preferences will give, and before the
        // session starts. The first connection is therefore already compared with it, instead of
        // being treated as a first meeting with an unknown router.
        f.database.rememberRouterSettings(known);
        QVERIFY(f.database.writeSettings());
        f.preferences.setRouterPort(port);
        f.manager->startDefaultRouter();
        // Looks the router up again on each call, so it sees what the pane has just written. It
        // gives nullopt both when no router is stored for this host and port and when the stored
        // one has no pin.
        const auto storedPin = [&f, port] {
            const auto stored = f.database.routerSettingsForHost(QStringLiteral("127.0.0.1"), port);
            return stored ? stored->certificateFingerprint() : std::nullopt;
        };

        Window w(f);
        QVERIFY(showAndActivate(w.window));
        RCPrefsGeneralViewController *pane = w.pane();
        // The refusal comes from a real TLS connection to the local server, so the event loop has
        // to run before the block appears.
        QTRY_VERIFY(pane->presentedCertificateField()->isVisible());
        QCOMPARE(pane->pinnedCertificateField()->text(),
                 RCPrefsGeneralViewController::groupedFingerprint(oldFingerprint));
        QCOMPARE(pane->presentedCertificateField()->text(),
                 RCPrefsGeneralViewController::groupedFingerprint(reinstalled->fingerprint()));
        QVERIFY(pane->certificateChangedLabel()->isVisible());
        QCOMPARE(pane->connectionStatusImageName(), QStringLiteral("StatusRed"));
        QVERIFY(reinstalled->requests().isEmpty()); // nothing, not even the password, was sent
        // The block is appended below every other control, so none of them moved when it appeared.
        const int blockTop = pane->certificateChangedLabel()->geometry().top();
        // A control that begins above the block must also end above it, so an overlap fails.
        // Limited to direct children of the pane, because geometry() is relative to the parent and
        // other positions could not be compared with blockTop.
        for (QWidget *control : pane->findChildren<QWidget *>()) {
            if (control->isVisible() && control->parentWidget() == pane && control->y() < blockTop)
                QVERIFY2(control->geometry().bottom() < blockTop, qPrintable(control->objectName()));
        }
        // The loop above passes over controls that begin below the block, so a misplaced one would
        // go unnoticed. These two are therefore checked by name.
        for (QWidget *control :
             {pane->forgetCertificateButton(), static_cast<QWidget *>(pane->desktopNotificationSwitches().last())})
            QVERIFY2(control->geometry().bottom() < blockTop, qPrintable(control->objectName()));
        // The window grew for the extra rows.
        QTRY_VERIFY(w.window.prefContainerView()->height() >= pane->preferredViewSize().height());

        // Clicks the button and returns the question, or null if none is open. This works only
        // because the question does not block: the click must return while the box is still
        // waiting for an answer.
        const auto ask = [pane]() -> QMessageBox * {
            QTest::mouseClick(static_cast<QPushButton *>(pane->forgetCertificateButton()), Qt::LeftButton);
            QMessageBox *question = pane->certificateConfirmation();
            return question && question->isVisible() ? question : nullptr;
        };
        const auto answer = [](QMessageBox *question, const char *button) {
            QTest::mouseClick(question->findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
        };

        // Asked first; cancelling changes nothing.
        QMessageBox *question = ask();
        QVERIFY(question);
        QVERIFY(question->informativeText().contains(
            RCPrefsGeneralViewController::groupedFingerprint(reinstalled->fingerprint())));
        // Cancel is the default, so pressing Return without reading changes nothing.
        QCOMPARE(question->defaultButton(), question->button(QMessageBox::Cancel));
        answer(question, "cancelButton");
        // The pane has to let go of the answered question before the next one is asked, or ask()
        // could be handed the old box.
        QTRY_VERIFY(!pane->certificateConfirmation());
        QCOMPARE(storedPin(), std::optional(oldFingerprint));
        // A session wrongly restarted by Cancel would need a moment to connect. The wait gives it
        // time to reach the server, so that the empty list of requests means something.
        QTest::qWait(50);
        QVERIFY(reinstalled->requests().isEmpty());

        // The router changes its certificate again while the user reads: the one shown is pinned, and the one
        // presented now is refused.
        question = ask();
        QVERIFY(question);
        // Copied now, because the server it comes from is destroyed on the next line.
        const QString shown = reinstalled->fingerprint();
        // The first server must give up the port before the second can listen on it. The question
        // stays open meanwhile, which is the situation being tested.
        reinstalled.reset();
        auto impostor = makeRouter(QStringLiteral("impostor.router.invalid"), port);
        QVERIFY(impostor->fingerprint() != shown);
        answer(question, "confirmButton");
        // The pin is the fingerprint that was shown when the question was asked, not the one the
        // router presents by now. It is written before the click returns, so no waiting is needed.
        QCOMPARE(storedPin(), std::optional(shown));
        // Pinning starts a new connection, which meets the second certificate and is refused in
        // turn. The longer limit leaves room for that complete round.
        QTRY_COMPARE_WITH_TIMEOUT(pane->presentedCertificateField()->text(),
                                  RCPrefsGeneralViewController::groupedFingerprint(impostor->fingerprint()), 10000);
        QCOMPARE(pane->pinnedCertificateField()->text(), RCPrefsGeneralViewController::groupedFingerprint(shown));
        QVERIFY(impostor->requests().isEmpty());
        QVERIFY(!f.manager->activeRouter()->isActive());

        // Trusting the certificate shown now connects.
        question = ask();
        QVERIFY(question);
        QVERIFY(question->informativeText().contains(
            RCPrefsGeneralViewController::groupedFingerprint(impostor->fingerprint())));
        answer(question, "confirmButton");
        // The pointer is tested on each poll, since the session is replaced while the test is
        // waiting.
        QTRY_VERIFY_WITH_TIMEOUT(f.manager->activeRouter() && f.manager->activeRouter()->isActive(), 10000);
        QCOMPARE(pane->connectionStatusImageName(), QStringLiteral("StatusGreen"));
        QVERIFY(!pane->presentedCertificateField()->isVisible());
        QCOMPARE(storedPin(), std::optional(impostor->fingerprint()));
        const auto stored = f.database.routerSettingsForHost(QStringLiteral("127.0.0.1"), port);
        QVERIFY(stored);
        // The router's entry is updated in place: its identifier is the one stored at the
        // beginning, so changing the pin twice has not made it a different router.
        QCOMPARE(stored->identifier(), known.identifier());
    }

    // Without a refusal, forgetting drops the pin after asking, so the router's next certificate is trusted.
    void forgettingAPinAsksFirst()
    {
        // No session is started here, so no certificate has been presented or refused. Forgetting
        // can then only remove the stored pin, and not replace it by another.
        RCPrefsTestFixture f;
        RCRouterConnectionSettings known;
        known.setIdentifier(QStringLiteral("0A1B2C3D-0000-4000-8000-000000000004"));
        known.setHost(QStringLiteral("127.0.0.1"));
        known.setPort(7650);
        known.setCertificateFingerprint(QString(64, QLatin1Char('b')));
        f.database.rememberRouterSettings(known);
        Window w(f);
        QVERIFY(showAndActivate(w.window));
        RCPrefsGeneralViewController *pane = w.pane();
        QVERIFY(pane->forgetCertificateButton()->isEnabled());
        QTest::mouseClick(static_cast<QPushButton *>(pane->forgetCertificateButton()), Qt::LeftButton);
        QMessageBox *question = pane->certificateConfirmation();
        QVERIFY(question && question->isVisible());
        // Opening the question must not change anything by itself; the pin is still there while it
        // waits.
        QVERIFY(f.database.routerSettingsForHost(QStringLiteral("127.0.0.1"), 7650)->certificateFingerprint());
        // Return picks Cancel, the default: nothing is forgotten by a reflex.
        QTest::keyClick(question, Qt::Key_Return);
        QTRY_VERIFY(!pane->certificateConfirmation());
        QVERIFY(f.database.routerSettingsForHost(QStringLiteral("127.0.0.1"), 7650)->certificateFingerprint());

        QTest::mouseClick(static_cast<QPushButton *>(pane->forgetCertificateButton()), Qt::LeftButton);
        question = pane->certificateConfirmation();
        QVERIFY(question);
        QTest::mouseClick(question->findChild<QPushButton *>(QStringLiteral("confirmButton")), Qt::LeftButton);
        // Confirming removes the pin at once. The lookup is dereferenced directly, so the entry
        // itself has to remain: only its fingerprint goes.
        QVERIFY(!f.database.routerSettingsForHost(QStringLiteral("127.0.0.1"), 7650)->certificateFingerprint());
    }

    // A hand-edited file can hold what the pane would refuse: shown with its error from the start, and the
    // window still closes, since no entry is lost.
    void storedValuesThePaneRefusesShowTheirError_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<quint64>("port");
        QTest::addColumn<QString>("hostErrorKey");
        QTest::addColumn<QString>("portErrorKey");
        // 99999 and 70000 lie above 65535 and 0 below 1. The preferences hand such numbers back
        // unchanged, so it falls to the pane to report them.
        QTest::newRow("port 99999") << QStringLiteral("127.0.0.1") << quint64(99999) << QString()
                                    << QStringLiteral("PrefsErrorPortRange");
        QTest::newRow("port 0") << QStringLiteral("127.0.0.1") << quint64(0) << QString()
                                << QStringLiteral("PrefsErrorPortRange");
        QTest::newRow("empty host") << QString() << quint64(7650) << QStringLiteral("PrefsErrorHostEmpty") << QString();
        QTest::newRow("both") << QStringLiteral("my router") << quint64(70000)
                              << QStringLiteral("PrefsErrorHostInvalid") << QStringLiteral("PrefsErrorPortRange");
    }

    void storedValuesThePaneRefusesShowTheirError()
    {
        QFETCH(QString, host);
        QFETCH(quint64, port);
        QFETCH(QString, hostErrorKey);
        QFETCH(QString, portErrorKey);
        RCPrefsTestFixture f;
        f.preferences.setRouterHost(host);
        f.preferences.setRouterPort(port);
        Window w(f);
        QVERIFY(showAndActivate(w.window));
        // The refused values are shown as stored and not replaced by defaults, so the user can see
        // what the error is about.
        QCOMPARE(w.pane()->hostTextField()->text(), host);
        QCOMPARE(w.pane()->portTextField()->text(), QString::number(port));
        // Both labels are checked for every row. Where only one value is wrong, the other field's
        // label has to stay hidden.
        for (const auto &[label, key] : {std::pair{w.pane()->hostErrorLabel(), hostErrorKey},
                                         std::pair{w.pane()->portErrorLabel(), portErrorKey}}) {
            QCOMPARE(label->isVisible(), !key.isEmpty());
            if (!key.isEmpty())
                QCOMPARE(label->text(), RCLocalizedString(key.toUtf8().constData()));
        }
        // The error labels take up extra rows, so the window has to grow for them. This is polled
        // because the resize may come after the window is shown.
        QTRY_VERIFY(w.window.prefContainerView()->height() >= w.pane()->preferredViewSize().height());
        // close() returns false when the window rejects the request. A value that came from the
        // preferences is not an unsaved entry, so its error must not hold the window open.
        QVERIFY(w.window.close());
        QVERIFY(!w.window.isVisible());
    }
};

// Creates the QApplication that widgets need and runs the slots. The moc file included after it is
// required because a class with Q_OBJECT is defined in a source file, and it must come after that
// class.
QTEST_MAIN(TestRCPrefsGeneralViewController)
#include "TestRCPrefsGeneralViewController.moc"
