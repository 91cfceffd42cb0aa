// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RCError.h"
#include "platform/RCTranslations.h"
#include "session/RCRouterStatusText.h"

#include "RCLanguageTables.h"

#include <QDir>
#include <QTest>
#include <QTranslator>

#include <optional>

// Checks what RCRouterStatusText puts in the status banner, in the tooltip and in the copied text,
// for router status codes, errors, refused passwords, graceful commands and routers found on this
// computer. Qt Test pairs a slot with the "_data" slot of the same name: the latter fills a table,
// and the former runs once for each row, fetching the columns by name. Tests that install no
// string table compare bare message keys, while the others load a table first and compare finished
// sentences. That makes the application's installed translators state shared between tests, so a
// table left in place changes what later tests read. Slots run in the order they are declared
// here.
class TestRCRouterStatusText : public QObject
{
    Q_OBJECT

private slots:
    void i2pdCodesByVersion_data();
    void i2pdCodesByVersion();
    void otherRouters_data();
    void otherRouters();
    void errors_data();
    void errors();
    void errorsInTheUsersLanguage_data();
    void errorsInTheUsersLanguage();
    void refusedPassword_data();
    void refusedPassword();
    void gracefulCommandProgress_data();
    void gracefulCommandProgress();
    void localRouterAdvice_data();
    void localRouterAdvice();
    void localRouterAdviceWritesTheHomeFolderShort();
};

using OptionalString = std::optional<QString>;

// Both of i2pd's numberings, the version that switches between them, and versions that cannot be read.
void TestRCRouterStatusText::i2pdCodesByVersion_data()
{
    // Each row below must stream its values in this column order and with exactly these types,
    // because Qt Test checks them at run time. That is why the codes are wrapped in qint64 and
    // single versions in OptionalString: a plain 0 would arrive as an int and be rejected.
    QTest::addColumn<OptionalString>("version");
    QTest::addColumn<qint64>("netStatus");
    QTest::addColumn<QString>("key"); // empty: no banner
    QTest::addColumn<RCBannerStyle>("style");

    const RCBannerStyle warning = RCBannerStyle::Warning;
    const RCBannerStyle information = RCBannerStyle::Information;
    const OptionalString old = QStringLiteral("2.45.1");
    const OptionalString current = QStringLiteral("2.50.2");
    const QString unknown = QStringLiteral("kI2pdNetStatusUnknown");

    // Up to code 5 the older numbering differs from the newer one by an extra Testing at 1, which
    // pushes the later states up by one: Firewalled is 2 here and 1 in the 2.50 rows. Only
    // Firewalled is a warning; the other states shown are information.
    QTest::newRow("2.45 0 OK") << old << qint64(0) << QString() << information;
    QTest::newRow("2.45 1 Testing") << old << qint64(1) << QStringLiteral("kI2pdNetStatusTesting") << information;
    QTest::newRow("2.45 2 Firewalled") << old << qint64(2) << QStringLiteral("kI2pdNetStatusFirewalled") << warning;
    QTest::newRow("2.45 3 Unknown") << old << qint64(3) << unknown << information;
    QTest::newRow("2.45 4 Proxy") << old << qint64(4) << QStringLiteral("kI2pdNetStatusProxy") << information;
    QTest::newRow("2.45 5 Mesh") << old << qint64(5) << QStringLiteral("kI2pdNetStatusMesh") << information;
    QTest::newRow("2.45 6 not in its table") << old << qint64(6) << unknown << information;

    QTest::newRow("2.50 0 OK") << current << qint64(0) << QString() << information;
    QTest::newRow("2.50 1 Firewalled") << current << qint64(1) << QStringLiteral("kI2pdNetStatusFirewalled") << warning;
    QTest::newRow("2.50 2 Unknown") << current << qint64(2) << unknown << information;
    QTest::newRow("2.50 3 Proxy") << current << qint64(3) << QStringLiteral("kI2pdNetStatusProxy") << information;
    QTest::newRow("2.50 4 Mesh") << current << qint64(4) << QStringLiteral("kI2pdNetStatusMesh") << information;
    QTest::newRow("2.50 5 Stan") << current << qint64(5) << QStringLiteral("kI2pdNetStatusStan") << information;
    // A code the table does not hold, above its end or below zero, must still give the Unknown
    // banner as information, not an empty one and not a warning.
    QTest::newRow("2.50 9 of a newer version") << current << qint64(9) << unknown << information;
    QTest::newRow("2.50 negative") << current << qint64(-1) << unknown << information;

    // The numbering switches at 2.49. Code 1 shows which table was taken, since it means Testing
    // in the old one and Firewalled in the new one: 2.48.9 must give the first and 2.49, with its
    // patch number left out, the second.
    QTest::newRow("2.48.9 still the old table") << OptionalString(QStringLiteral("2.48.9")) << qint64(1)
                                                << QStringLiteral("kI2pdNetStatusTesting") << information;
    QTest::newRow("2.49 without a patch number")
        << OptionalString(QStringLiteral("2.49")) << qint64(1) << QStringLiteral("kI2pdNetStatusFirewalled") << warning;
    // A higher major number with a low minor one must stay on the new table. Code 2 tells them
    // apart: Unknown in the new table, Firewalled with a warning in the old one. Comparing the
    // minor number alone, 0 against 49, would pick the wrong one.
    QTest::newRow("3.0.0 keeps the new table")
        << OptionalString(QStringLiteral("3.0.0")) << qint64(2) << unknown << information;
    // As text, "2.100.0" sorts before "2.49" because "1" comes before "4", and code 1 would then
    // read as Testing. Compared number by number, 100 is above 49, so the new table applies and
    // the answer is Firewalled.
    QTest::newRow("2.100.0 compared as numbers") << OptionalString(QStringLiteral("2.100.0")) << qint64(1)
                                                 << QStringLiteral("kI2pdNetStatusFirewalled") << warning;

    // With an unreadable version neither numbering can be chosen, so code 1 must give Unknown
    // rather than a guess between Testing and Firewalled. The list holds a missing version and an
    // empty one, which are different optionals, then a single number, a non-numeric part, a
    // leading letter, a fourth part and an oversized major number.
    for (const OptionalString &version :
         {OptionalString(), OptionalString(QString()), OptionalString(QStringLiteral("2")),
          OptionalString(QStringLiteral("2.45.x")), OptionalString(QStringLiteral("v2.45.1")),
          OptionalString(QStringLiteral("2.45.1.7")), OptionalString(QStringLiteral("99999999.1"))}) {
        // The ternary needs the same type on both sides, hence the explicit QByteArray. The buffer
        // has to outlive the newRow call, which takes a bare pointer and keeps its own copy of the
        // name.
        const QByteArray name = "unreadable version " + (version ? version->toUtf8() : QByteArray("(none)"));
        QTest::newRow(name.constData()) << version << qint64(1) << unknown << information;
    }
    // Code 0 is OK in both numberings, so it needs no version: the banner stays away even when the
    // version cannot be read.
    QTest::newRow("unreadable version, OK")
        << OptionalString(QStringLiteral("?")) << qint64(0) << QString() << information;
}

