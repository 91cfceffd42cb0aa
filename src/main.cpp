// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RCAppDelegate.h"
#include "app/RCCommandLine.h"
#include "app/RCLogging.h"
#include "app/RCRouterControlCommand.h"
#include "app/RCSingleInstance.h"
#include "app/RCStatusCommand.h"
#include "app/RCUnixSignalWatcher.h"
#include "platform/RCApplicationIdentifier.h"
#include "platform/RCKeychainCredentialStore.h"
#include "platform/RCNotificationCenter.h"
#include "platform/RCRenamedServiceCredentialStore.h"
#include "platform/RCTranslations.h"
#include "session/RCRouterManager.h"
#include "session/RCScriptedRouterCommand.h"
#include "session/RCStatusFeed.h"
#include "settings/RCPreferences.h"
#include "settings/RCRouterConnectionSettingsDatabase.h"

#include <QApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    const QString buildNumber = QStringLiteral(QUILLMERE_BUILD_NUMBER);
    // Before the application object: --help and --version need no display.
    const RCCommandLine commandLine(RCCommandLine::argumentsOf(argc, argv), QStringLiteral(QUILLMERE_VERSION),
                                    buildNumber);
    if (const auto status = commandLine.finishEarly())
        return *status;
    if (commandLine.action() == RCCommandLine::Action::ShowStatus)
        return RCStatusCommand::run(argc, argv, commandLine);
    if (commandLine.action() == RCCommandLine::Action::RestartRouter ||
        commandLine.action() == RCCommandLine::Action::ShutdownRouter)
        return RCRouterControlCommand::run(argc, argv, commandLine);
    // Still before any thread starts; the commands above are stopped by Ctrl+C as any command is.
    RCUnixSignalWatcher::blockTerminationSignals();

    // The log comes next, so that a start that fails early (no display) still leaves its Error line.
    RCLogging::Options logOptions = RCLogging::defaultOptions();
    logOptions.verboseConsole = commandLine.isVerbose();
    // Until this start is known to be the one that runs: a start that hands over leaves the files alone.
    logOptions.holdFileOutput = true;
    RCLogging logging(logOptions);
    logging.installQtMessageHandler();
    RCAppDelegate::initializeLogging(logging, buildNumber);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillmere"));
    QApplication::setApplicationVersion(QStringLiteral(QUILLMERE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("org.quillmere.Quillmere"));
    app.setProperty("buildNumber", buildNumber);
    // A tray application lives on when its windows close.
    QApplication::setQuitOnLastWindowClosed(false);

    RCSingleInstance instance;
    // An instance that ends while this start hands over to it leaves its place to this start.
    for (int attempt = 1; !instance.claim(); ++attempt) {
        const RCSingleInstance::Handover handover = instance.notifyRunningInstance();
        if (handover == RCSingleInstance::Handover::Answered) {
            logging.discardFileOutput();
            logging.log(RCLogging::Info, std::string_view("Quillmere runs already; it opens its window"));
            return 0;
        }
        if (handover == RCSingleInstance::Handover::NoAnswer || attempt == 3) {
            logging.log(RCLogging::Error,
                        std::string_view("Quillmere runs already but does not answer; stop it or try again later"));
            return 1;
        }
    }
    logging.releaseFileOutput();

    RCTranslations::install();
    RCUnixSignalWatcher signalWatcher;

    RCPreferences preferences;
    RCKeychainCredentialStore keychain;
    // The demo's throwaway router gets neither the user's router password nor a place among their tokens.
    RCRenamedServiceCredentialStore demoKeychain(keychain, RCApplicationIdentifier,
                                                 RCRenamedServiceCredentialStore::demoService);
    const bool demo =
        qEnvironmentVariable(RCRenamedServiceCredentialStore::demoEnvironmentVariable) == QLatin1String("1");
    RCCredentialStore *credentialStore = demo ? static_cast<RCCredentialStore *>(&demoKeychain) : &keychain;
    RCRouterConnectionSettingsDatabase database(QDir(RCRouterConnectionSettingsDatabase::applicationSupportDir())
                                                    .filePath(RCRouterConnectionSettingsDatabase::fileName),
                                                credentialStore);
    database.readSettings();

    RCAppDelegate::Services services = RCAppDelegate::defaultServices();
    services.preferences = &preferences;
    services.database = &database;
    services.credentialStore = credentialStore;
    RCAppDelegate delegate(std::move(services));
    QObject::connect(&instance, &RCSingleInstance::showWindowRequested, &delegate, &RCAppDelegate::showMainWindow);
    // Followers of the status get the session's own updates: they add no request to the router.
    RCStatusFeed statusFeed(RCNotificationCenter::defaultCenter(), [&delegate]() -> RCRouter * {
        RCRouterManager *manager = delegate.routerManager();
        return manager ? manager->activeRouter() : nullptr;
    });
    instance.setStatusProvider([&statusFeed] { return statusFeed.currentLine(); });
    QObject::connect(&statusFeed, &RCStatusFeed::changed, &instance, &RCSingleInstance::publishStatus);
    instance.setCommandHandler([&delegate](RCScriptedRouterCommand::Command command) {
        RCRouterManager *manager = delegate.routerManager();
        return RCScriptedRouterCommand::token(
            RCScriptedRouterCommand::perform(manager ? manager->activeRouter() : nullptr, command));
    });
    // The session is ending: no window may hold it up (the signals wait until the event loop runs).
    QObject::connect(&signalWatcher, &RCUnixSignalWatcher::terminationRequested, &delegate, &RCAppDelegate::quit);
    delegate.applicationDidFinishLaunching();

    return QApplication::exec();
}
