#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes an i2pd configuration for tests and starts i2pd with it, in the foreground of the caller's
# network namespace. Everything listens on 127.0.0.1 only; reseeding points at a dead loopback port.
#   i2pd-router.sh DATADIR I2PCONTROL_PORT [PASSWORD [CONSOLE_PORT [I2PD_OPTION...]]]
# (execs i2pd; the caller keeps its PID)
# With an I2PCONTROL_PORT of 0 the control API stays off, as in i2pd's stock configuration.
# Without a PASSWORD (or with an empty one) the configuration has no password line, so i2pd keeps its stock
# control password, as a router installed and left alone does. With a CONSOLE_PORT its web console runs.
# Any further arguments are i2pd options ("--ntcp2.proxy=socks://127.0.0.1:9") that win over the file, for
# tests that need a router configured otherwise.
set -euo pipefail
datadir=$1 port=$2 password=${3:-} console_port=${4:-}
shift $(($# < 4 ? $# : 4))
console=false
[ -z "$console_port" ] || console=true
mkdir -p "$datadir"
: >"$datadir/tunnels.conf"
cat >"$datadir/i2pd.conf" <<CONF
ipv4 = true
ipv6 = false
host = 127.0.0.1
address4 = 127.0.0.1
nat = true
daemon = false
log = file
logfile = $datadir/i2pd.log
loglevel = warn
tunconf = $datadir/tunnels.conf
certsdir = /usr/share/i2pd/certificates

[ntcp2]
enabled = true
published = false
[ssu2]
enabled = false
[http]
enabled = $console
address = 127.0.0.1
port = ${console_port:-7070}
[httpproxy]
enabled = false
[socksproxy]
enabled = false
[sam]
enabled = false
[bob]
enabled = false
[i2cp]
enabled = false
[upnp]
enabled = false
[addressbook]
enabled = false
[reseed]
verify = false
urls = https://127.0.0.1:9/
yggurls =
CONF
# Port 0: the control API left as i2pd ships it, switched off.
if [ "$port" != 0 ]; then
  printf '[i2pcontrol]\nenabled = true\naddress = 127.0.0.1\nport = %s\n' "$port" >>"$datadir/i2pd.conf"
fi
[ -z "$password" ] || printf 'password = %s\n' "$password" >>"$datadir/i2pd.conf"
# Dies with whoever started it, so a test killed halfway leaves no router behind.
exec setpriv --pdeathsig KILL i2pd --conf="$datadir/i2pd.conf" --datadir="$datadir" "$@"
