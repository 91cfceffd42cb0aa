#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/spdx-headers.sh on a tree that git does not list (no git installed, or a copy without history):
# it walks the tree itself, skipping git's folder (whose sample hooks are scripts without the line) and the
# build folders, and still finds a source file without the line.
#   check-spdx-without-git.sh SOURCE_DIR
set -euo pipefail
check=$(cd "$1" && pwd)/scripts/spdx-headers.sh
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

mkdir -p "$tree/src" "$tree/.git/hooks" "$tree/build/x" "$tree/build-trixie/x"
printf '#!/bin/sh\n# SPDX-License-Identifier: GPL-3.0-or-later\ntrue\n' >"$tree/src/tool.sh"
printf '// SPDX-License-Identifier: GPL-3.0-or-later\nint x;\n' >"$tree/src/a.cpp"
printf '#!/bin/sh\ntrue\n' | tee "$tree/.git/hooks/pre-commit.sample" "$tree/build/x/gen.sh" >"$tree/build-trixie/x/gen.sh"

fail() { echo "FAIL: $*" >&2; exit 1; }
# GIT_DIR pointing nowhere stands for a machine without git: rev-parse fails either way.
output=$(GIT_DIR="$tree/no-repository" "$check" "$tree" 2>&1) || fail "a clean tree was refused: $output"
printf 'int y;\n' >"$tree/src/b.cpp"
if output=$(GIT_DIR="$tree/no-repository" "$check" "$tree" 2>&1); then
  fail "a file without the line passed"
fi
[ "$output" = "no SPDX line: src/b.cpp" ] || fail "unexpected report: $output"
echo "without git: the walk skips .git/ and the build folders, and finds the file without the line"
