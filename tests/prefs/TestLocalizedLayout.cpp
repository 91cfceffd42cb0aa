// SPDX-License-Identifier: GPL-3.0-or-later
#include "prefs/RCPrefsAddressInput.h"
#include "session/RCRouterStatusText.h"
#include "views/RCControlButton.h"
#include "views/RCControlViewController.h"
#include "views/RCMainViewController.h"
#include "views/RCNotificationView.h"
#include "views/RCTabsControl.h"

#include "RCLanguageTables.h"
#include "RCPrefsTestFixture.h"

#include <QAbstractButton>
#include <QDir>
#include <QJsonObject>
#include <QRegularExpression>
#include <QScopeGuard>

namespace {

// The texts of the shown labels and buttons under `root` that do not fit the room they were given.
QStringList clippedTexts(const QWidget *root)
{
    QStringList clipped;
    for (const QLabel *label : root->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(root) || label->text().isEmpty() || Qt::mightBeRichText(label->text()))
            continue;
        // The label's own measure, which knows the fallback fonts a text in another script is drawn with.
        const bool fits = label->wordWrap() ? label->heightForWidth(label->width()) <= label->height()
                                            : label->sizeHint().width() <= label->width() &&
                                                  label->sizeHint().height() <= label->height();
        if (!fits)
            clipped << label->text();
    }
    for (const QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
        if (!button->isVisibleTo(root) || button->text().isEmpty())
            continue;
        if (button->sizeHint().width() > button->width())
            clipped << button->text();
    }
    return clipped;
}

// Saves a picture of the widget when the run asks for them (QUILLMERE_SCREENSHOT_DIR).
void saveShot(QWidget &widget, const QString &name)
{
    const QString folder = qEnvironmentVariable("QUILLMERE_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
    QVERIFY(widget.grab().save(QStringLiteral("%1/%2@%3x.png").arg(folder, name, scale)));
}

QStringList bannerKeys()
{
    // Every message the banner can carry: the network states of both router kinds and the errors it names.
    QStringList keys;
    for (const QString &table : {QStringLiteral("status"), QStringLiteral("tabs")}) {
        QFile file(QStringLiteral(QUILLMERE_TRANSLATIONS_DIR "/quillmere_%1_en.ts").arg(table));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        static const QRegularExpression source(
            QStringLiteral("<source>((?:k\\w*NetStatus|RCError|kRouter)\\w*)</source>"));
        // The transport's and the client's errors, shown in their own words: their English is the key.
        static const QRegularExpression errorText(QStringLiteral("<source>([^<]* [^<]*)</source>"));
        const QString text = QString::fromUtf8(file.readAll());
        for (const auto &match : source.globalMatch(text))
            keys << match.captured(1);
        if (table == QLatin1String("status")) {
            for (const auto &match : errorText.globalMatch(text))
                keys << match.captured(1).replace(QStringLiteral("&apos;"), QStringLiteral("'"));
        }
    }
    return keys;
}

} // namespace

// In every language we ship, the window's texts fit: the tabs, the banner's messages and the preferences.
class TestLocalizedLayout : public QObject
{
    Q_OBJECT

private slots:
    void textsFit_data()
    {
        QTest::addColumn<QString>("language");
        for (const char *language : {"en", "de", "fr", "es", "ru", "zh_CN", "pt_BR"})
            QTest::newRow(language) << QString::fromLatin1(language);
    }

