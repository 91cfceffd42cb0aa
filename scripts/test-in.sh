#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs `scripts/dev.sh test` (or another dev.sh command) inside a minimal Debian root of another release, as
# root in a chroot, with this checkout bind-mounted at its own path; the build goes to build-RELEASE beside
# the usual one. The root is made once with debootstrap from this machine's Debian mirror and kept for the
# next run, which then installs and builds only what changed.
#   test-in.sh RELEASE [DEV.SH COMMAND [ARGS...]]     e.g. test-in.sh trixie   (default command: test)
# QUILLMERE_ROOTS_DIR holds the roots (default /var/tmp/quillmere-roots), QUILLMERE_MIRROR names another
# mirror; CI and QUILLMERE_TEST_LABELS reach dev.sh inside.
#
# Everything runs in a mount namespace of its own: the mounts (and any left behind by an interrupted
# debootstrap) vanish with it and never show on this machine, so removing a half-made root is safe.
set -euo pipefail

die() {
  echo "test-in: $*" >&2
  exit 2
}

release=${1:-}
[[ $release =~ ^[a-z]+$ ]] || die "usage: $0 RELEASE [DEV.SH COMMAND [ARGS...]]   (e.g. trixie)"
shift
checkout=$(cd "$(dirname "$0")/.." && pwd)
roots=${QUILLMERE_ROOTS_DIR:-/var/tmp/quillmere-roots}
root=$roots/$release

if [ "$(id -u)" -ne 0 ]; then
  exec sudo --preserve-env=CI,QUILLMERE_TEST_LABELS,QUILLMERE_ROOTS_DIR,QUILLMERE_MIRROR -- "$0" "$release" "$@"
fi

# The Debian mirror this machine's apt uses for its own release (not its security or third-party sources).
host_mirror() {
  local codename found
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  # deb822 .sources files: the first URI of a "deb" entry whose Suites name this release.
  found=$(awk -v rel="$codename" '
    function flush() {
      if (!found && deb && uri != "" && (" " suites " ") ~ (" " rel " ")) { print uri; found = 1 }
      deb = 0; uri = ""; suites = ""
    }
    FNR == 1 { flush() }
    /^[ \t]*$/ { flush(); next }
    /^Types:/ { deb = ($0 ~ /[: ]deb( |$)/) }
    /^URIs:/ { uri = $2 }
    /^Suites:/ { suites = substr($0, 8) }
    END { flush() }' /etc/apt/sources.list.d/*.sources 2>/dev/null || true)
  if [ -z "$found" ]; then
    # One-line sources: "deb [options] URI SUITE COMPONENTS...".
    found=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null | sed -E 's/\[[^]]*\]//' |
      awk -v rel="$codename" '!found && $1 == "deb" && $3 == rel { print $2; found = 1 }' || true)
  fi
  echo "$found"
}

if [ -z "${QUILLMERE_IN_ROOT_NS:-}" ]; then
  mkdir -p "$roots"
  # One run per root at a time: a second would share its mounts and its processes.
  exec {lock}>"$root.lock"
  flock -n "$lock" || die "another run is using $root"
  export QUILLMERE_IN_ROOT_NS=1
  # The lock stays held by the namespace's process (the descriptor is inherited).
  exec unshare --mount --propagation private -- "$0" "$release" "$@"
fi

if [ ! -e "$root/.quillmere-root" ]; then
  mirror=${QUILLMERE_MIRROR:-$(host_mirror)}
  mirror=${mirror:-http://deb.debian.org/debian}
  echo "Making a Debian $release root in $root from $mirror"
  if ! command -v debootstrap >/dev/null; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap >/dev/null
  fi
  # Made aside and renamed when complete, so an interrupted run never leaves a root that looks usable.
  rm -rf "$root.new"
  debootstrap --variant=minbase "$release" "$root.new" "$mirror"
  touch "$root.new/.quillmere-root"
  mv "$root.new" "$root"
fi

mounted=()
cleanup() {
  local pid link
  # Whatever a test left running inside the root keeps its mounts busy: those processes are ours, ended by PID.
  for link in /proc/[0-9]*/root; do
    [ "$(readlink "$link" 2>/dev/null)" = "$root" ] || continue
    pid=${link#/proc/}
    pid=${pid%/root}
    kill -9 "$pid" 2>/dev/null || true
  done
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount -R "${mounted[i]}" 2>/dev/null || umount -R -l "${mounted[i]}" 2>/dev/null || true
  done
}
trap cleanup EXIT
trap 'exit 130' INT TERM

mount_into() { # mount_into TARGET MOUNT-ARGS...
  local target=$1
  shift
  mkdir -p "$target"
  mount "$@" "$target"
  mounted+=("$target")
}
# The tests' own `unshare -m` makes / private, which fails unless the root is a mount point.
mount_into "$root" --bind "$root"
mount_into "$root/proc" -t proc proc
mount_into "$root/sys" --rbind /sys
mount_into "$root/dev" --rbind /dev
mount_into "$root/tmp" -t tmpfs -o mode=1777 tmpfs
mount_into "$root$checkout" --bind "$checkout"
cp -L /etc/resolv.conf "$root/etc/resolv.conf"

rc=0
chroot "$root" /usr/bin/env -i \
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" \
  CI="${CI:-}" QUILLMERE_TEST_LABELS="${QUILLMERE_TEST_LABELS:-}" QUILLMERE_BUILD_DIR="build-$release" \
  /bin/bash -c 'cd "$1" && shift && exec scripts/dev.sh "$@"' bash "$checkout" "${@:-test}" || rc=$?
exit "$rc"
