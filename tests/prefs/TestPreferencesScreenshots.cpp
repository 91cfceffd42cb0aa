// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RCTranslations.h"

#include "RCJsonRpcTestServer.h"
#include "RCPrefsTestFixture.h"

#include <QAbstractButton>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// Every visible label and button of the pane gets the room its text needs: nothing is clipped.
QStringList clippedControls(QWidget *pane)
{
    QStringList clipped;
    // The pane itself has the room its controls need, inside the window or, where the screen is too short
    // for it, inside the area that scrolls it.
    const QSize preferred = static_cast<RCPrefsBaseViewController *>(pane)->preferredViewSize();
    auto *scrolled = pane->parentWidget();
    auto *scrollArea = pane->window()->findChild<QScrollArea *>();
    QWidget *holder = scrollArea && scrollArea->widget() == scrolled ? scrolled : pane->window();
    const QRect inHolder(pane->mapTo(holder, QPoint(0, 0)), pane->size());
    if (pane->height() < preferred.height() || pane->width() < preferred.width() || !holder->rect().contains(inHolder))
        clipped << QStringLiteral("pane %1x%2 < %3x%4 in a window of %5x%6")
                       .arg(pane->width())
                       .arg(pane->height())
                       .arg(preferred.width())
                       .arg(preferred.height())
                       .arg(pane->window()->width())
                       .arg(pane->window()->height());
    // Nothing is pushed off the screen: the window with its frame lies inside the screen's free area, and no
    // wider than its pane needs, so only scrolling up and down is ever asked for.
    if (QGuiApplication::platformName() == QLatin1String("xcb") && pane->window()->screen()) {
        const QRect available = pane->window()->screen()->availableGeometry();
        if (!available.contains(pane->window()->frameGeometry()))
            clipped << QStringLiteral("window %1,%2 %3x%4 off the screen's %5x%6")
                           .arg(pane->window()->frameGeometry().x())
                           .arg(pane->window()->frameGeometry().y())
                           .arg(pane->window()->frameGeometry().width())
                           .arg(pane->window()->frameGeometry().height())
                           .arg(available.width())
                           .arg(available.height());
    }
    if (scrollArea && scrollArea->horizontalScrollBar()->isVisible())
        clipped << QStringLiteral("pane scrolls sideways");
    const QList<QWidget *> widgets = pane->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (!widget->isVisibleTo(pane) || !(qobject_cast<QLabel *>(widget) || qobject_cast<QAbstractButton *>(widget)))
            continue;
        const auto *label = qobject_cast<QLabel *>(widget);
        const QSize needed =
            label && label->wordWrap() ? QSize(0, label->heightForWidth(label->width())) : widget->minimumSizeHint();
        if (widget->width() < needed.width() || widget->height() < needed.height())
            clipped << QStringLiteral("%1 %2x%3 < %4x%5")
                           .arg(widget->objectName())
                           .arg(widget->width())
                           .arg(widget->height())
                           .arg(needed.width())
                           .arg(needed.height());
    }
    return clipped;
}

// Saves the window when the run asks for pictures (QUILLMERE_SCREENSHOT_DIR).
void saveShot(QWidget &window, const QString &state)
{
    const QString folder = qEnvironmentVariable("QUILLMERE_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    const QString scale = QString::number(window.devicePixelRatioF());
    QVERIFY(window.grab().save(QStringLiteral("%1/preferences-%2@%3x.png").arg(folder, state, scale)));
    // On an X server, also what the server shows of the window: the size the window manager gave it.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        QCoreApplication::processEvents();
        const QString shown = QStringLiteral("%1/preferences-%2@%3x-x11.png").arg(folder, state, scale);
        QCOMPARE(QProcess::execute(QStringLiteral("import"),
                                   {QStringLiteral("-window"), QString::number(window.winId()), shown}),
                 0);
    }
}

} // namespace

