// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// Checks the translation tables against each other and against the program's source code.
// readTable turns a .ts file into a map, and tableIsComplete compares the English map with that of
// one language per data row, in both directions. The last test gathers the source texts of the
// English files, then scans the C++ files with argumentsOfCalls and literalsIn for keys that are
// not among them. That scan works on plain text, not on parsed code. The tests share no state:
// each reads its files again from folders fixed at compile time.
struct Message
{
    QString translation;
    // Filled instead of translation when numerus is set, one entry per plural form in file order.
    QStringList numerusForms;
    QString type; // "unfinished", "vanished", "obsolete" or empty
    bool numerus = false;
};

// (context, source) → message, read from a Qt Linguist file.
using Table = QMap<QPair<QString, QString>, Message>;

// Each entry is both a file name suffix and the exact language attribute expected inside that
// file.
const QStringList languages = {QStringLiteral("de"), QStringLiteral("fr"),    QStringLiteral("es"),
                               QStringLiteral("ru"), QStringLiteral("zh_CN"), QStringLiteral("pt_BR")};

// Streams through the file and adds an entry at each translation element, using the context and
// source last read. A message without a translation element therefore never enters the table. On
// false, error is set and the table may already hold the entries read before the failure.
bool readTable(const QString &path, Table &table, QString &language, QString &error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    QXmlStreamReader xml(&file);
    // A context's name comes once, ahead of its messages, so this value has to outlive the single
    // message.
    QString context;
    QString source;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("TS")) {
            language = xml.attributes().value(QLatin1String("language")).toString();
        } else if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            // Starting afresh matters because plural forms are appended: without it, a message
            // would inherit the forms of the one before.
            message = Message();
            message.numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
        } else if (name == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            // Attributes belong to the current start element, so the type must be read before the
            // calls below move the reader on.
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            if (message.numerus) {
                // Stops at the end of the translation element, so the loop can't run into the next
                // message.
                while (xml.readNextStartElement())
                    message.numerusForms << xml.readElementText();
            } else {
                message.translation = xml.readElementText();
            }
            // The key has no room for a disambiguating comment: a repeated pair of context and
            // source replaces the earlier entry.
            table.insert({context, source}, message);
        }
    }
    if (xml.hasError())
        error = xml.errorString();
    // atEnd() is also true after a parse error, so leaving the loop doesn't by itself mean the
    // file was read whole.
    return !xml.hasError();
}

// Returns a set, so order and repetition don't count: "%2 of %1" equals "%1 of %2". Only numbered
// placeholders are matched; "%n" is not.
QSet<QString> placeholders(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("%[0-9]+"));
    QSet<QString> found;
    for (const auto &match : pattern.globalMatch(text))
        found.insert(match.captured());
    return found;
}

// The argument lists of every call of `function` in `text`, each up to its own closing parenthesis.
QStringList argumentsOfCalls(const QString &text, const QString &function)
{
    QStringList found;
    // The word boundary keeps "fail" from matching inside a longer name such as "onfail". A match
    // ends at the opening parenthesis, so a nested call of the same function is found again on its
    // own.
    const QRegularExpression call(QStringLiteral("\\b") + QRegularExpression::escape(function) +
                                  QStringLiteral("\\s*\\("));
    for (const auto &match : call.globalMatch(text)) {
        // The match has already consumed the opening parenthesis.
        int depth = 1;
        bool inString = false;
        qsizetype i = match.capturedEnd();
        for (; i < text.size() && depth > 0; ++i) {
            const QChar c = text.at(i);
            if (inString) {
                // Skips the escaped character, so that \" doesn't end the string and let a
                // parenthesis inside it count.
                if (c == QLatin1Char('\\'))
                    ++i;
                else if (c == QLatin1Char('"'))
                    inString = false;
            } else if (c == QLatin1Char('"')) {
                inString = true;
            } else if (c == QLatin1Char('(')) {
                ++depth;
            } else if (c == QLatin1Char(')')) {
                --depth;
            }
        }
        // The loop leaves i one past the closing parenthesis. For f("a)") the match ends at 2 and
        // i at 7, so 4 characters are taken: "a)" with its quotes.
        found << text.mid(match.capturedEnd(), i - 1 - match.capturedEnd());
    }
    return found;
}

// The string literals of a piece of code, adjacent ones joined as the compiler joins them.
QStringList literalsIn(const QString &code)
{
    // Only white space may separate joined literals, so the two sides of a choice, with a colon
    // between them, stay two keys.
    static const QRegularExpression literals(
        QStringLiteral("\"((?:[^\"\\\\]|\\\\.)*)\"(?:\\s*\"((?:[^\"\\\\]|\\\\.)*)\")*"));
    // A repeated group keeps only its last capture, so each run is searched again piece by piece.
    static const QRegularExpression piece(QStringLiteral("\"((?:[^\"\\\\]|\\\\.)*)\""));
    QStringList found;
    for (const auto &match : literals.globalMatch(code)) {
        QString joined;
        for (const auto &part : piece.globalMatch(match.captured()))
            joined += part.captured(1);
        // Only escaped quotes are decoded; other escapes stay as they are written in the code.
        found << joined.replace(QStringLiteral("\\\""), QStringLiteral("\""));
    }
    return found;
}

} // namespace

