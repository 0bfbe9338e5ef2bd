#!/bin/sh
# Kills a process that saves a document over and over, at random moments, on a memory file system and on
# the disk, and checks the folder after each kill (see SaveKillLoop.cpp). Takes a few minutes.
#
#   tests/document/save-kill-loop.sh [build folder] [kills] [disk folder]
#
# defaults: build, 2000 kills, /var/tmp. Exits with 1 if any kill left something wrong.
set -eu
build=${1:-build}
kills=${2:-2000}
disk=${3:-/var/tmp}
cmake --build "$build" --target save_kill_loop >/dev/null
status=0
for folder in /dev/shm "$disk"; do
    "$build/tests/document/save_kill_loop" "$folder" "$kills" || status=1
done
exit $status
