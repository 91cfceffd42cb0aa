#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what Quillmere needs on Debian 12 or 13 (setup), builds it, then starts the application (run), runs
# every test (test), makes the Debian package (package) or the README's screenshots (screenshots); test-in
# RELEASE runs the tests in a Debian root of that release (scripts/test-in.sh). Safe to run again: it installs
# only what is missing and builds only what changed.
set -euo pipefail
cd "$(dirname "$0")/.."

# The release decides a few names: Debian 13 moved Qt's SVG image and icon plugins out of libqt6svg6 into a
# package of their own that apt installs only as a recommendation, and without them every icon is blank.
# A release newer than the last one named here is taken to be like it.
# shellcheck disable=SC1090
release=$(. "${QUILLMERE_OS_RELEASE:-/etc/os-release}" && echo "${VERSION_CODENAME:-}")
packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-svg-dev
  qtkeychain-qt6-dev libxcb1-dev libsecret-1-0 libspdlog-dev libfmt-dev libplist-dev libssl-dev
  libbenchmark-dev
  i2pd iproute2 util-linux procps
  dbus dbus-x11 gnome-keyring libsecret-tools xvfb xauth desktop-file-utils appstream lintian
  # dunstctl asks dunst over D-Bus through busctl, which comes with systemd.
  dunst systemd
  openbox trayer xfce4-panel xcompmgr xdotool x11-utils imagemagick weston qt6-wayland libqt6svg6
  at-spi2-core python3-pyatspi
  # The screenshots' scripted router: Python, and openssl for its throwaway certificate.
  python3 openssl
  fonts-wqy-microhei qt6-translations-l10n
)
case "$release" in
  # The source layout is checked with the clang-format the tree is laid out with, Debian 12's.
  bookworm) packages+=(clang-format) ;;
  *) packages+=(qt6-svg-plugins) ;;
esac

install_packages() {
  local missing=() p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  # i2pd would start its system service on install and go out to the I2P network; the tests only need
  # the binary. Where no policy says otherwise, services are kept from starting during this install.
  local policy=/usr/sbin/policy-rc.d added_policy=
  if [ ! -e "$policy" ]; then
    printf '#!/bin/sh\nexit 101\n' | "${sudo[@]}" tee "$policy" >/dev/null
    "${sudo[@]}" chmod 755 "$policy"
    added_policy=1
  fi
  local rc=0
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" \
    >/dev/null || rc=$?
  [ -z "$added_policy" ] || "${sudo[@]}" rm -f "$policy"
  return "$rc"
}

build() {
  local werror=OFF
  [ -n "${CI:-}" ] && werror=ON
  # ccache, where present, lets several checkouts of the tree share one compiler cache.
  local launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(cd .. && pwd)}"
    # Debug info names the build folder; without this every checkout would miss the others' entries.
    export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
  fi
  cmake -S . -B "${QUILLMERE_BUILD_DIR:-build}" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUILLMERE_WERROR="$werror" "${launcher[@]}" >/dev/null
  cmake --build "${QUILLMERE_BUILD_DIR:-build}"
}

