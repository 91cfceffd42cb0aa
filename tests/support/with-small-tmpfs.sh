#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test command with a tiny tmpfs (64 KiB) of its own at $QUILLMERE_SMALL_TMPFS, mounted in a private
# mount namespace, so the test can fill a disk without touching any other. The mount goes with the namespace.
#   with-small-tmpfs.sh COMMAND [ARGS...]
set -euo pipefail

if [ -z "${QUILLMERE_SMALL_TMPFS:-}" ]; then
  mountpoint=$(mktemp -d)
  trap 'rmdir "$mountpoint"' EXIT
  unshare_args=(-m)
  [ "$(id -u)" -eq 0 ] || unshare_args=(-r -m) # an unprivileged user namespace where root is not at hand
  QUILLMERE_SMALL_TMPFS=$mountpoint unshare "${unshare_args[@]}" -- "$0" "$@"
  exit
fi

mount -t tmpfs -o size=64k,mode=0755 quillmere-small "$QUILLMERE_SMALL_TMPFS"
exec "$@"
