// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/RCNamedImages.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>

namespace {

// Serves the application's SVG icons from one shared hash, filled at the first request for each
// name and emptied by a routine that runs as the application object is destroyed.
QHash<QString, QIcon> &loadedIcons()
{
    static QHash<QString, QIcon> icons;
    return icons;
}

void releaseIcons()
{
    // With the application, not after it: the rendered images belong to its pixmap cache.
    loadedIcons().clear();
}

} // namespace

QString RCNamedImages::path(const QString &name)
{
    return QStringLiteral(":/images/%1.svg").arg(name);
}

bool RCNamedImages::exists(const QString &name)
{
    return !name.isEmpty() && QFile::exists(path(name));
}

QIcon RCNamedImages::icon(const QString &name)
{
    QHash<QString, QIcon> &icons = loadedIcons();
    if (const auto it = icons.constFind(name); it != icons.cend())
        return *it;
    // An empty hash means first use, or first since a release, so each filling gets its own
    // clean-up.
    if (icons.isEmpty())
        qAddPostRoutine(releaseIcons);
    // A missing image is stored as a null icon too, sparing later lookups.
    const QIcon icon = exists(name) ? QIcon(path(name)) : QIcon();
    icons.insert(name, icon);
    return icon;
}