// Every string table has a complete translation for every language we ship: no message missing, left
// unfinished or kept from an older English text, and every placeholder carried over.
class TestTranslationTables : public QObject
{
    Q_OBJECT

private slots:
    void tableIsComplete_data()
    {
        QTest::addColumn<QString>("englishPath");
        QTest::addColumn<QString>("language");
        const QDir folder(QStringLiteral(QUILLMERE_TRANSLATIONS_DIR));
        const QStringList english = folder.entryList({QStringLiteral("*_en.ts")}, QDir::Files, QDir::Name);
        // A wrong folder fails here instead of producing a test without rows.
        QVERIFY(!english.isEmpty());
        for (const QString &file : english) {
            for (const QString &language : languages)
                QTest::newRow(qPrintable(file.chopped(6) + QLatin1Char('_') + language))
                    << folder.filePath(file) << language;
        }
    }

    void tableIsComplete()
    {
        QFETCH(QString, englishPath);
        QFETCH(QString, language);
        Table english;
        Table translated;
        QString englishLanguage;
        QString translatedLanguage;
        QString error;
        QVERIFY2(readTable(englishPath, english, englishLanguage, error), qPrintable(error));
        // Drops only "en.ts" and keeps the underscore: "Main_en.ts" becomes "Main_de.ts".
        const QString path = englishPath.chopped(5) + language + QStringLiteral(".ts");
        QVERIFY2(readTable(path, translated, translatedLanguage, error), qPrintable(path + QLatin1Char(' ') + error));
        // Catches a table saved under another language's name.
        QCOMPARE(translatedLanguage, language);

        for (auto it = english.cbegin(); it != english.cend(); ++it) {
            const QString where = it.key().second + QStringLiteral(" in ") + path;
            QVERIFY2(translated.contains(it.key()), qPrintable(QStringLiteral("missing: ") + where));
            // operator[] would insert an empty entry for an absent key; the check above rules that
            // out.
            const Message &message = translated[it.key()];
            QVERIFY2(message.type.isEmpty(), qPrintable(message.type + QStringLiteral(": ") + where));
            QCOMPARE(message.numerus, it->numerus);
            const QStringList texts = message.numerus ? message.numerusForms : QStringList{message.translation};
            // A plural message without forms would otherwise skip the loop below and pass.
            QVERIFY2(!texts.isEmpty(), qPrintable(QStringLiteral("no forms: ") + where));
            // The first English form is the reference for every translated form. Placeholders are
            // compared with the English translation, not with the source key.
            const QString englishText = it->numerus ? it->numerusForms.value(0) : it->translation;
            for (const QString &text : texts) {
                QVERIFY2(!text.trimmed().isEmpty(), qPrintable(QStringLiteral("empty: ") + where));
                QVERIFY2(placeholders(text) == placeholders(englishText),
                         qPrintable(QStringLiteral("placeholders differ: ") + where));
            }
        }
        // With the loop above, this makes both key sets equal.
        for (auto it = translated.cbegin(); it != translated.cend(); ++it)
            QVERIFY2(english.contains(it.key()), qPrintable(QStringLiteral("no longer in English: ") + it.key().second +
                                                            QStringLiteral(" in ") + path));
    }

    // A text the code asks for must be in a table, or it shows untranslated (the key itself) in every
    // language: keys in the call (both sides of a choice too), keys marked where a table or a variable holds
    // them, and the texts of the errors the program builds, which are looked up when shown.
    void everyKeyTheCodeNamesIsInATable()
    {
        // Contexts are dropped here: a key counts as present whichever context holds it.
        QSet<QString> sources;
        const QDir folder(QStringLiteral(QUILLMERE_TRANSLATIONS_DIR));
        for (const QString &file : folder.entryList({QStringLiteral("*_en.ts")}, QDir::Files)) {
            Table table;
            QString language;
            QString error;
            QVERIFY2(readTable(folder.filePath(file), table, language, error), qPrintable(error));
            for (auto it = table.cbegin(); it != table.cend(); ++it)
                sources.insert(it.key().second);
        }
        QStringList missing;
        int keys = 0;
        int markedKeys = 0;
        int errorTexts = 0;
        QDirIterator files(QStringLiteral(QUILLMERE_SOURCES_DIR), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                           QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            const auto check = [&](const QString &function, int &count) {
                for (const QString &arguments : argumentsOfCalls(text, function)) {
                    for (const QString &key : literalsIn(arguments)) {
                        // Counts literals, not calls: a choice between two texts adds two, a call
                        // with just a variable adds none.
                        ++count;
                        if (!sources.contains(key))
                            missing << key + QStringLiteral(" (") + file.fileName() + QLatin1Char(')');
                    }
                }
            };
            check(QStringLiteral("RCLocalizedString"), keys);
            check(QStringLiteral("RCLocalizableKey"), markedKeys);
            // Errors reach the banner with their English text; their place in a table is what translates them.
            if (file.fileName().contains(QStringLiteral("/api/"))) {
                for (const QString &function :
                     {QStringLiteral("RCError"), QStringLiteral("fromNetworkError"), QStringLiteral("fail")})
                    check(function, errorTexts);
            }
        }
        // These lower bounds keep the test from passing because the scan found next to nothing,
        // for example after a function was renamed.
        QVERIFY(keys > 50);
        // The tables of keys (captions, tab labels, router states) and the error texts are seen too.
        QVERIFY(markedKeys > 40);
        QVERIFY(errorTexts > 10);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
    }
};

QTEST_GUILESS_MAIN(TestTranslationTables)
#include "TestTranslationTables.moc"
