// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QString>

// The application's own SVG images, by name, one QIcon each for the life of the application. QIcon's SVG engine
// keeps what it renders under that QIcon's own key, per size, mode and pixel ratio: the same QIcon painted again
// costs nothing, while a QIcon made anew for each change (a tray icon highlighted at every window opening, a
// button whose image follows the router) renders anew and leaves one more image in the pixmap cache each time.
class RCNamedImages
{
public:
    // ":/images/<name>.svg"; a null icon for an empty name or a name with no such image.
    static QIcon icon(const QString &name);
    static QString path(const QString &name);
    static bool exists(const QString &name);
};
