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
appstreamcli validate --no-net "$metainfo"
