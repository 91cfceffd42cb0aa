// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RCAppDelegate.h"
#include "app/RCMainWindowController.h"
#include "platform/RCTranslations.h"
#include "settings/RCPreferences.h"
#include "settings/RCRouterConnectionSettingsDatabase.h"
#include "views/RCMainViewController.h"
#include "views/RCNotificationView.h"
#include "views/RCTabsControl.h"

#include "RCFakeStatusItem.h"
#include "RCRouterTestFixture.h"
#include "RCTestHome.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QTest>

using Script = RCScriptedTransport::Script;

namespace {

// What a user whose desktop speaks this language reads in the menu, the tabs and the banner.
struct Expected
{
    QString preferences;
    QString quit;
    QStringList tabs;
    QString cannotConnect;
};

// A language other than these two falls through to an Expected whose strings are empty.
// initTestCase() tests quit for that, so a run for a language without expectations fails at once
// instead of comparing against nothing.
Expected expectedFor(const QString &language)
{
    if (language == QLatin1String("de"))
        return {QStringLiteral("Einstellungen…"),
                QStringLiteral("Quillmere beenden"),
                {QStringLiteral("Netz"), QStringLiteral("Peers"), QStringLiteral("Steuerung")},
                QStringLiteral("Keine Verbindung zum Router. Läuft er, mit eingeschaltetem I2PControl?")};
    if (language == QLatin1String("ru"))
        return {QStringLiteral("Настройки…"),
                QStringLiteral("Выйти из Quillmere"),
                {QStringLiteral("Сеть"), QStringLiteral("Пиры"), QStringLiteral("Управление")},
                QStringLiteral("Нет связи с роутером. Он запущен, и I2PControl включён?")};
    return {};
}

// The texts keep the menu's order and leave out separators, whose text would only add gaps to the
// joined list that the failure messages print.
QStringList actionTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions())
        if (!action->isSeparator())
            texts << action->text();
    return texts;
}

} // namespace

// Started in a desktop whose locale is given by LANG alone, the application speaks its language.
class TestLocalizedLaunch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The runner must set this variable to de or ru. Left unset it gives an empty string,
        // which the next check turns into a failure.
        m_language = qEnvironmentVariable("QUILLMERE_EXPECTED_LANGUAGE");
        QVERIFY(!expectedFor(m_language).quit.isEmpty());
        // The locale must have come from the environment: a name such as de_DE is cut to its first
        // two letters, de, and compared. Without this check a desktop locale that was not picked
        // up would look like a missing translation.
        QCOMPARE(QLocale().name().left(2), m_language);
        // The translations are in place before the delegate exists, so the texts made at launch
        // already come out in the language.
        QVERIFY(RCTranslations::install() > 0);
    }

    void menuTabsAndBannerAreTranslated()
    {
        const Expected expected = expectedFor(m_language);
        RCTestHome home;
        RCRouterTestFixture fixture;
        // With each request refused, the session ends in a connection error, and that is what
        // brings up the banner compared at the end.
        fixture.network.setHandler(
            [](const RCScriptedTransport::Request &) { return Script::fail(QNetworkReply::ConnectionRefusedError); });
        RCPreferences preferences(QDir(home.configHome()).filePath(QStringLiteral("Quillmere/Quillmere.conf")));
        // Not a first start, so neither the arrow nor the tray announcement takes part in this
        // launch.
        preferences.setIsFirstStart(false);
        RCRouterConnectionSettingsDatabase database(
            QDir(home.dataHome()).filePath(QStringLiteral("org.quillmere.Quillmere/KnownRouterSettings.plist")),
            &fixture.credentials);
        // The factory hands ownership to its caller and leaves this pointer to look through. It
        // stays null if the item is not made, which is checked before its first use.
        RCFakeStatusItem *statusItem = nullptr;
        RCAppDelegate::Services services;
        services.preferences = &preferences;
        services.database = &database;
        services.credentialStore = &fixture.credentials;
        services.transport = &fixture.network;
        services.notificationCenter = &fixture.center;
        services.makeStatusItem = [&statusItem] {
            auto item = std::make_unique<RCFakeStatusItem>();
            statusItem = item.get();
            return item;
        };
        services.openUrl = [](const QUrl &) {
            return true;
        };
        services.documentsFolder = QDir(home.path()).filePath(QStringLiteral("documents"));
        RCAppDelegate delegate(std::move(services));
        delegate.applicationDidFinishLaunching();

        QVERIFY(statusItem && statusItem->menu());
        const QStringList menu = actionTexts(statusItem->menu());
        QVERIFY2(menu.contains(expected.preferences), qPrintable(menu.join(QLatin1String(" | "))));
        QVERIFY2(menu.contains(expected.quit), qPrintable(menu.join(QLatin1String(" | "))));

        statusItem->clickPrimary();
        RCMainViewController *view = delegate.mainWindowController()->mainViewController();
        QVERIFY(view);
        // A segment without a label counts as an empty string, so a missing tab fails the
        // comparison.
        for (int segment = 0; segment < expected.tabs.size(); ++segment)
            QCOMPARE(view->tabsControl()->labelForSegment(segment).value_or(QString()), expected.tabs[segment]);
        // The refusal arrives through the event loop, so the banner is polled for, not read once.
        QTRY_COMPARE(view->notificationView()->message().value_or(QString()), expected.cannotConnect);
    }

private:
    QString m_language;
};

QTEST_MAIN(TestLocalizedLaunch)
#include "TestLocalizedLaunch.moc"
