#!/usr/bin/env bash
# The house style, as CI checks it: every source formatted as .clang-format says, and the names of the
# program's own code (tests aside: Qt Test wants its slot names) as .clang-tidy says.
#
#   check-style.sh <build folder with compile_commands.json>
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: check-style.sh <build folder>}

git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

mapfile -t sources < <(git ls-files 'engine/*.cpp' 'fileio/*.cpp' 'settings/*.cpp' 'document/*.cpp' \
    'printing/*.cpp' 'ui/*.cpp' 'app/*.cpp')
printf '%s\n' "${sources[@]}" | xargs -n 4 -P "$(nproc)" clang-tidy -p "$build" --quiet
echo "Style: formatting and names as the house style says"
