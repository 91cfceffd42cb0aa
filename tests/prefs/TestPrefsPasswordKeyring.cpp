// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RCLogging.h"
#include "platform/RCKeychainCredentialStore.h"
#include "platform/RCNotificationCenter.h"
#include "platform/RCTranslations.h"
#include "prefs/RCPreferencesWindowController.h"
#include "prefs/RCPrefsGeneralViewController.h"
#include "session/RCRouter.h"
#include "session/RCRouterManager.h"
#include "settings/RCPreferences.h"
#include "settings/RCRouterConnectionSettingsDatabase.h"

#include "RCJsonRpcTestServer.h"
#include "RCTestHome.h"

#include <QApplication>
#include <QDirIterator>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// These two names must match the ones the preferences pane stores under. Otherwise
// keyringPassword() would look at another item and report nothing stored.
const QString service = QStringLiteral("org.quillmere.Quillmere");
const QString passwordAccount = QStringLiteral("RouterPassword");
// Distinctive enough that finding it in a file can't be chance. It is plain ASCII, so it has one
// byte per character in UTF-8 and two in UTF-16.
const QString secret = QStringLiteral("Kv7-horse-Quillmere-t3st-pw");

// The keyring's item as it is now, read through a store of its own.
std::optional<QString> keyringPassword()
{
    // The wait below, 12 seconds, is longer than the 10 seconds given to the store.
    RCKeychainCredentialStore store(std::chrono::seconds(10));
    bool done = false;
    std::optional<QString> password;
    // Both callbacks write to locals by reference, so the function must not return before one of
    // them has run. An error leaves the password unset, so the caller sees the same nullopt as for
    // an absent item.
    store.readPassword(
        service, passwordAccount, nullptr,
        [&](const std::optional<QString> &value) {
            password = value;
            done = true;
        },
        [&](const RCError &) { done = true; });
    // Ends the process instead of returning while the callbacks may still be pending. QVERIFY
    // can't be used here, as it returns without a value.
    if (!QTest::qWaitFor([&] { return done; }, 12000))
        qFatal("the keyring did not answer");
    return password;
}

// Picks the passwords out of the requests in the order the server lists them. A request without a
// password adds an empty string, so the list's size is still the number of "Authenticate" calls.
QStringList sentPasswords(const RCJsonRpcTestServer &server)
{
    QStringList passwords;
    for (const auto &request : server.requests()) {
        if (request.rpcMethod() == QLatin1String("Authenticate"))
            passwords << request.params().value(QLatin1String("Password")).toString();
    }
    return passwords;
}

} // namespace

