#include "app/RCTranslations.h"

#include "RCJsonRpcTestServer.h"
#include "RCPrefsTestFixture.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>

namespace {

// Every visible label and button of the pane gets the room its text needs: nothing is clipped.
QStringList clippedControls(QWidget *pane)
{
    QStringList clipped;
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
