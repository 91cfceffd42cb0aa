#!/usr/bin/env bash
# Installs what Quillmere needs on Debian 12, builds it, then starts the application (run), runs
# every test (test) or makes the Debian package (package). Safe to run again: it installs only what is
# missing and builds only what changed.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools libqt6svg6-dev
  qtkeychain-qt6-dev libsecret-1-0 libspdlog-dev libfmt-dev libplist-dev libssl-dev
  libgtest-dev libbenchmark-dev
  i2pd iproute2 util-linux procps
  dbus dbus-x11 gnome-keyring xvfb xauth desktop-file-utils appstream lintian
)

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
  fi
  cmake -S . -B "${QUILLMERE_BUILD_DIR:-build}" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUILLMERE_WERROR="$werror" "${launcher[@]}" >/dev/null
  cmake --build "${QUILLMERE_BUILD_DIR:-build}"
}

case "${1:-}" in
  run)
    install_packages
    build
    exec build/src/quillmere
    ;;
  test)
    install_packages
    build
    ctest --test-dir build --output-on-failure --timeout 600 -j2
    ;;
  build)
    install_packages
    build
    ;;
  package)
    install_packages
    build
    (cd "${QUILLMERE_BUILD_DIR:-build}" && cpack -G DEB)
    ;;
  *)
    echo "usage: $0 run|test|build|package" >&2
    exit 2
    ;;
esac