class TestPreferencesScreenshots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(RCTranslations::install() > 0); }

    void connected()
    {
        RCPrefsTestFixture f;
        RCRouterConnectionSettings known;
        known.setIdentifier(QStringLiteral("0A1B2C3D-0000-4000-8000-000000000002"));
        known.setHost(QStringLiteral("127.0.0.1"));
        known.setPort(7650);
        known.setCertificateFingerprint(
            QStringLiteral("3f9a0c51d2e47b86a1c03e5f7d9b2a4c6e8f0a1b3c5d7e9f1a2b3c4d5e6f7a8b"));
        f.database.rememberRouterSettings(known);
        f.credentials.setPassword(QStringLiteral("org.quillmere.Quillmere"), QStringLiteral("RouterPassword"),
                                  QStringLiteral("x"));
        f.manager->startDefaultRouter();
        QTRY_VERIFY(f.manager->activeRouter()->isActive());
        RCPreferencesWindowController window(f.preferences, *f.manager, f.database, &f.credentials, &f.center);
        QVERIFY(showAndActivate(window));
        QTRY_COMPARE(window.generalPrefsCtrl()->passwordState(), RCPrefsGeneralViewController::PasswordState::Stored);
        // The window grows with an animation: wait until it has room for every control, then take the shot.
        QTRY_VERIFY2(clippedControls(window.generalPrefsCtrl()).isEmpty(),
                     qPrintable(clippedControls(window.generalPrefsCtrl()).join(QStringLiteral("; "))));
        QTest::qWait(100);
        saveShot(window, QStringLiteral("connected"));
    }

    void badHost()
    {
        RCPrefsTestFixture f;
        f.manager->startDefaultRouter();
        RCPreferencesWindowController window(f.preferences, *f.manager, f.database, &f.credentials, &f.center);
        QVERIFY(showAndActivate(window));
        QLineEdit *host = window.generalPrefsCtrl()->hostTextField();
        typeInto(host, QStringLiteral("my router/admin"));
        QTest::keyClick(host, Qt::Key_Return);
        QVERIFY(window.generalPrefsCtrl()->hostErrorLabel()->isVisible());
        // The window grows with an animation: wait until it has room for every control, then take the shot.
        QTRY_VERIFY2(clippedControls(window.generalPrefsCtrl()).isEmpty(),
                     qPrintable(clippedControls(window.generalPrefsCtrl()).join(QStringLiteral("; "))));
        QTest::qWait(100);
        saveShot(window, QStringLiteral("bad-host"));
    }

    void plainHttpToAnotherComputer()
    {
        RCPrefsTestFixture f;
        f.preferences.setRouterHost(QStringLiteral("10.1.2.3"));
        f.preferences.setRouterPort(7657);
        f.preferences.setRouterEndpointForm(RCRouterEndpointForm::HttpJsonRpc);
        f.manager->startDefaultRouter();
        RCPreferencesWindowController window(f.preferences, *f.manager, f.database, &f.credentials, &f.center);
        QVERIFY(showAndActivate(window));
        QVERIFY(window.generalPrefsCtrl()->endpointErrorLabel()->isVisible());
        // The window grows with an animation: wait until it has room for every control, then take the shot.
        QTRY_VERIFY2(clippedControls(window.generalPrefsCtrl()).isEmpty(),
                     qPrintable(clippedControls(window.generalPrefsCtrl()).join(QStringLiteral("; "))));
        QTest::qWait(100);
        saveShot(window, QStringLiteral("plain-http-elsewhere"));
    }

    // Values from a hand-edited file that the pane refuses, with their errors, from the first opening.
    void storedOutOfRange()
    {
        RCPrefsTestFixture f;
        f.preferences.setRouterHost(QString());
        f.preferences.setRouterPort(99999);
        RCPreferencesWindowController window(f.preferences, *f.manager, f.database, &f.credentials, &f.center);
        QVERIFY(showAndActivate(window));
        QVERIFY(window.generalPrefsCtrl()->hostErrorLabel()->isVisible());
        QVERIFY(window.generalPrefsCtrl()->portErrorLabel()->isVisible());
        QTRY_VERIFY2(clippedControls(window.generalPrefsCtrl()).isEmpty(),
                     qPrintable(clippedControls(window.generalPrefsCtrl()).join(QStringLiteral("; "))));
        QTest::qWait(100);
        saveShot(window, QStringLiteral("stored-out-of-range"));
    }

    // The pane grows while the window is closed (the keyring answers, the router refuses its certificate):
    // the window is laid out for it when it opens again.
    void changedWhileHidden()
    {
        RCJsonRpcTestServer reinstalled;
        RCPrefsTestFixture f(false);
        RCRouterConnectionSettings known;
        known.setIdentifier(QStringLiteral("0A1B2C3D-0000-4000-8000-000000000005"));
        known.setHost(QStringLiteral("127.0.0.1"));
        known.setPort(reinstalled.port());
        known.setCertificateFingerprint(
            QStringLiteral("3f9a0c51d2e47b86a1c03e5f7d9b2a4c6e8f0a1b3c5d7e9f1a2b3c4d5e6f7a8b"));
        f.database.rememberRouterSettings(known);
        f.preferences.setRouterPort(reinstalled.port());
        f.credentials.setPassword(QStringLiteral("org.quillmere.Quillmere"), QStringLiteral("RouterPassword"),
                                  QStringLiteral("x"));
        RCPreferencesWindowController window(f.preferences, *f.manager, f.database, &f.credentials, &f.center);
        window.showWindow();
        window.close(); // before the keyring's answer
        QVERIFY(!window.isVisible());
        f.manager->startDefaultRouter();
        RCPrefsGeneralViewController *pane = window.generalPrefsCtrl();
        QTRY_VERIFY(!pane->presentedCertificateField()->isHidden());
        QCoreApplication::processEvents();
        QVERIFY(showAndActivate(window));
        QTRY_COMPARE(pane->passwordState(), RCPrefsGeneralViewController::PasswordState::Stored);
        QTRY_VERIFY2(clippedControls(pane).isEmpty(), qPrintable(clippedControls(pane).join(QStringLiteral("; "))));
        QTest::qWait(100);
        saveShot(window, QStringLiteral("changed-while-hidden"));
    }

    void changedCertificate()
    {
        RCJsonRpcTestServer reinstalled;
        RCPrefsTestFixture f(false);
        RCRouterConnectionSettings known;
        known.setIdentifier(QStringLiteral("0A1B2C3D-0000-4000-8000-000000000003"));
        known.setHost(QStringLiteral("127.0.0.1"));
        known.setPort(reinstalled.port());
        known.setCertificateFingerprint(
            QStringLiteral("3f9a0c51d2e47b86a1c03e5f7d9b2a4c6e8f0a1b3c5d7e9f1a2b3c4d5e6f7a8b"));
        f.database.rememberRouterSettings(known);
        f.preferences.setRouterPort(reinstalled.port());
        f.manager->startDefaultRouter();
        RCPreferencesWindowController window(f.preferences, *f.manager, f.database, &f.credentials, &f.center);
        QVERIFY(showAndActivate(window));
        QTRY_VERIFY(window.generalPrefsCtrl()->presentedCertificateField()->isVisible());
        // The window grows with an animation: wait until it has room for every control, then take the shot.
        QTRY_VERIFY2(clippedControls(window.generalPrefsCtrl()).isEmpty(),
                     qPrintable(clippedControls(window.generalPrefsCtrl()).join(QStringLiteral("; "))));
        QTest::qWait(100);
        saveShot(window, QStringLiteral("changed-certificate"));
    }
};

QTEST_MAIN(TestPreferencesScreenshots)
#include "TestPreferencesScreenshots.moc"