void TestRCRouterStatusText::i2pdCodesByVersion()
{
    QFETCH(OptionalString, version);
    QFETCH(qint64, netStatus);
    QFETCH(QString, key);
    QFETCH(RCBannerStyle, style);

    // i2pd's status text is a bare number and never news, whatever it says.
    const auto message =
        RCRouterStatusText::messageForStatus(RCRouterKind::I2pd, version, netStatus, QStringLiteral("1"));
    // An empty key column stands for no banner, so the text has to be absent altogether and not
    // merely empty. The style is checked in either case.
    QCOMPARE(message.text.has_value(), !key.isEmpty());
    QCOMPARE(message.style, style);
    // Rows without a banner end here, because the last check dereferences the optional text.
    if (!message.text)
        return;
    QCOMPARE(message.key, key);
    // Without a string table the text is the key itself.
    QCOMPARE(*message.text, key);
}

// The Java router, and a router not yet told apart, keep the Java table and its status sentence.
void TestRCRouterStatusText::otherRouters_data()
{
    QTest::addColumn<RCRouterKind>("kind");
    QTest::addColumn<qint64>("netStatus");
    QTest::addColumn<OptionalString>("status");
    QTest::addColumn<QString>("text"); // empty: no banner
    QTest::addColumn<RCBannerStyle>("style");

    const RCBannerStyle warning = RCBannerStyle::Warning;
    const RCBannerStyle information = RCBannerStyle::Information;
    const OptionalString accepting = QStringLiteral("Accepting tunnels");
    const auto java = RCRouterKind::JavaI2P;
    // The rows show how code and sentence combine. A code from 1 to 14 brings its own text and
    // hides the sentence, as in "1 Testing". With 0 or a code past the table the sentence is shown
    // instead, unless it is "Accepting tunnels", which is no news. The style follows the code
    // alone: information for 0, warning for anything else.
    QTest::newRow("OK, accepting tunnels") << java << qint64(0) << accepting << QString() << information;
    QTest::newRow("OK, no status") << java << qint64(0) << OptionalString() << QString() << information;
    QTest::newRow("OK, other status") << java << qint64(0) << OptionalString(QStringLiteral("Rejecting tunnels"))
                                      << QStringLiteral("Rejecting tunnels") << information;
    QTest::newRow("1 Testing") << java << qint64(1) << accepting << QStringLiteral("kNetStatusTesting") << warning;
    QTest::newRow("14 last of the table")
        << java << qint64(14) << accepting << QStringLiteral("kNetStatusErrorUDPDisabledAndTCPUnset") << warning;
    // No text, yet the style still says something is off.
    QTest::newRow("42 beyond the table, accepting tunnels") << java << qint64(42) << accepting << QString() << warning;
    QTest::newRow("15 beyond the table, with status")
        << java << qint64(15) << OptionalString(QStringLiteral("Rejecting tunnels"))
        << QStringLiteral("Rejecting tunnels") << warning;
    // An undetermined router is read with the Java table, so code 2 gives kNetStatusFirewalled and
    // not one of the kI2pd keys.
    QTest::newRow("not yet told, 2 Firewalled")
        << RCRouterKind::Unknown << qint64(2) << accepting << QStringLiteral("kNetStatusFirewalled") << warning;
}

