# SPDX-License-Identifier: GPL-3.0-or-later
# bash completion for quillmere: its commands and each one's options.

_quillmere()
{
    local cur prev words cword
    if declare -F _init_completion >/dev/null; then
        _init_completion || return
    else
        cur=${COMP_WORDS[COMP_CWORD]}
        prev=${COMP_WORDS[COMP_CWORD - 1]}
        words=("${COMP_WORDS[@]}")
        cword=$COMP_CWORD
    fi

    if [[ $prev == --format ]]; then
        mapfile -t COMPREPLY < <(compgen -W 'plain json waybar' -- "$cur")
        return
    fi

    local command='' word
    for word in "${words[@]:1:cword-1}"; do
        case $word in
        status | restart-router | shutdown-router)
            command=$word
            break
            ;;
        esac
    done

    local choices
    case $command in
    status) choices='--follow --format --json --help' ;;
    restart-router) choices='--yes --help' ;;
    shutdown-router) choices='--now --yes --help' ;;
    *)
        if [[ $cur == -* ]]; then
            choices='--help --version --verbose'
        else
            choices='status restart-router shutdown-router'
        fi
        ;;
    esac
    mapfile -t COMPREPLY < <(compgen -W "$choices" -- "$cur")
}

complete -F _quillmere quillmere