// The two tests need opposite surroundings: the first a keyring that answers, the second none at
// all. They can't both pass in one run.
class TestPrefsPasswordKeyring : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(RCTranslations::install() > 0); }

    // Typed into the preferences, the password reaches the real keyring and the router's next
    // "Authenticate", and no log line or file of the run holds it.
    void savedPasswordIsUsedAndNeverWrittenOut()
    {
        // Declared first, so the directory object outlives everything that writes into it.
        RCTestHome home;
        // Starts from the default options and turns off the system log and the console; the log
        // file is what the test reads. The pointer lets the test destroy the logging before it
        // opens that file.
        auto logging = std::make_unique<RCLogging>([&] {
            RCLogging::Options options = RCLogging::defaultOptions();
            options.systemLog = false;
            options.console = false;
            return options;
        }());
        logging->installQtMessageHandler();

        RCJsonRpcTestServer router;
        // Any password gets a token, so the default and the typed one both log in. The test judges
        // by which password was sent, not by whether it was accepted.
        router.setHandler([](const RCJsonRpcTestServer::Request &request) {
            if (request.rpcMethod() == QLatin1String("Authenticate"))
                return RCJsonRpcTestServer::Response::result(
                    QJsonObject{{QStringLiteral("API"), 1}, {QStringLiteral("Token"), QStringLiteral("tok")}});
            return RCJsonRpcTestServer::Response::result(QJsonObject());
        });

        {
            // What uses the keyring and the preferences lives in this inner scope, so it is
            // destroyed before the files are searched. The store comes first because the database,
            // the manager and the window are given its address.
            RCKeychainCredentialStore keychain(std::chrono::seconds(10));
            RCNotificationCenter center;
            RCPreferences preferences;
            // Must come before startDefaultRouter(), which would otherwise not reach the test
            // server's port.
            preferences.setRouterPort(router.port());
            RCRouterConnectionSettingsDatabase database(
                home.dataHome() + QStringLiteral("/") + RCRouterConnectionSettingsDatabase::fileName, &keychain);
            database.readSettings();
            RCRouterManager manager(preferences, database, &keychain, nullptr, &center);
            manager.startDefaultRouter();
            QTRY_VERIFY_WITH_TIMEOUT(manager.activeRouter() && manager.activeRouter()->isActive(), 15000);
            // One login with the default password. This holds only if the keyring has no item when
            // the test starts.
            QCOMPARE(sentPasswords(router), QStringList{QStringLiteral("itoopie")});

            RCPreferencesWindowController window(preferences, manager, database, &keychain, &center);
            window.showWindow();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            RCPrefsGeneralViewController *pane = window.generalPrefsCtrl();
            // The pane learns of the keyring's answer later, so its state is polled.
            QTRY_COMPARE_WITH_TIMEOUT(pane->passwordState(), RCPrefsGeneralViewController::PasswordState::NotStored,
                                      12000);

            QLineEdit *field = pane->passwordTextField();
            // The keys go to the field as a user's would, and Return ends the editing, which is
            // what saves the password.
            field->setFocus();
            QTest::keyClicks(field, secret);
            QTest::keyClick(field, Qt::Key_Return);
            QTRY_COMPARE_WITH_TIMEOUT(pane->passwordState(), RCPrefsGeneralViewController::PasswordState::Stored,
                                      12000);
            // Asks the keyring itself, so the check doesn't rest on what the pane reports.
            QCOMPARE(keyringPassword(), std::optional(secret));
            // The first login used the default and the second follows the save. The size is
            // awaited first because last() would otherwise still be the default.
            QTRY_COMPARE_WITH_TIMEOUT(sentPasswords(router).size(), 2, 15000);
            QCOMPARE(sentPasswords(router).last(), secret);
            QTRY_VERIFY_WITH_TIMEOUT(manager.activeRouter()->isActive(), 15000);

            // A new run of the pane finds the stored item and says so, without showing it.
            pane->loadDefaultValues();
            QTRY_COMPARE_WITH_TIMEOUT(pane->passwordState(), RCPrefsGeneralViewController::PasswordState::Stored,
                                      12000);
            QCOMPARE(field->text(), QString());

            QTest::mouseClick(static_cast<QPushButton *>(pane->clearPasswordButton()), Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(pane->passwordState(), RCPrefsGeneralViewController::PasswordState::NotStored,
                                      12000);
            // Clearing removes the item itself, and a third login then falls back to the default
            // password.
            QCOMPARE(keyringPassword(), std::nullopt);
            QTRY_COMPARE_WITH_TIMEOUT(sentPasswords(router).size(), 3, 15000);
            QCOMPARE(sentPasswords(router).last(), QStringLiteral("itoopie"));
            // Puts the preferences on disk now, so that the search below covers them.
            preferences.synchronize();
        }
        // Taken before the reset, while there is still an object to ask.
        const QString logFile = QString::fromStdString(logging->currentLogFilePath().string());
        logging.reset(); // writes out what is queued

        QFile log(logFile);
        QVERIFY(log.open(QIODevice::ReadOnly));
        // Shows that the log did record the save; an empty log would pass the search below without
        // proving anything.
        QVERIFY(log.readAll().contains("Router password stored in the keyring"));
        int files = 0;
        // The text is searched for in UTF-8 and in UTF-16 in the machine's byte order. Its 27
        // characters make needles of 27 and 54 bytes, hence the size times two.
        const QByteArray needles[] = {secret.toUtf8(),
                                      QByteArray(reinterpret_cast<const char *>(secret.utf16()), secret.size() * 2)};
        // Hidden files and subdirectories are included, since settings are often kept in dot
        // directories.
        QDirIterator it(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            // A file that can't be read fails the test instead of being skipped unsearched.
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
            const QByteArray content = file.readAll();
            for (const QByteArray &needle : needles)
                QVERIFY2(!content.contains(needle), qPrintable(file.fileName()));
            ++files;
        }
        // Without this, a walk that found no files would pass.
        QVERIFY(files >= 3); // the log, the preferences and the known routers at least
    }

    // Registered to run with no session bus: no keyring can be reached.
    void noKeyringDisablesTheField()
    {
        RCTestHome home;
        RCKeychainCredentialStore keychain(std::chrono::seconds(10));
        RCNotificationCenter center;
        RCPreferences preferences;
        RCRouterConnectionSettingsDatabase database(home.path() + QStringLiteral("/Known.plist"), &keychain);
        RCRouterManager manager(preferences, database, &keychain, nullptr, &center);
        // The pane stands alone here, without a window, and still has to find out by itself that
        // there is no keyring.
        RCPrefsGeneralViewController pane(preferences, manager, database, &keychain, &center);
        QTRY_COMPARE_WITH_TIMEOUT(pane.passwordState(), RCPrefsGeneralViewController::PasswordState::NoKeyring, 12000);
        // With nowhere to store or clear a password, both controls must refuse input.
        QVERIFY(!pane.passwordTextField()->isEnabled());
        QVERIFY(!pane.clearPasswordButton()->isEnabled());
    }
};

QTEST_MAIN(TestPrefsPasswordKeyring)
#include "TestPrefsPasswordKeyring.moc"