void TestRCRouterStatusText::otherRouters()
{
    QFETCH(RCRouterKind, kind);
    QFETCH(qint64, netStatus);
    QFETCH(OptionalString, status);
    QFETCH(QString, text);
    QFETCH(RCBannerStyle, style);

    // The version says nothing about the Java router's numbering.
    const auto message = RCRouterStatusText::messageForStatus(kind, QStringLiteral("2.45.1"), netStatus, status);
    // An absent text becomes an empty string here, which matches the empty column used for rows
    // without a banner.
    QCOMPARE(message.text.value_or(QString()), text);
    QCOMPARE(message.style, style);
}

void TestRCRouterStatusText::errors_data()
{
    QTest::addColumn<RCError>("error");
    QTest::addColumn<QString>("text");

    // The first three rows carry no description, so the expected text is the key chosen from
    // domain and code together. The last two show the fallback: a code without a text of its own,
    // or a known code under another domain, leaves the error's own description in place.
    QTest::newRow("cannot connect") << RCError(NSURLErrorDomain, NSURLErrorCannotConnectToHost)
                                    << QStringLiteral("RCErrorCantConnectToRouter");
    QTest::newRow("timeout") << RCError(NSURLErrorDomain, NSURLErrorTimedOut)
                             << QStringLiteral("RCErrorConnectionTimeout");
    QTest::newRow("certificate changed") << RCError(NSURLErrorDomain, NSURLErrorServerCertificateUntrusted)
                                         << QStringLiteral("RCErrorCertificateChanged");
    QTest::newRow("other URL error, its own words")
        << RCError(NSURLErrorDomain, NSURLErrorCannotFindHost, QStringLiteral("Host not found"))
        << QStringLiteral("Host not found");
    QTest::newRow("same code, other domain")
        << RCError(RCJsonRpcErrorDomain, NSURLErrorTimedOut, QStringLiteral("Strange answer"))
        << QStringLiteral("Strange answer");
}

void TestRCRouterStatusText::errors()
{
    QFETCH(RCError, error);
    QFETCH(QString, text);
    const RCRouterStatusText::Message message = RCRouterStatusText::messageForError(error);
    QCOMPARE(message.text, std::optional(text));
    QCOMPARE(message.style, RCBannerStyle::Warning);
}

