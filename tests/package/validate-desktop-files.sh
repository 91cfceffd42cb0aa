#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: validate-desktop-files.sh <file.desktop> <file.metainfo.xml>
set -euo pipefail
desktop=$1 metainfo=$2
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed (scripts/dev.sh installs it)" >&2; exit 1; }
done
# desktop-file-validate exits 0 on hints; anything it prints is a fault worth fixing.
output=$(desktop-file-validate "$desktop" 2>&1) || { echo "$output"; exit 1; }
[ -z "$output" ] || { echo "$output"; exit 1; }
# AppStream 1.0 (Debian 13) warns when a record names no homepage. The project has no web site of its own, and
# a made-up address would be worse than none; validators before 1.0 do not know the tag at all.
overrides=()
version=$(appstreamcli --version | awk '/AppStream version/ {print $3}')
[ "${version%%.*}" -lt 1 ] || overrides=(--override=url-homepage-missing=info)
appstreamcli validate --no-net "${overrides[@]}" "$metainfo"
