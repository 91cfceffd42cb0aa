#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The C++ sources as .clang-format lays them out: lists the files that differ and fails; with --fix,
# rewrites them. Layout changes between clang-format releases, so the check runs only with the release the
# tree is laid out with (Debian 12's clang-format 14) and says it skipped otherwise (exit 77).
# Usage: format.sh [--fix] [source folder]
set -euo pipefail

readonly release=14
fix=0
if [[ ${1:-} == --fix ]]; then
    fix=1
    shift
fi
cd "${1:-$(dirname "$0")/..}"

tool=
for candidate in "clang-format-$release" clang-format; do
    if command -v "$candidate" >/dev/null && [[ $("$candidate" --version) =~ version\ $release\. ]]; then
        tool=$candidate
        break
    fi
done
if [ -z "$tool" ]; then
    echo "format: no clang-format $release here; layout not checked"
    exit 77
fi

files() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files --cached --others --exclude-standard -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' \
            'bench/*.cpp' 'bench/*.h'
    else
        find src tests bench -type f \( -name '*.cpp' -o -name '*.h' \) | sort
    fi
}

if ((fix)); then
    files | xargs -r "$tool" -i
    exit 0
fi
# One run over all files; each place that differs is reported as "file:line:column: error: ...".
differing=$(files | xargs -r "$tool" --dry-run 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: \(warning\|error\):.*/\1/p' | sort -u)
if [ -n "$differing" ]; then
    echo "Not laid out as .clang-format says (scripts/format.sh --fix rewrites them):"
    sed 's/^/  /' <<<"$differing"
    exit 1
fi