// The transport's and the client's own texts reach the banner in the user's language, with their values in
// place whatever they hold; a router's own words are shown as they came. The error itself keeps its English.
void TestRCRouterStatusText::errorsInTheUsersLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<RCError>("error");
    QTest::addColumn<QString>("text");

    const RCError notHttp(NSURLErrorDomain, NSURLErrorBadServerResponse,
                          QStringLiteral("The router's answer is not HTTP."));
    QTest::newRow("plain text, German") << QStringLiteral("de") << notHttp
                                        << QStringLiteral("Die Antwort des Routers ist kein HTTP.");
    // The description is dereferenced directly because notHttp was built with one. In English the
    // sentence must come out unchanged.
    QTest::newRow("plain text, English") << QStringLiteral("en") << notHttp << *notHttp.description();
    QTest::newRow("no session token, Russian")
        << QStringLiteral("ru")
        << RCError(RCJsonRpcErrorDomain, 0,
                   QStringLiteral("The router gave no session token. Is the API password right?"))
        << QStringLiteral("Роутер не выдал токен сеанса. Верен ли пароль API?");
    // The translated sentence is built around two values lifted from the English one, the parser's
    // reason and the offset 17. The reason itself stays in English.
    QTest::newRow("two values, Chinese")
        << QStringLiteral("zh_CN")
        << RCError(RCJsonParserErrorDomain, 3,
                   QStringLiteral("The answer is not valid JSON: unterminated string at offset 17."))
        << QStringLiteral("应答不是有效的 JSON：unterminated string，位于偏移 17。");
    // Values that look like placeholders or patterns are taken as they are.
    QTest::newRow("values with % and brackets, French")
        << QStringLiteral("fr")
        << RCError(RCResponseValidationErrorDomain, NSURLErrorBadServerResponse,
                   QStringLiteral("Request failed: 100% [%2] (.*) (500)"))
        << QStringLiteral("La requête a échoué : 100% [%2] (.*) (500)");
    QTest::newRow("an address, Spanish") << QStringLiteral("es")
                                         << RCError(
                                                NSURLErrorDomain, NSURLErrorCannotFindHost,
                                                QStringLiteral("The router address http://[::1 is not a valid URL."))
                                         << QStringLiteral("La dirección del router http://[::1 no es una URL válida.");
    // A description that matches none of the program's own sentences is passed through unchanged,
    // even with German tables loaded.
    QTest::newRow("the router's own words, German")
        << QStringLiteral("de") << RCError(RCJsonRpcErrorDomain, -32000, QStringLiteral("Router is busy"))
        << QStringLiteral("Router is busy");
    // With no description to translate, the text is a general sentence that names the domain and
    // the code.
    QTest::newRow("no description, Portuguese")
        << QStringLiteral("pt_BR") << RCError(RCJsonRpcErrorDomain, 7)
        << QStringLiteral("Não foi possível concluir a operação. (RCJsonRpcErrorDomain, erro 7.)");
}

void TestRCRouterStatusText::errorsInTheUsersLanguage()
{
    QFETCH(QString, language);
    QFETCH(RCError, error);
    QFETCH(QString, text);
    const RCLanguageTables tables(language);
    // Without this check the English row and the row with the router's own words could pass with
    // no table loaded, since both expect the description unchanged.
    QVERIFY(tables.count() > 0);
    // Taken before the message is made and compared afterwards, so that a translation written back
    // into the error would show up. For the row without a description both sides have to stay
    // empty.
    const std::optional<QString> english = error.description();
    QCOMPARE(RCRouterStatusText::messageForError(error).text, std::optional(text));
    QCOMPARE(error.description(), english);
}

// A refusal names the password that was refused, points at the preferences, and says when the next try is
// once that is a while away.
void TestRCRouterStatusText::refusedPassword_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<int>("nextTryInSeconds");
    QTest::addColumn<QString>("says");
    QTest::addColumn<bool>("tellsNextTry");
    // A nextTryInSeconds of -1 means that no next try is planned. The two timed rows bracket the
    // point from which the time is told: 300 seconds ahead is mentioned, 20 seconds ahead is not.
    QTest::newRow("stored") << true << -1 << QStringLiteral("Stored API password refused") << false;
    QTest::newRow("stock") << false << -1 << QStringLiteral("Stock API password “itoopie” refused") << false;
    QTest::newRow("stored, next try in 5 min") << true << 300 << QStringLiteral("in Preferences") << true;
    QTest::newRow("stock, next try in 20 s") << false << 20 << QStringLiteral("in Preferences") << false;
}

