#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command as a Wayland client of a headless weston compositor of its own; weston is stopped by its PID.
#   with-weston.sh COMMAND [ARGS...]
set -euo pipefail
tmp=$(mktemp -d)
export XDG_RUNTIME_DIR="$tmp"
chmod 700 "$tmp"
weston --backend=headless-backend.so --socket=wayland-quillmere --idle-time=0 --no-config \
  >"$tmp/weston.log" 2>&1 &
weston=$!
cleanup() {
  kill "$weston" 2>/dev/null || true
  for _ in $(seq 30); do kill -0 "$weston" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$weston" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
# A generous bound: the machine may be busy.
deadline=$((SECONDS + 60))
until [ -S "$tmp/wayland-quillmere" ] || [ "$SECONDS" -ge "$deadline" ]; do sleep 0.1; done
[ -S "$tmp/wayland-quillmere" ] || { echo "weston did not start:" >&2; cat "$tmp/weston.log" >&2; exit 1; }
export WAYLAND_DISPLAY=wayland-quillmere QT_QPA_PLATFORM=wayland
unset DISPLAY
rc=0
"$@" || rc=$?
[ "$rc" -eq 0 ] || { echo "--- weston log"; tail -n 20 "$tmp/weston.log"; }
exit "$rc"
