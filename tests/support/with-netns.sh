#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test command inside a new network namespace that has only loopback, so a test can listen on the
# router's fixed ports (7650, 7657) without meeting anything else on this machine, and nothing leaves it.
#   with-netns.sh COMMAND [ARGS...]
set -euo pipefail

if [ -z "${QUILLMERE_IN_NETNS:-}" ]; then
  unshare_args=(-n)
  [ "$(id -u)" -eq 0 ] || unshare_args=(-r -n) # an unprivileged user namespace where root is not at hand
  export QUILLMERE_IN_NETNS=1
  exec unshare "${unshare_args[@]}" -- "$0" "$@"
fi

ip link set lo up
exec "$@"