void TestRCRouterStatusText::refusedPassword()
{
    QFETCH(bool, stored);
    QFETCH(int, nextTryInSeconds);
    QFETCH(QString, says);
    QFETCH(bool, tellsNextTry);
    QTranslator table;
    // The expected texts are English sentences, so the table has to be loaded and installed before
    // the message is made; otherwise the bare key would come back.
    QVERIFY(table.load(QStringLiteral(":/i18n/quillmere_status_en.qm")));
    QCoreApplication::installTranslator(&table);
    // One reading of the clock serves both the next try and the call, so the distance between them
    // is exactly the row's number of seconds however slowly the test runs.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const std::optional<QDateTime> nextTry =
        nextTryInSeconds < 0 ? std::nullopt : std::optional(now.addSecs(nextTryInSeconds));
    const RCRouterStatusText::Message message = RCRouterStatusText::messageForRefusedPassword(stored, nextTry, now);
    // The message already holds its finished text, so the table can go now. It is taken out ahead
    // of the checks because a failing check returns from the function at once.
    QCoreApplication::removeTranslator(&table);
    QVERIFY2(message.text.value_or(QString()).contains(says), qPrintable(message.text.value_or(QString())));
    // The text can be dereferenced here: had it been absent, the check above would have searched
    // an empty string, failed and returned.
    QCOMPARE(message.text->contains(QStringLiteral("Next try at ")), tellsNextTry);
    QCOMPARE(message.style, RCBannerStyle::Warning);
}

void TestRCRouterStatusText::gracefulCommandProgress_data()
{
    QTest::addColumn<bool>("restart");
    QTest::addColumn<std::optional<qint64>>("tunnels");
    QTest::addColumn<qint64>("elapsed");
    QTest::addColumn<QString>("says");
    // The elapsed seconds become minutes and seconds, with hours only once there are some: 65 is
    // 1:05, 9 is 0:09, and 3723 is 3600 + 2 × 60 + 3, so 1:02:03. A negative span is shown as
    // 0:00. A missing tunnel count selects a sentence without tunnels, whereas a count of 0 is
    // still reported as a number.
    QTest::newRow("shutdown, tunnels left") << false << std::optional<qint64>(12) << qint64(65)
                                            << QStringLiteral("Shutting down: 12 transit tunnels left, 1:05 elapsed.");
    QTest::newRow("shutdown, none counted")
        << false << std::optional<qint64>() << qint64(9) << QStringLiteral("Shutting down gracefully: 0:09 elapsed.");
    QTest::newRow("restart past an hour") << true << std::optional<qint64>(0) << qint64(3723)
                                          << QStringLiteral("Restarting: 0 transit tunnels left, 1:02:03 elapsed.");
    QTest::newRow("a clock that went back") << false << std::optional<qint64>(3) << qint64(-5)
                                            << QStringLiteral("Shutting down: 3 transit tunnels left, 0:00 elapsed.");
}

void TestRCRouterStatusText::gracefulCommandProgress()
{
    QFETCH(bool, restart);
    QFETCH(std::optional<qint64>, tunnels);
    QFETCH(qint64, elapsed);
    QFETCH(QString, says);
    QTranslator table;
    QVERIFY(table.load(QStringLiteral(":/i18n/quillmere_status_en.qm")));
    QCoreApplication::installTranslator(&table);
    const RCRouterStatusText::Message message =
        RCRouterStatusText::messageForGracefulCommand(restart, tunnels, elapsed);
    QCoreApplication::removeTranslator(&table);
    QCOMPARE(message.text, std::optional(says));
    // Shown whatever the banner filter: the user asked for it and waits.
    QCOMPARE(message.style, RCBannerStyle::Warning);
}

using LocalRouter = std::optional<RCRouterProcessFinder::Router>;
// Makes the type known to Qt's meta-type system, through which test columns and QFETCH pass their
// values. An empty LocalRouter stands for no router found.
Q_DECLARE_METATYPE(LocalRouter)

