#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command in a temporary HOME on a private D-Bus session with an unlocked gnome-keyring, so tests
# meet a real Secret Service and never touch the user's own keyring. The daemon is stopped by its PID.
set -euo pipefail
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/run" XDG_DATA_HOME="$tmp/home/.local/share"
export XDG_CONFIG_HOME="$tmp/home/.config" XDG_STATE_HOME="$tmp/home/.local/state" XDG_CACHE_HOME="$tmp/home/.cache"
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"

# shellcheck disable=SC2016
exec dbus-run-session -- bash -c '
  printf "quillmere-test" | gnome-keyring-daemon --foreground --unlock --components=secrets >"$XDG_RUNTIME_DIR/keyring.log" 2>&1 &
  keyring=$!
  # A generous bound: on a busy machine the daemon may take a while to own its name.
  deadline=$((SECONDS + 60))
  until dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
    string:org.freedesktop.secrets 2>/dev/null | grep -q true; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "gnome-keyring did not start:" >&2
      cat "$XDG_RUNTIME_DIR/keyring.log" >&2
      kill "$keyring" 2>/dev/null
      exit 1
    fi
    sleep 0.1
  done
  rc=0
  "$@" || rc=$?
  kill "$keyring" 2>/dev/null || true
  wait "$keyring" 2>/dev/null || true
  exit "$rc"
' quillmere-keyring "$@"
