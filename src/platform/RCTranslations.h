// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>

// Loads the string tables compiled into the resources (":/i18n/*.qm") into the running application: the
// English tables, which give every key its text, and over them the tables of the locale's language where
// there are any.
class RCTranslations
{
public:
    // Returns how many tables were loaded. Safe to call once per application object.
    static int install(const QLocale &locale = QLocale());
};