// A router found on this computer without its control API: the tooltip's words, and what a user copies to
// switch it on, for i2pd the lines of its configuration file named by a comment.
void TestRCRouterStatusText::localRouterAdvice_data()
{
    QTest::addColumn<LocalRouter>("router");
    QTest::addColumn<OptionalString>("words");
    QTest::addColumn<OptionalString>("copied");
    using Kind = RCRouterProcessFinder::Router::Kind;
    // The braces give the router's kind, its configuration file and whether its control API is on.
    // For the file under /etc the copied text also has a systemctl line to restart the service;
    // for the one in a home folder, in the next row, that line is left out.
    QTest::newRow("system i2pd") << LocalRouter({Kind::I2pd, QStringLiteral("/etc/i2pd/i2pd.conf"), false})
                                 << OptionalString(QStringLiteral("I2PControl is off in i2pd"))
                                 << OptionalString(QStringLiteral("# In /etc/i2pd/i2pd.conf, then restart i2pd.\n"
                                                                  "# sudo systemctl restart i2pd\n"
                                                                  "[i2pcontrol]\nenabled = true\n"));
    QTest::newRow("user's i2pd") << LocalRouter({Kind::I2pd, QStringLiteral("/home/ann/.i2pd/i2pd.conf"), false})
                                 << OptionalString(QStringLiteral("I2PControl is off in i2pd"))
                                 << OptionalString(QStringLiteral("# In /home/ann/.i2pd/i2pd.conf, then restart i2pd.\n"
                                                                  "[i2pcontrol]\nenabled = true\n"));
    // Java I2P has no configuration file in this row. What gets copied is the address of the local
    // console page instead of configuration lines.
    QTest::newRow("Java router") << LocalRouter({Kind::JavaI2P, QString(), false})
                                 << OptionalString(QStringLiteral("I2PControl is off in Java I2P"))
                                 << OptionalString(QStringLiteral("http://127.0.0.1:7657/configwebapps"));
    // Its control API listens elsewhere: nothing here to advise.
    QTest::newRow("i2pd with I2PControl on") << LocalRouter({Kind::I2pd, QStringLiteral("/etc/i2pd/i2pd.conf"), true})
                                             << OptionalString() << OptionalString();
    // With no router there are still words to show, but nothing to copy, so the two results are
    // not always present together.
    QTest::newRow("no router") << LocalRouter() << OptionalString(QStringLiteral("No I2P router runs"))
                               << OptionalString();
}

void TestRCRouterStatusText::localRouterAdvice()
{
    QFETCH(LocalRouter, router);
    QFETCH(OptionalString, words);
    QFETCH(OptionalString, copied);
    QTranslator table;
    QVERIFY(table.load(QStringLiteral(":/i18n/quillmere_status_en.qm")));
    QCoreApplication::installTranslator(&table);
    const OptionalString shownWords = RCRouterStatusText::wordsForLocalRouter(router);
    const OptionalString copiedText = RCRouterStatusText::controlSwitchText(router);
    QCoreApplication::removeTranslator(&table);
    // Both results are compared as whole optionals, so an absent text differs from an empty one,
    // and the copied lines must match down to their final line break.
    QCOMPARE(shownWords, words);
    QCOMPARE(copiedText, copied);
    // The tooltip's words are there exactly where the banner has its advice (or says no router runs).
    QCOMPARE(shownWords.has_value(), RCRouterStatusText::messageForLocalRouter(router).has_value());
}

// The banner has three lines for the advice: a file in the home folder is named as a shell user writes it.
void TestRCRouterStatusText::localRouterAdviceWritesTheHomeFolderShort()
{
    // Tables are needed here because the bare key would not contain the path. This function does
    // not take them out again; it is declared last, so the tests that compare bare keys have run
    // by then.
    QVERIFY(RCTranslations::install(QLocale(QStringLiteral("en_US"))) > 0);
    RCRouterProcessFinder::Router i2pd;
    i2pd.configPath = QDir::homePath() + QStringLiteral("/.i2pd/i2pd.conf");
    // The space before the tilde is part of the check: it shows that the path begins with "~",
    // with nothing left in front of it.
    QVERIFY2(RCRouterStatusText::messageForLocalRouter(i2pd)->text->contains(QStringLiteral(" ~/.i2pd/i2pd.conf")),
             qPrintable(*RCRouterStatusText::messageForLocalRouter(i2pd)->text));
    // Only the folder itself: another one whose name begins alike keeps its whole path.
    i2pd.configPath = QDir::homePath() + QStringLiteral("2/i2pd.conf");
    QVERIFY(RCRouterStatusText::messageForLocalRouter(i2pd)->text->contains(i2pd.configPath));
    // The copied lines keep the whole path: they may be pasted where "~" means nothing.
    i2pd.configPath = QDir::homePath() + QStringLiteral("/.i2pd/i2pd.conf");
    QVERIFY(RCRouterStatusText::controlSwitchText(i2pd)->contains(i2pd.configPath));
}

// Creates a QCoreApplication without any GUI, which is enough for installing translators and lets
// the test run without a display.
QTEST_GUILESS_MAIN(TestRCRouterStatusText)
#include "TestRCRouterStatusText.moc"
