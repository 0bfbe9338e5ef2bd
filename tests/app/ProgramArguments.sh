#!/usr/bin/env bash
# The real program's answers to --help, --version and an unknown option: on the right stream, with the
# right exit code, and with no display at all (they must not need one).
#
#   ProgramArguments.sh <path of lintaro>
set -uo pipefail
lintaro=${1:?usage: ProgramArguments.sh <path of lintaro>}
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
failures=0

# Expect <exit code> <stream that must hold text: out|err> <text> -- <arguments...>
Expect() {
    local code=$1 stream=$2 text=$3
    shift 4
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$lintaro" "$@" >"$out" 2>"$err"
    local status=$?
    local holder=$out other=$err
    [[ $stream == err ]] && holder=$err other=$out
    if ((status != code)) || ! grep -qF -- "$text" "$holder" || [[ -s "$other" ]]; then
        echo "FAIL: lintaro $*: exit $status (expected $code), stdout:" >&2
        cat "$out" >&2
        echo "stderr:" >&2
        cat "$err" >&2
        failures=$((failures + 1))
    fi
}

Expect 0 out "Usage: lintaro [options] [file...]" -- --help
Expect 0 out "Usage: lintaro [options] [file...]" -- -h
Expect 0 out "Lintaro 1.0" -- --version
Expect 2 err "Usage: lintaro [options] [file...]" -- --no-such-option
Expect 2 err "Usage: lintaro [options] [file...]" -- a.txt --no-such-option

((failures == 0)) && echo "PASS: the program's own arguments"
exit $((failures == 0 ? 0 : 1))
