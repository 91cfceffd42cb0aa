#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on a private D-Bus session with the AT-SPI accessibility bus on it, as a desktop with
# assistive technology turned on has them; Qt applications then publish their accessible objects there.
# Every process it starts is stopped by its PID when the command ends.
#   with-atspi.sh COMMAND [ARGS...]
set -euo pipefail
if [ -z "${QUILLMERE_ATSPI_BUS:-}" ]; then
  exec env QUILLMERE_ATSPI_BUS=1 dbus-run-session -- "$0" "$@"
fi
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
launcher=$!
cleanup() {
  kill "$launcher" 2>/dev/null || true
  wait "$launcher" 2>/dev/null || true
}
trap cleanup EXIT
# A generous bound: the machine may be busy.
deadline=$((SECONDS + 60))
until dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 ||
  [ "$SECONDS" -ge "$deadline" ]; do
  sleep 0.1
done
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
rc=0
"$@" || rc=$?
exit "$rc"
