// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QVariantMap>

// Writes settings as the INI text that QSettings (IniFormat) reads back to the same values, so that the
// preferences file can be written through RCAtomicFileWriter while QSettings still reads it. Keys holding "/"
// go to sections, as QSettings puts its groups; strings are UTF-8 with QSettings' escapes, lists are
// comma-separated, and values of other types are written in QSettings' "@Variant(...)" form.
class RCIniFormat
{
public:
    static QByteArray serialize(const QVariantMap &values);
};
