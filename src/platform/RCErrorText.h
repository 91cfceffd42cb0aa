// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The user's language for the texts of the errors this program builds. Errors keep their English text, which
// the logs show as it is; where one is shown to the user it is looked up in the string tables, a text with
// values in it (an address, a size) by its pattern. A router's own words are no text of ours and stay as
// they came.
class RCErrorText
{
public:
    static QString localized(const QString &description);
};
