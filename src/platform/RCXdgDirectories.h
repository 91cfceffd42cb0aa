// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The per-user base folders of the XDG base-directory convention: the variable when it holds an absolute
// path, else its default below the home folder.
namespace RCXdgDirectories {

QString configHome(); // $XDG_CONFIG_HOME or ~/.config
QString dataHome();   // $XDG_DATA_HOME or ~/.local/share
QString stateHome();  // $XDG_STATE_HOME or ~/.local/state

} // namespace RCXdgDirectories
