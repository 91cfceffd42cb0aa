// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Loads the string tables compiled into the resources (":/i18n/*.qm") into the running application.
class RCTranslations
{
public:
    // Returns how many tables were loaded. Safe to call once per application object.
    static int install();
};
