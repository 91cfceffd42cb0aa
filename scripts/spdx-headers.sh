#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file starts with the project's SPDX licence line, written as a comment in the file's own
# syntax. Lists the files that lack it and fails; with --fix, inserts the line instead.
#
# Left out on purpose: Qt Linguist files (*.ts, lupdate rewrites them and drops comments), the AppStream
# record (its own metadata_license applies), the Debian changelog and copyright (no comment syntax),
# documentation, images other than SVG, and tool settings (dot files).
# Usage: spdx-headers.sh [--fix] [source folder]
set -euo pipefail

fix=0
if [[ ${1:-} == --fix ]]; then
    fix=1
    shift
fi
cd "${1:-$(dirname "$0")/..}"

readonly tag='SPDX-License-Identifier: GPL-3.0-or-later'

# The comment that carries the line for one file, or nothing for a file the rule leaves out.
comment_for() {
    case $1 in
    *.ts | *.metainfo.xml | *.md | *.png | resources/debian/* | .clang-format | .gitignore) ;;
    *.cpp | *.h) echo "// $tag" ;;
    *.svg | *.ui | *.html | *.xml) echo "<!-- $tag -->" ;;
    *.1) echo ".\\\" $tag" ;;
    CMakeLists.txt | */CMakeLists.txt | *.cmake | *.sh | *.bash | *.desktop) echo "# $tag" ;;
    *) if [[ $(head -c 2 "$1") == '#!' ]]; then echo "# $tag"; fi ;;
    esac
}

# Files the repository tracks; a source tree without git (none installed, as in a fresh Debian root, or no
# history) is walked instead, leaving out git's own folder and the build folders.
list_files() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files --cached --others --exclude-standard
    else
        find . -path ./.git -prune -o -path ./build -prune -o -path './build-*' -prune -o -type f -printf '%P\n'
    fi
}

missing=0
while IFS= read -r file; do
    [[ -f $file ]] || continue
    comment=$(comment_for "$file")
    [[ -n $comment ]] || continue
    head -n 3 "$file" | grep -qF "$tag" && continue
    if ((fix)); then
        # After a #! line or an XML or HTML declaration, which must stay first; else at the very top.
        if head -n 1 "$file" | grep -qE '^(#!|<\?xml|<!DOCTYPE)'; then
            sed -i "1a\\${comment//\\/\\\\}" "$file"
        else
            sed -i "1i\\${comment//\\/\\\\}" "$file"
        fi
        echo "added: $file"
    else
        echo "no SPDX line: $file" >&2
        missing=1
    fi
done < <(list_files)
exit "$missing"
