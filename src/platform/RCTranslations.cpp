// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RCTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include <functional>

namespace {

const QString englishSuffix = QStringLiteral("_en.qm");

// Owned by the application object, so the tables live as long as it does.
bool installTranslator(const std::function<bool(QTranslator &)> &load)
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (load(*translator) && QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}

} // namespace

int RCTranslations::install(const QLocale &locale)
{
    // The application asks the table installed last first, so the locale's tables go in after the English
    // ones, and a key the locale's table lacks still finds its English text.
    const bool english = locale.language() == QLocale::English || locale.language() == QLocale::C;
    const QDir folder(QStringLiteral(":/i18n"));
    const QStringList files = folder.entryList({QLatin1Char('*') + englishSuffix}, QDir::Files, QDir::Name);
    int loaded = 0;
    for (const QString &file : files) {
        if (installTranslator([&](QTranslator &t) { return t.load(folder.filePath(file)); }))
            ++loaded;
    }
    if (english)
        return loaded;
    // Any language without tables of ours stays English, Qt's own texts included.
    bool localized = false;
    for (const QString &file : files) {
        const QString base = file.chopped(englishSuffix.size());
        if (installTranslator([&](QTranslator &t) {
                return t.load(locale, base, QStringLiteral("_"), folder.path()) && t.language() != QLatin1String("en");
            })) {
            ++loaded;
            localized = true;
        }
    }
    // Qt's own texts (standard buttons, context menus of text fields), where the system has them.
    if (localized) {
        installTranslator([&](QTranslator &t) {
            return t.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        });
    }
    return loaded;
}
