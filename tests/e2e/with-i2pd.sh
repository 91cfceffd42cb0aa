#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test command beside a real i2pd, both inside a new network namespace that has only loopback,
# so no traffic leaves the machine. i2pd is stopped by its PID however the test ends.
#   with-i2pd.sh COMMAND [ARGS...]
# The command sees QUILLMERE_I2PD_* variables: the data folder, the control port and password, the web
# console's port, the PID, the installed i2pd's version, and the script that starts another i2pd (for tests that restart the router or
# need a second one). The router keeps i2pd's stock control password: its configuration sets none.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [ -z "${QUILLMERE_IN_NETNS:-}" ]; then
  command -v i2pd >/dev/null || { echo "i2pd is not installed" >&2; exit 1; }
  exec "$here/../support/with-netns.sh" "$0" "$@"
fi
tmp=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  fi
  # Any i2pd a test started and failed to stop: the namespace dies with us, but not the processes.
  pkill -9 -f "i2pd --conf=$tmp/" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

export QUILLMERE_I2PD_SCRIPT="$here/i2pd-router.sh"
export QUILLMERE_I2PD_DATADIR="$tmp/router"
export QUILLMERE_I2PD_PORT=7650
# i2pd's stock password, what its configuration leaves in force; tests that store it put nothing unusual away.
export QUILLMERE_I2PD_PASSWORD=itoopie
export QUILLMERE_I2PD_CONSOLE_PORT=7070
export QUILLMERE_I2PD_TMPDIR="$tmp"
# What the router says it is, "2.45.1" from "i2pd version 2.45.1 (0.9.57)": releases answer differently.
QUILLMERE_I2PD_VERSION=$(i2pd --version 2>/dev/null | awk '/^i2pd version/ {print $3; exit}')
export QUILLMERE_I2PD_VERSION

"$QUILLMERE_I2PD_SCRIPT" "$QUILLMERE_I2PD_DATADIR" "$QUILLMERE_I2PD_PORT" "" "$QUILLMERE_I2PD_CONSOLE_PORT" \
  >"$tmp/i2pd.out" 2>&1 &
pid=$!
export QUILLMERE_I2PD_PID=$pid

# i2pd makes its RSA-4096 control certificate on first start, which takes long on a busy machine; wait for
# the control port.
deadline=$((SECONDS + 180))
until (exec 3<>/dev/tcp/127.0.0.1/$QUILLMERE_I2PD_PORT) 2>/dev/null; do
  kill -0 "$pid" 2>/dev/null || { echo "i2pd exited:"; cat "$tmp/i2pd.out" "$tmp/router/i2pd.log" 2>/dev/null; exit 1; }
  [ "$SECONDS" -lt "$deadline" ] || { echo "i2pd's control port did not open" >&2; exit 1; }
  sleep 0.1
done

rc=0
"$@" || rc=$?
if [ "$rc" -ne 0 ]; then
  echo "--- i2pd log (last lines)"
  tail -n 30 "$tmp/router/i2pd.log" 2>/dev/null || true
fi
exit "$rc"
