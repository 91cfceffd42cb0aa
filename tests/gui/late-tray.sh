#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A tray host that starts after Quillmere, as at a login with "start at login" on: Quillmere runs first, the
# panel (a StatusNotifierItem host that also takes XEmbed icons) comes 4 s later, and the item has to reach it:
# nothing but the host's arrival can bring it there, so a generous bound keeps the meaning on a busy machine. Run inside with-keyring.sh and with-desktop.sh with QUILLMERE_TRAY=sni
# and QUILLMERE_TRAY_LATE=1.
#   late-tray.sh QUILLMERE_EXECUTABLE ARTIFACTS_DIR
set -euo pipefail
exe=$1
artifacts=$2
mkdir -p "$artifacts"
log="$artifacts/late-tray.log"
app= panel=
cleanup() {
  local pid
  for pid in $app $panel; do kill "$pid" 2>/dev/null || true; done
  for pid in $app $panel; do wait "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT
fail() {
  echo "FAIL (late tray): $*" >&2
  import -window root "$artifacts/late-tray-failure.png" 2>/dev/null || true
  tail -n 30 "$log" >&2 || true
  exit 1
}

watcher_runs() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
    string:org.kde.StatusNotifierWatcher 2>/dev/null | grep -q true
}
# Registered as a StatusNotifierItem, or embedded as an XEmbed icon (a small mapped window of ours).
item_in_tray() {
  if dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
    org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher \
    string:RegisteredStatusNotifierItems 2>/dev/null | grep -q StatusNotifierItem; then
    echo sni
    return 0
  fi
  local id
  for id in $(xdotool search --classname '^quillmere$' 2>/dev/null); do
    if xwininfo -id "$id" 2>/dev/null | grep -q IsViewable &&
      [ "$(xwininfo -id "$id" | awk '/Width:/ {print $2}')" -le 64 ]; then
      echo xembed
      return 0
    fi
  done
  return 1
}

"$exe" >"$log" 2>&1 &
app=$!
sleep 4
kill -0 "$app" || fail "Quillmere ended without a tray"
watcher_runs && fail "a tray host was there before its time"

$QUILLMERE_TRAY_COMMAND >"$artifacts/late-tray-panel.log" 2>&1 &
panel=$!
deadline=$((SECONDS + 60))
until watcher_runs || [ "$SECONDS" -ge "$deadline" ]; do sleep 0.05; done
watcher_runs || fail "the panel did not start its StatusNotifierWatcher"
host_at=$(date +%s%N)
kind=
while [ $(($(date +%s%N) - host_at)) -lt 30000000000 ]; do
  kind=$(item_in_tray) && break
  sleep 0.05
done
[ -n "$kind" ] || fail "the item was not in the late tray 30 s after its arrival"
echo "figure: late tray host to item registered ($kind): $((($(date +%s%N) - host_at) / 1000000)) ms"
sleep 1
import -window root "$artifacts/late-tray.png"
echo "PASS (late tray)"
