#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on a private X server with a window manager and a tray host, as a user's desktop would
# have them. Every process it starts is stopped by its PID when the command ends.
#   with-desktop.sh COMMAND [ARGS...]
# QUILLMERE_TRAY: "xembed" (trayer, the default), "sni" (xfce4-panel's StatusNotifierItem host) or "none" (a
# desktop with no tray at all).
# QUILLMERE_TRAY_LATE=1: the tray host is not started; the command starts it as QUILLMERE_TRAY_COMMAND (and
# stops it by its PID), for a host that comes after the application.
# QUILLMERE_COMPOSITOR=1: a compositing manager (xcompmgr) runs, so windows can be translucent and fade.
# QUILLMERE_PANEL_TINT: the panel's colour for trayer, dark grey (0x2b2b2b) unless set.
# QUILLMERE_PANEL_EDGE: top (default), bottom, left or right: where the tray's panel sits.
# QUILLMERE_SCREEN: the screen size, 1024x700 unless set.
# The command sees DISPLAY and QUILLMERE_TRAY_PID.
set -euo pipefail
tray=${QUILLMERE_TRAY:-xembed}
edge=${QUILLMERE_PANEL_EDGE:-top}
screen=${QUILLMERE_SCREEN:-1024x700}
tmp=$(mktemp -d)
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do
    for _ in $(seq 30); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  done
  rm -rf "$tmp"
}
trap cleanup EXIT

# Xvfb picks a free display number and writes it once it accepts clients.
Xvfb -displayfd 5 -screen 0 "${screen}x24" -nolisten tcp -noreset 5>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
pids+=($!)
# Generous bounds for each part to come up: the machine may be busy.
deadline=$((SECONDS + 60))
until [ -s "$tmp/display" ] || [ "$SECONDS" -ge "$deadline" ]; do sleep 0.1; done
[ -s "$tmp/display" ] || { echo "Xvfb did not start:" >&2; cat "$tmp/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$tmp/display")"
unset WAYLAND_DISPLAY

openbox >"$tmp/openbox.log" 2>&1 &
pids+=($!)
wm_runs() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
deadline=$((SECONDS + 60))
until wm_runs || [ "$SECONDS" -ge "$deadline" ]; do sleep 0.1; done
wm_runs || { echo "openbox did not start:" >&2; cat "$tmp/openbox.log" >&2; exit 1; }

if [ -n "${QUILLMERE_COMPOSITOR:-}" ]; then
  xcompmgr >"$tmp/xcompmgr.log" 2>&1 &
  pids+=($!)
  # It takes the compositing selection at once; a moment for it to redirect the windows.
  sleep 0.5
fi

case "$tray" in
  xembed)
    trayer --edge "$edge" --align right --widthtype request --height 26 --SetDockType true \
      --SetPartialStrut true --transparent false --tint "${QUILLMERE_PANEL_TINT:-0x2b2b2b}" >"$tmp/tray.log" 2>&1 &
    pids+=($!)
    ;;
  sni)
    # One panel holding only the tray plugin, which is also the StatusNotifierWatcher on the session bus.
    export XDG_CONFIG_HOME="${XDG_CONFIG_HOME:-$tmp/config}"
    conf="$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml"
    mkdir -p "$conf"
    position="p=6;x=0;y=0"
    case "$edge" in bottom) position="p=8;x=0;y=0" ;; left) position="p=1;x=0;y=0" ;; right) position="p=5;x=0;y=0" ;; esac
    mode=0
    case "$edge" in left|right) mode=1 ;; esac
    cat >"$conf/xfce4-panel.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="$position"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="mode" type="uint" value="$mode"/>
      <property name="length" type="uint" value="100"/>
      <property name="size" type="uint" value="26"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="systray"/>
  </property>
</channel>
XML
    if [ -n "${QUILLMERE_TRAY_LATE:-}" ]; then
      export QUILLMERE_TRAY_COMMAND="xfce4-panel --disable-wm-check"
    else
      xfce4-panel --disable-wm-check >"$tmp/tray.log" 2>&1 &
      pids+=($!)
    fi
    deadline=$((SECONDS + 60))
    while [ -z "${QUILLMERE_TRAY_LATE:-}" ] && [ "$SECONDS" -lt "$deadline" ]; do
      dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
        string:org.kde.StatusNotifierWatcher 2>/dev/null | grep -q true && break
      sleep 0.1
    done
    ;;
  none) ;;
  *) echo "unknown tray: $tray" >&2; exit 2 ;;
esac
[ -n "${QUILLMERE_TRAY_LATE:-}" ] || [ "$tray" = none ] || export QUILLMERE_TRAY_PID=${pids[-1]}
sleep 1

rc=0
"$@" || rc=$?
if [ "$rc" -ne 0 ]; then
  echo "--- tray host log"; tail -n 20 "$tmp/tray.log" 2>/dev/null || true
fi
exit "$rc"
