// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

#include <memory>
#include <vector>

// The tables of one language over the English ones, as the application installs them, for one test.
class RCLanguageTables
{
public:
    explicit RCLanguageTables(const QString &language)
    {
        // The folder is the compiled-in resource tree, so just the tables built into the test
        // binary are found.
        const QDir folder(QStringLiteral(":/i18n"));
        QStringList files = folder.entryList({QStringLiteral("*_en.qm")}, QDir::Files, QDir::Name);
        if (language != QLatin1String("en")) {
            // "app_en.qm" loses its last five characters, "en.qm", and becomes "app_de.qm" for
            // "de".
            for (QString &file : files)
                file = file.chopped(5) + language + QStringLiteral(".qm");
            // English goes in first because Qt asks the translator installed last first: the
            // language wins, and English fills its gaps.
            files = QStringList(folder.entryList({QStringLiteral("*_en.qm")})) + files;
        }
        for (const QString &file : files) {
            auto table = std::make_unique<QTranslator>();
            // A table that does not load or install is dropped here, so count() tells how many
            // took effect.
            if (table->load(folder.filePath(file)) && QCoreApplication::installTranslator(table.get()))
                m_tables.push_back(std::move(table));
        }
    }
    ~RCLanguageTables()
    {
        for (const auto &table : m_tables)
            QCoreApplication::removeTranslator(table.get());
    }
    int count() const { return int(m_tables.size()); }

private:
    std::vector<std::unique_ptr<QTranslator>> m_tables;
};
