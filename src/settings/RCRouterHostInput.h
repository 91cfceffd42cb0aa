// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A router host as the user typed it, checked and brought into the form that is stored and sent: a name
// with letters beyond ASCII goes out in its ASCII (IDNA) form, since that is what name servers know.
class RCRouterHostInput
{
public:
    enum class Problem
    {
        None,
        Empty,
        HasPort,
        TooLong,
        NotAscii,
        Invalid,
    };

    // DNS limits, on the ASCII form of a name.
    static constexpr qsizetype maxNameLength = 253;
    static constexpr qsizetype maxLabelLength = 63;

    struct Result
    {
        // What to store and send; empty when there is a problem.
        QString host;
        Problem problem = Problem::None;
    };

    static Result check(const QString &text);
    // The string-table key that tells the user what is wrong; null for no problem.
    static const char *messageKey(Problem problem);
};
