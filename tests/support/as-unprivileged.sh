#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test as an unprivileged user (nobody) when started as root, so that file permissions hold for it.
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null 2>&1; then
  exec setpriv --reuid=65534 --regid=65534 --clear-groups --inh-caps=-all "$@"
fi
exec "$@"
