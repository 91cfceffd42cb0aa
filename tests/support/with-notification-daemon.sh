#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command with a real notification daemon (dunst) on the current session bus, drawing on a private
# Xvfb display. Run it inside with-keyring.sh, which gives a private session bus and a temporary HOME.
# Both servers are stopped by their PIDs.
set -uo pipefail
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || { echo "with-notification-daemon.sh: no session bus" >&2; exit 1; }
tmp=$(mktemp -d)
xvfb= dunst=
cleanup() {
  [ -z "$dunst" ] || kill "$dunst" 2>/dev/null
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null
  [ -z "$dunst" ] || wait "$dunst" 2>/dev/null
  [ -z "$xvfb" ] || wait "$xvfb" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number to the descriptor it is given.
exec 3>"$tmp/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$tmp/xvfb.log" 2>&1 &
xvfb=$!
exec 3>&-
# Generous bounds for the servers to come up: the machine may be busy.
deadline=$((SECONDS + 60))
until [ -s "$tmp/display" ] || [ "$SECONDS" -ge "$deadline" ]; do sleep 0.1; done
[ -s "$tmp/display" ] || { echo "Xvfb did not start" >&2; cat "$tmp/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$tmp/display")"

# Notifications stay until closed, so the test decides when they reach the history.
cat >"$tmp/dunstrc" <<'CONF'
[global]
    history_length = 50
    show_indicators = no
[urgency_low]
    timeout = 0
[urgency_normal]
    timeout = 0
[urgency_critical]
    timeout = 0
CONF
dunst -conf "$tmp/dunstrc" >"$tmp/dunst.log" 2>&1 &
dunst=$!
deadline=$((SECONDS + 60))
until dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
  string:org.freedesktop.Notifications 2>/dev/null | grep -q true || [ "$SECONDS" -ge "$deadline" ]; do
  sleep 0.1
done
if ! dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
  string:org.freedesktop.Notifications 2>/dev/null | grep -q true; then
  echo "dunst did not take org.freedesktop.Notifications" >&2
  cat "$tmp/dunst.log" >&2
  exit 1
fi

rc=0
"$@" || rc=$?
exit "$rc"
