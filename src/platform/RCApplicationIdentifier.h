// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Names the support folder, the keyring service, the login item and the log files.
inline const QString RCApplicationIdentifier = QStringLiteral("org.quillmere.Quillmere");