    void textsFit()
    {
        QFETCH(QString, language);
        const RCLanguageTables tables(language);
        QVERIFY(tables.count() > 0);
        RCPrefsTestFixture f;

        RCMainViewController view(f.preferences, &f.center);
        // A router that reports a two-line warning, so the banner shows with the tabs.
        auto router = f.makeActiveRouter();
        QVERIFY(
            f.answerRouterInfo(*router, QJsonObject{{QStringLiteral("i2p.router.net.status"), 4},
                                                    {QStringLiteral("i2p.router.version"), QStringLiteral("0.9.62")},
                                                    {QStringLiteral("i2p.router.uptime"), 7200000}}));
        view.setRepresentedObject(router.get());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QStringList clipped;
        for (qint64 segment = 0; segment < 3; ++segment) {
            view.tabsControl()->setSelectedSegment(segment);
            view.tabsControlAction(view.tabsControl());
            QApplication::processEvents();
            clipped << clippedTexts(&view);
            saveShot(view, QStringLiteral("%1-tab%2").arg(language).arg(segment));
        }
        // The control tab's question before a shutdown, with its two answers.
        RCControlViewController *control = view.controlViewController();
        control->actionButton2()->click();
        QCOMPARE(control->pendingConfirmation(), RCControlViewController::Action::ShutdownGracefully);
        QApplication::processEvents();
        clipped << clippedTexts(&view);
        saveShot(view, QStringLiteral("%1-tab2-confirmation").arg(language));
        control->dismissConfirmation();

        // Wrapped at the banner's width, no line of a message is cut off at its bottom edge.
        const QLabel *banner = view.notificationView()->multiLineTextField();
        const QStringList keys = bannerKeys();
        QVERIFY(keys.size() > 20);
        QStringList texts;
        for (const QString &key : keys)
            texts << QCoreApplication::translate("Localizable", key.toUtf8().constData());
        // Messages composed of parts, with the values a user meets in them, the time in the language's form.
        const QLocale defaultLocale;
        QLocale::setDefault(QLocale(language));
        auto restoreLocale = qScopeGuard([&] { QLocale::setDefault(defaultLocale); });
        const QDateTime now = QDateTime::currentDateTime();
        const QDateTime later = now.addSecs(300);
        for (const bool stored : {true, false})
            texts << *RCRouterStatusText::messageForRefusedPassword(stored, later, now).text;
        for (const QString &config :
             {QStringLiteral("/etc/i2pd/i2pd.conf"), QDir::homePath() + QStringLiteral("/.i2pd/i2pd.conf")}) {
            RCRouterProcessFinder::Router i2pd;
            i2pd.configPath = config;
            texts << *RCRouterStatusText::messageForLocalRouter(i2pd)->text;
        }
        for (const QString &text : std::as_const(texts)) {
            const QRect wrapped =
                banner->fontMetrics().boundingRect(QRect(0, 0, banner->width(), 10000), Qt::TextWordWrap, text);
            if (wrapped.height() > banner->height())
                clipped << text;
        }

        RCPreferencesWindowController window(f.preferences, *f.manager, f.database, &f.credentials, &f.center);
        QVERIFY(showAndActivate(window));
        // The window grows to its pane with an animation, also when a text's font comes late: what still does
        // not fit once it has had its time is clipped.
        static_cast<void>(
            QTest::qWaitFor([&] { return resizeSettled(window) && clippedTexts(&window).isEmpty(); }, 20000));
        clipped << clippedTexts(&window);
        saveShot(window, language + QStringLiteral("-preferences"));
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1String("\n"))));
    }

    void messagesNameFieldsAsLabelled_data() { textsFit_data(); }

    // A message that sends the user to another field names it as its label does, in every language.
    void messagesNameFieldsAsLabelled()
    {
        QFETCH(QString, language);
        const RCLanguageTables tables(language);
        QVERIFY(tables.count() > 0);
        const QString message =
            RCPrefsAddressInput::hostInputError(QStringLiteral("router.lan:7650")).value_or(QString());
        QString label = QCoreApplication::translate("Localizable", "PrefsPortTitle");
        // The label without its colon, which differs between languages (":", " :", the full-width one).
        static const QRegularExpression colon(
            QStringLiteral("[\\s\\x{00A0}\\x{202F}]*[:\\x{FF1A}][\\s\\x{00A0}\\x{202F}]*$"));
        label.remove(colon);
        QVERIFY(!label.isEmpty());
        QVERIFY2(message.contains(label), qPrintable(message + QStringLiteral(" / ") + label));
    }
};

QTEST_MAIN(TestLocalizedLayout)
#include "TestLocalizedLayout.moc"