# A throwaway i2pd on loopback (private data folder, no reseed, no published transports) and a Quillmere with
# a configuration of its own pointed at it; both stop when Quillmere quits. The user's preferences, known
# routers and running Quillmere are left alone.
demo() {
  local port=17650
  # Globals: the exit trap runs after this function has returned.
  demo_tmp=$(mktemp -d) demo_router=
  demo_cleanup() {
    local tmp=$demo_tmp router=$demo_router
    if [ -n "$router" ]; then
      kill "$router" 2>/dev/null || true
      for _ in $(seq 50); do kill -0 "$router" 2>/dev/null || break; sleep 0.1; done
      kill -9 "$router" 2>/dev/null || true
    fi
    # The session token the demo router handed out went into the demo's own keyring service.
    secret-tool clear server org.quillmere.Quillmere.Demo 2>/dev/null || true
    rm -rf "$tmp"
  }
  trap demo_cleanup EXIT
  local tmp=$demo_tmp
  # A stock configuration, so the router keeps the stock control password.
  tests/e2e/i2pd-router.sh "$tmp/router" "$port" >"$tmp/i2pd.out" 2>&1 &
  demo_router=$!
  echo "Starting a private i2pd on 127.0.0.1 (control port $port)..."
  mkdir -p "$tmp/config/Quillmere" "$tmp/run" && chmod 700 "$tmp/run"
  printf '[General]\nRouterHost=127.0.0.1\nRouterPort=%s\n' "$port" >"$tmp/config/Quillmere/Quillmere.conf"
  # A runtime folder of its own keeps a running Quillmere from taking over the demo's start; Wayland's
  # socket keeps its place.
  if [ -n "${WAYLAND_DISPLAY:-}" ] && [ "${WAYLAND_DISPLAY#/}" = "$WAYLAND_DISPLAY" ] && [ -n "${XDG_RUNTIME_DIR:-}" ]; then
    export WAYLAND_DISPLAY="$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY"
  fi
  if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && [ -S "${XDG_RUNTIME_DIR:-/nonexistent}/bus" ]; then
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$XDG_RUNTIME_DIR/bus"
  fi
  echo "Quillmere runs with its own settings; quit it from its tray menu to end the demo."
  # QUILLMERE_DEMO=1 keeps the demo's keyring items under a service of their own: the router password a user
  # stored for their real router is never read, so the demo router gets the stock password and never sees it.
  QUILLMERE_DEMO=1 XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data" XDG_STATE_HOME="$tmp/state" \
    XDG_CACHE_HOME="$tmp/cache" XDG_RUNTIME_DIR="$tmp/run" "${QUILLMERE_BUILD_DIR:-build}/src/quillmere" || true
}

case "${1:-}" in
  setup)
    install_packages
    ;;
  run)
    install_packages
    build
    exec "${QUILLMERE_BUILD_DIR:-build}/src/quillmere"
    ;;
  test)
    install_packages
    build
    status=0
    # QUILLMERE_TEST_LABELS, a CTest label pattern ('unit|integration|e2e'), runs only those kinds, and no
    # benchmarks.
    labels=()
    [ -z "${QUILLMERE_TEST_LABELS:-}" ] || labels=(-L "$QUILLMERE_TEST_LABELS")
    ctest --test-dir "${QUILLMERE_BUILD_DIR:-build}" --output-on-failure --timeout 600 -j2 -LE bench "${labels[@]}" ||
      status=$?
    # Benchmarks assert nothing; they run on their own, verbosely, so that every log carries their figures.
    if [ -z "${QUILLMERE_TEST_LABELS:-}" ]; then
      ctest --test-dir "${QUILLMERE_BUILD_DIR:-build}" --output-on-failure --timeout 600 -L bench -V || status=$?
    fi
    exit "$status"
    ;;
  build)
    install_packages
    build
    ;;
  demo)
    install_packages
    build
    demo
    ;;
  screenshots)
    install_packages
    build
    # A scripted router in a network namespace of its own, a private keyring and an X server with a tray: the
    # user's desktop, keyring and routers are left alone. The pictures replace those in docs/screenshots.
    tests/support/with-netns.sh tests/support/with-keyring.sh tests/gui/with-desktop.sh \
      scripts/screenshots.sh "$PWD/${QUILLMERE_BUILD_DIR:-build}/src/quillmere" "$PWD/docs/screenshots"
    ;;
  package)
    install_packages
    build
    (cd "${QUILLMERE_BUILD_DIR:-build}" && cpack -G DEB)
    ;;
  test-in)
    shift
    exec scripts/test-in.sh "$@"
    ;;
  *)
    echo "usage: $0 run|test|build|demo|package|screenshots|setup|test-in RELEASE" >&2
    exit 2
    ;;
esac
