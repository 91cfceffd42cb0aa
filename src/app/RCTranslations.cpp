// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RCTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

int RCTranslations::install()
{
    int loaded = 0;
    const QDir folder(QStringLiteral(":/i18n"));
    const QStringList files = folder.entryList({QStringLiteral("*.qm")}, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        // Owned by the application object, so the tables live as long as it does.
        auto *translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(folder.filePath(file)) && QCoreApplication::installTranslator(translator))
            ++loaded;
        else
            delete translator;
    }
    return loaded;
}
