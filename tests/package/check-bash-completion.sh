#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The bash completion: it parses, registers itself for quillmere and offers each command's options, with and
# without the bash-completion package's helpers loaded.
#   check-bash-completion.sh COMPLETION_FILE
set -euo pipefail
file=$1

bash -n "$file"

check() { # check LOADER EXPECTED WORDS...
    local loader=$1 expected=$2
    shift 2
    local got
    got=$(bash --norc --noprofile -c '
        [[ -n $1 ]] && source "$1"
        source "$2"
        complete -p quillmere >/dev/null || { echo "not registered"; exit 1; }
        shift 2
        COMP_WORDS=("$@")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        COMP_LINE="${COMP_WORDS[*]}"
        COMP_POINT=${#COMP_LINE}
        _quillmere quillmere "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
        echo "${COMPREPLY[*]}"' check "$loader" "$file" "$@")
    if [[ $got != "$expected" ]]; then
        echo "FAIL (${loader:-plain bash}): quillmere ${*:2} -> '$got', expected '$expected'" >&2
        exit 1
    fi
}

loaders=('')
[[ -f /usr/share/bash-completion/bash_completion ]] && loaders+=(/usr/share/bash-completion/bash_completion)
for loader in "${loaders[@]}"; do
    check "$loader" 'status' quillmere st
    check "$loader" 'status restart-router shutdown-router' quillmere ''
    check "$loader" '--help --version --verbose' quillmere --
    check "$loader" '--follow --format' quillmere status --f
    check "$loader" 'plain json waybar' quillmere status --format ''
    check "$loader" 'waybar' quillmere status --follow --format w
    check "$loader" '--yes' quillmere restart-router --y
    check "$loader" '--now --yes --help' quillmere shutdown-router --
    echo "ok: ${loader:-plain bash}"
done
