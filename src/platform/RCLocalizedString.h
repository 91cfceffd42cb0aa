// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>

// A display text by its key from the application's string table; a key without a text shows as itself.
// Every text lives in the one context "Localizable", whatever class asks for it.
inline QString RCLocalizedString(const char *key)
{
    return QCoreApplication::translate("Localizable", key);
}

// Marks a key that reaches RCLocalizedString through a table, a variable or a pattern rather than as a literal
// in the call, so the check of the string tables sees it too.
constexpr const char *RCLocalizableKey(const char *key)
{
    return key;
}
