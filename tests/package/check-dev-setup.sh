#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `scripts/dev.sh setup` asks apt only for what is missing, and a second run right after the first asks apt
# for nothing. apt-get (and sudo) are stand-ins that record their calls; the stand-in dpkg-query answers
# from a list that the stand-in apt-get extends. On this machine's real package database, which the build
# needed set up, no apt call may happen at all: a name dpkg never reports installed (a virtual package, a
# typo) would make every run of dev.sh call apt.
# Runs in a mount namespace of its own with an empty /usr/sbin, so the service policy dev.sh writes around
# an install never reaches the real system.
#   check-dev-setup.sh SOURCE_DIR
set -euo pipefail

if [ -z "${QUILLMERE_IN_MOUNTNS:-}" ]; then
  unshare_args=(-m)
  [ "$(id -u)" -eq 0 ] || unshare_args=(-r -m)
  export QUILLMERE_IN_MOUNTNS=1
  exec unshare "${unshare_args[@]}" -- "$0" "$@"
fi
mount -t tmpfs tmpfs /usr/sbin

source_dir=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir "$work/bin" "$work/fake-dpkg"
cat >"$work/bin/apt-get" <<'EOF'
#!/usr/bin/env bash
echo "apt-get $*" >>"$QUILLMERE_TEST_WORK/apt.log"
if [ "$1" = install ]; then
  for arg in "${@:2}"; do [[ $arg == -* ]] || echo "$arg" >>"$QUILLMERE_TEST_WORK/installed"; done
fi
EOF
cat >"$work/bin/sudo" <<'EOF'
#!/usr/bin/env bash
exec "$@"
EOF
# dpkg-query -W -f=FORMAT NAME, the only form dev.sh uses.
cat >"$work/fake-dpkg/dpkg-query" <<'EOF'
#!/usr/bin/env bash
name=${!#}
echo "$name" >>"$QUILLMERE_TEST_WORK/queried"
grep -qxF "$name" "$QUILLMERE_TEST_WORK/installed" || exit 1
printf 'install ok installed'
EOF
chmod +x "$work/bin/"* "$work/fake-dpkg/"*
export QUILLMERE_TEST_WORK=$work

failures=0
fail() {
  echo "FAIL [$case]: $*" >&2
  failures=$((failures + 1))
}

# One case: a package database, what the first run must install ("all" = every name dev.sh asked about),
# then a second run that must not call apt.
#   run_case NAME real|fake INITIALLY_INSTALLED EXPECTED
run_case() {
  case=$1
  local database=$2 initially=$3 expected=$4 path=$work/bin:$PATH
  rm -f "$work/apt.log" "$work/queried"
  : >"$work/apt.log"
  printf '%s' "$initially" | tr ' ' '\n' | sed '/^$/d' >"$work/installed"
  [ "$database" = real ] || path=$work/bin:$work/fake-dpkg:$PATH
  if ! PATH=$path "$source_dir/scripts/dev.sh" setup >"$work/out" 2>&1; then
    fail "first run failed: $(cat "$work/out")"
    return
  fi
  [ "$expected" != all ] || expected=$(sort -u "$work/queried" | tr '\n' ' ')
  local installed
  installed=$(sed -n 's/^apt-get install //p' "$work/apt.log" | tr ' ' '\n' | sed '/^-/d;/^$/d' | sort | tr '\n' ' ')
  expected=$(printf '%s' "$expected" | tr ' ' '\n' | sed '/^$/d' | sort | tr '\n' ' ')
  if [ -z "$expected" ]; then
    [ ! -s "$work/apt.log" ] || fail "apt was called on a set-up machine: $(cat "$work/apt.log")"
  else
    grep -qx 'apt-get update.*' "$work/apt.log" || fail "no apt-get update before installing"
    [ "$installed" = "$expected" ] || fail "installed '$installed', expected '$expected'"
  fi
  : >"$work/apt.log"
  PATH=$path "$source_dir/scripts/dev.sh" setup >"$work/out" 2>&1 || fail "second run failed: $(cat "$work/out")"
  [ ! -s "$work/apt.log" ] || fail "second run called apt: $(cat "$work/apt.log")"
}

run_case "set-up machine, real package database" real "" ""
run_case "fresh machine" fake "" all
all_but_svg=$(sort -u "$work/queried" | grep -vx qt6-svg-dev | tr '\n' ' ')
run_case "one package missing" fake "$all_but_svg" "qt6-svg-dev"

# The release's own names: Debian 13 keeps Qt's SVG plugins in a package of their own.
printf 'ID=debian\nVERSION_ID="12"\nVERSION_CODENAME=bookworm\n' >"$work/os-bookworm"
printf 'ID=debian\nVERSION_ID="13"\nVERSION_CODENAME=trixie\n' >"$work/os-trixie"
for release in bookworm trixie; do
  export QUILLMERE_OS_RELEASE=$work/os-$release
  run_case "fresh Debian $release" fake "" all
  asked=no
  ! grep -qx qt6-svg-plugins "$work/queried" || asked=yes
  [ "$release-$asked" = bookworm-no ] || [ "$release-$asked" = trixie-yes ] ||
    fail "qt6-svg-plugins asked for: $asked"
done
unset QUILLMERE_OS_RELEASE

if [ -e /usr/sbin/policy-rc.d ]; then
  case="after all" fail "the service policy was left behind"
fi
if [ "$failures" -ne 0 ]; then
  exit 1
fi
echo "dev.sh setup: apt only for what is missing, and never on a second run"
