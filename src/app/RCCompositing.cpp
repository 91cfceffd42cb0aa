// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RCCompositing.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

// The X screen number in DISPLAY (":0.1" is screen 1); 0 when it names none.
int defaultScreenNumber()
{
    const QByteArray display = qgetenv("DISPLAY");
    const qsizetype colon = display.lastIndexOf(':');
    const qsizetype dot = display.indexOf('.', colon < 0 ? 0 : colon);
    return dot < 0 ? 0 : std::atoi(display.constData() + dot + 1);
}

// A compositing manager owns the selection _NET_WM_CM_S<screen> while it runs.
bool x11CompositorRuns(xcb_connection_t *connection)
{
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(defaultScreenNumber());
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 1, static_cast<uint16_t>(name.size()), name.constData()), nullptr),
        &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return false;
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr),
        &std::free);
    return owner && owner->owner != XCB_WINDOW_NONE;
}

} // namespace

bool RCCompositing::windowOpacityTakesEffect()
{
    const QString platform = QGuiApplication::platformName();
    if (platform.startsWith(QLatin1String("wayland")))
        return false;
    if (platform != QLatin1String("xcb"))
        return true; // offscreen and the like keep the opacity they are given
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 && x11->connection() && x11CompositorRuns(x11->connection());
}

void RCCompositing::setWindowOpacity(QWidget *window, qreal level)
{
    window->setWindowOpacity(level);
    // Qt's X11 plugin only queues the property change; with the GLib event loop the queue goes out with the next
    // event that comes in or the next paint, and a fade brings neither, so the compositor would see no step.
    flush();
}

void RCCompositing::flush()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    if (const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>(); x11 && x11->connection())
        xcb_flush(x11->connection());
}
