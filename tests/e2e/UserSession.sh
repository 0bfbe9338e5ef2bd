#!/usr/bin/env bash
# One session with the real program, driven only through keys, menus and dialogs as a person would:
# open two files, walk through their differences with F9, edit and save one, open the File menu
# repeatedly, edit the other and leave through the save prompt.
#
#   UserSession.sh <path of lintaro>
#
# Runs on a private virtual display (Xvfb) with a small window manager (openbox): without one, Qt on
# X11 never gets the keyboard focus. Everything lives in a fresh temporary folder, which is removed
# after a pass and kept after a failure (with the program's output and, where ImageMagick's `import`
# is installed, a screenshot).
set -euo pipefail

lintaro=$(readlink -f "${1:?usage: UserSession.sh <path of lintaro>}")
readonly lintaro
[[ -x "$lintaro" ]] || { echo "FAIL: no program at $1" >&2; exit 1; }
for tool in Xvfb openbox xdotool xclip xwininfo xprop xdpyinfo git pgrep; do
    command -v "$tool" >/dev/null || {
        echo "FAIL: $tool is missing (scripts/install-deps.sh installs it)" >&2
        exit 1
    }
done

# The whole session stays well inside the CTest timeout, so that the clean-up below always runs.
readonly budgetSeconds=90
readonly waitSeconds=15
work=$(mktemp -d "${TMPDIR:-/tmp}/lintaro-e2e.XXXXXX")
readonly work
step="setting up"
display=""
xvfbPid=""
openboxPid=""
lintaroPid=""

CleanUp() {
    local status=$?
    local pid
    for pid in "$lintaroPid" "$openboxPid" "$xvfbPid"; do
        if [[ -n "$pid" ]]; then kill "$pid" 2>/dev/null || true; fi
    done
    for pid in "$lintaroPid" "$openboxPid" "$xvfbPid"; do
        if [[ -n "$pid" ]]; then wait "$pid" 2>/dev/null || true; fi
    done
    if [[ $status -eq 0 ]]; then
        rm -rf "$work"
    else
        echo "Kept for inspection: $work" >&2
    fi
}
trap CleanUp EXIT
trap 'exit 143' TERM INT HUP

ShowWindows() {
    [[ -n "$lintaroPid" ]] || return 0
    local window
    for window in $(xdotool search --all --onlyvisible --pid "$lintaroPid" --class lintaro 2>/dev/null); do
        echo "  window $window \"$(xdotool getwindowname "$window" 2>/dev/null)\""
    done
}

Fail() {
    echo "FAIL while $step: $*" >&2
    if [[ -n "$display" ]]; then
        echo "Lintaro's visible windows:" >&2
        ShowWindows >&2
        if command -v import >/dev/null; then
            import -window root "$work/failure.png" 2>/dev/null && echo "Screenshot: $work/failure.png" >&2
        fi
    fi
    [[ -s "$work/lintaro.log" ]] && { echo "Lintaro's output:" >&2; cat "$work/lintaro.log" >&2; }
    exit 1
}

# The time (in $SECONDS) at which a wait of `seconds` gives up, never past the session's budget.
Deadline() {
    local deadline=$((SECONDS + $1))
    echo $((deadline < budgetSeconds ? deadline : budgetSeconds))
}

# Polls `command...` until it succeeds; fails the test with `what` after waitSeconds, or at once when
# the display, the window manager or the program has ended.
WaitFor() {
    local what=$1 deadline ended
    shift
    deadline=$(Deadline "$waitSeconds")
    while true; do
        # Looked at before the condition, so that the program ending as asked is no failure.
        ended=$(EndedProcess)
        if "$@"; then return 0; fi
        [[ -z "$ended" ]] || Fail "$ended ended while waiting for $what"
        ((SECONDS < deadline)) || Fail "timed out waiting for $what"
        sleep 0.1
    done
}

# An ended child stays a zombie until waited for, and `kill -0` still reaches a zombie.
Ended() {
    [[ ! -e /proc/$1 ]] || grep -q '^State:[[:space:]]*Z' "/proc/$1/status" 2>/dev/null
}

ProgramEnded() {
    Ended "$lintaroPid"
}

# The name of the first started process that has ended, if any.
EndedProcess() {
    if [[ -n "$xvfbPid" ]] && Ended "$xvfbPid"; then
        echo Xvfb
    elif [[ -n "$openboxPid" ]] && Ended "$openboxPid"; then
        echo openbox
    elif [[ -n "$lintaroPid" ]] && ProgramEnded; then
        echo lintaro
    fi
}

Keys() {
    xdotool key --delay 30 "$@"
}

Type() {
    xdotool type --delay 30 -- "$1"
}

# --- The virtual display, the window manager and the program -----------------------------------

StartDisplay() {
    local n
    for ((n = 90; n < 190; n++)); do
        [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
        # -noreset: the server would otherwise start afresh, refusing connections for a moment,
        # whenever its last client leaves (as the first probe below does).
        Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
        xvfbPid=$!
        # Another server may have taken the number in the meantime: then ours ends and the lock file
        # names the other one.
        local deadline
        deadline=$(Deadline "$waitSeconds")
        while ! Ended "$xvfbPid" && ((SECONDS < deadline)); do
            if xdpyinfo -display ":$n" >/dev/null 2>&1 &&
                [[ "$(tr -d ' \n' <"/tmp/.X$n-lock" 2>/dev/null)" == "$xvfbPid" ]]; then
                display=":$n"
                return 0
            fi
            sleep 0.1
        done
        kill "$xvfbPid" 2>/dev/null || true
        wait "$xvfbPid" 2>/dev/null || true
        xvfbPid=""
    done
    Fail "no free display between :90 and :189"
}

WindowManagerRunning() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# The program's own settings and Qt's state go to private folders; nothing reaches the user's session.
PrivateEnvironment() {
    export DISPLAY=$display HOME=$work/home
    export XDG_CONFIG_HOME=$HOME/config XDG_CACHE_HOME=$HOME/cache XDG_DATA_HOME=$HOME/data
    export XDG_RUNTIME_DIR=$HOME/runtime QT_QPA_PLATFORM=xcb
    # Qt's platform plugins keep allocations for the life of the process on purpose (ASan builds).
    export ASAN_OPTIONS=detect_leaks=0
    unset WAYLAND_DISPLAY SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
    chmod 0700 "$XDG_RUNTIME_DIR"
}

frame=""
FrameShown() {
    frame=$(xdotool search --all --onlyvisible --pid "$lintaroPid" --name '^Lintaro$' 2>/dev/null | head -n 1 || true)
    [[ -n "$frame" ]]
}

# --- What the user sees ------------------------------------------------------------------------

ActiveWindowIs() {
    [[ "$(xdotool getactivewindow 2>/dev/null)" == "$1" ]]
}

WindowNamed() {
    xdotool search --all --onlyvisible --pid "$lintaroPid" --name "^$1\$" 2>/dev/null | head -n 1 || true
}

ActiveWindowNamed() {
    local window
    window=$(WindowNamed "$1")
    [[ -n "$window" ]] && ActiveWindowIs "$window"
}

NoWindowNamed() {
    [[ -z "$(WindowNamed "$1")" ]]
}

# The top-left corner of a window's inside on the screen, as "x y" (xdotool's own figures for a window
# inside a window manager's decoration are off by the decoration).
Origin() {
    xwininfo -id "$1" 2>/dev/null | sed -n 's/^ *Absolute upper-left [XY]: *//p' | paste -sd ' '
}

# An open menu is an override-redirect window of the program's own, mapped only while the menu is
# shown, so `--onlyvisible` finds it exactly then. Its window type cannot tell which menu it is (Qt
# makes a new X window at every opening and marks only the first as a drop-down menu), but its
# place can: the File menu drops from the first item of the menu bar, so its left edge lies within
# a few pixels of the frame's and its top just below the menu bar. Every other menu opens further
# right. The window manager never moves override-redirect windows, so the place is Qt's own.
FileMenuOpen() {
    local frameX frameY window x y
    read -r frameX frameY <<<"$(Origin "$frame")"
    for window in $(xdotool search --all --onlyvisible --pid "$lintaroPid" --class lintaro 2>/dev/null); do
        xwininfo -id "$window" 2>/dev/null | grep -q 'Override Redirect State: yes' || continue
        read -r x y <<<"$(Origin "$window")"
        # The window may be gone already.
        [[ -n "$x" && -n "$y" && -n "$frameX" && -n "$frameY" ]] || continue
        ((x >= frameX && x - frameX < 20 && y > frameY && y - frameY < 60)) && return 0
    done
    return 1
}

NoMenuOpen() {
    ! FileMenuOpen
}

# Any menu of the program's shown (see FileMenuOpen).
SomeMenuOpen() {
    local window
    for window in $(xdotool search --all --onlyvisible --pid "$lintaroPid" --class lintaro 2>/dev/null); do
        xwininfo -id "$window" 2>/dev/null | grep -q 'Override Redirect State: yes' && return 0
    done
    return 1
}

NoMenuAtAll() {
    ! SomeMenuOpen
}

clipboard=""
ClipboardHolds() {
    clipboard=$(timeout 5 xclip -o -selection clipboard 2>/dev/null || true)
    [[ "$clipboard" == "$1" ]]
}

# Copies the selection with Ctrl+C and waits until the clipboard holds `expected`. Every expected
# text differs from the one before it, so a stale clipboard never passes.
ExpectCopied() {
    local expected=$1 what=$2
    Keys ctrl+c
    local deadline
    deadline=$(Deadline 5)
    until ClipboardHolds "$expected"; do
        ((SECONDS < deadline)) || Fail "$what: the clipboard holds \"$clipboard\", expected \"$expected\""
        sleep 0.1
    done
}

FileHolds() {
    [[ -f "$1" ]] && cmp -s "$1" "$2"
}

ExpectFile() {
    local file=$1 expected=$2 what=$3 deadline
    deadline=$(Deadline "$waitSeconds")
    until FileHolds "$file" "$expected"; do
        if ((SECONDS >= deadline)); then
            echo "Expected $(basename "$file"):" >&2
            od -c "$expected" >&2
            echo "Found:" >&2
            if [[ -f "$file" ]]; then od -c "$file" >&2; else echo "  (no such file)" >&2; fi
            Fail "$what"
        fi
        sleep 0.1
    done
}

OpenFileMenu() {
    Keys alt+f
    WaitFor "the File menu to open ($1)" FileMenuOpen
}

# File > Open, the full path typed into the dialog's name field, Return; then the first line of the
# new window, read back through the clipboard, shows which file it holds.
OpenThroughDialog() {
    local path=$1 firstLine=$2
    OpenFileMenu "to open $(basename "$path")"
    Keys o
    WaitFor "the Open dialog to take the keyboard" ActiveWindowNamed Open
    Type "$path"
    Keys Return
    WaitFor "the Open dialog to close" NoWindowNamed Open
    WaitFor "the frame window to take the keyboard back" ActiveWindowIs "$frame"
    Keys ctrl+Home shift+End
    ExpectCopied "$firstLine" "first line of the window opened for $(basename "$path")"
    Keys ctrl+Home
}

# --- The session --------------------------------------------------------------------------------

StartDisplay
PrivateEnvironment
step="starting the window manager"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
openboxPid=$!
WaitFor "openbox to manage the display" WindowManagerRunning

step="starting lintaro"
(cd "$work" && exec "$lintaro") >"$work/lintaro.log" 2>&1 &
lintaroPid=$!
WaitFor "the frame window \"Lintaro\"" FrameShown
WaitFor "the frame window to take the keyboard" ActiveWindowIs "$frame"

# Two versions of a short text: two changed words, and the second line broken at another place,
# which the comparison passes over.
docs=$work/docs
mkdir -p "$docs" "$work/expected"
printf '%s\n' 'The quick red fox jumps over the lazy dog.' \
    'A second line of plain prose follows here, wrapped' \
    'at a different place than in the other file.' \
    'The end is close and the dog sleeps.' \
    'A final line says goodbye to every reader here.' >"$docs/other.txt"
printf '%s\n' 'The quick brown fox jumps over the lazy dog.' \
    'A second line of plain prose follows here,' \
    'wrapped at a different place than in the other file.' \
    'The end is near and the dog sleeps.' \
    'A last line says goodbye to every reader here.' >"$docs/notes.txt"
cp "$docs/other.txt" "$work/expected/other.BAK"
cp "$docs/notes.txt" "$work/expected/notes.BAK"
# Saved text has CR LF line breaks.
sed 's/near/far/; s/$/\r/' "$docs/notes.txt" >"$work/expected/notes.txt"
sed 's/close/nigh/; s/$/\r/' "$docs/other.txt" >"$work/expected/other.txt"

step="opening the two files through the Open dialog"
OpenThroughDialog "$docs/other.txt" 'The quick red fox jumps over the lazy dog.'
OpenThroughDialog "$docs/notes.txt" 'The quick brown fox jumps over the lazy dog.'

# The marks: Alt+Down selects the next marked difference in both windows, and F9 goes on from there.
step="walking the marked differences"
Keys alt+Down
ExpectCopied brown "first marked difference in notes.txt"
Keys alt+Down
ExpectCopied near "second marked difference in notes.txt (the re-wrapped line is no difference)"
Keys F9
ExpectCopied last "F9 after the walk: the next difference after the second mark"
Keys ctrl+Tab
ExpectCopied final "F9 after the walk: the same difference in other.txt"
# Both carets back to the start for the walk with F9 alone.
Keys ctrl+Home ctrl+Tab ctrl+Home

# notes.txt, opened last, is the active window and so text A; each F9 selects A's changed word.
step="comparing with F9"
Keys F9
ExpectCopied brown "first difference in notes.txt"
Keys F9
ExpectCopied near "second difference in notes.txt (the re-wrapped line must compare equal)"

step="editing and saving notes.txt"
Type far # replaces the selected "near"
Keys ctrl+s
ExpectFile "$docs/notes.BAK" "$work/expected/notes.BAK" "notes.BAK must hold the version before the save"
ExpectFile "$docs/notes.txt" "$work/expected/notes.txt" "notes.txt must hold the edit, with CR LF line breaks"

step="opening the File menu again and again"
for press in 1 2 3 4; do
    OpenFileMenu "Alt+F press $press"
    Keys Escape
    WaitFor "the File menu to close after press $press" NoMenuOpen
done
# The first Escape leaves the menu bar highlighted; the second hands the keys back to the document.
Keys Escape
Keys shift+Home
ExpectCopied 'The end is far' "after the File menu was closed, keys must reach the document again"

# Opening the Edit menu with nothing selected disables Delete; its key must then do nothing, although
# the text control on X11 binds Ctrl+D to deleting the next character.
step="pressing a disabled Delete's key"
Keys Home
Keys alt+e
WaitFor "the Edit menu to open" SomeMenuOpen
Keys Escape
WaitFor "the Edit menu to close" NoMenuAtAll
Keys Escape ctrl+d shift+End
ExpectCopied 'The end is far and the dog sleeps.' "Ctrl+D with Delete disabled must leave the text alone"
Keys Home

step="editing other.txt"
Keys ctrl+Tab
ExpectCopied close "Ctrl+Tab must activate other.txt, its compare selection intact"
Type nigh # replaces the selected "close"
Keys ctrl+shift+Left
ExpectCopied nigh "the word typed into other.txt"

step="exiting, cancelled at the save prompt"
OpenFileMenu "to exit"
Keys x
WaitFor "the \"Confirm\" box asking to save other.txt" ActiveWindowNamed Confirm
Keys alt+c
WaitFor "the \"Confirm\" box to close after Cancel" NoWindowNamed Confirm
WaitFor "the frame window to take the keyboard back" ActiveWindowIs "$frame"
ProgramEnded && Fail "Cancel at the save prompt must keep the program running"
[[ ! -e "$docs/other.BAK" ]] || Fail "Cancel at the save prompt must not save other.txt"
ExpectFile "$docs/other.txt" "$work/expected/other.BAK" "Cancel must leave other.txt as it was"

step="exiting, saving at the prompt"
OpenFileMenu "to exit again"
Keys x
WaitFor "the \"Confirm\" box asking to save other.txt again" ActiveWindowNamed Confirm
Keys alt+y
WaitFor "the program to end" ProgramEnded
status=0
wait "$lintaroPid" || status=$?
lintaroPid=""
((status == 0)) || Fail "lintaro ended with exit code $status"
ExpectFile "$docs/other.BAK" "$work/expected/other.BAK" "other.BAK must hold the version before the save"
ExpectFile "$docs/other.txt" "$work/expected/other.txt" "other.txt must hold the edit, with CR LF line breaks"
ExpectFile "$docs/notes.txt" "$work/expected/notes.txt" "notes.txt must be as saved before"

# --- git difftool ---------------------------------------------------------------------------------
# With the configuration the README gives, `git difftool -t lintaro` opens both versions of a changed
# file, one window each, ready for F9.
step="comparing a changed file with git difftool"
repo=$work/repo
mkdir -p "$repo"
git -C "$repo" init -q
printf '%s\n' 'The first version of this line.' 'A line that stays the same in both.' >"$repo/file.txt"
git -C "$repo" add file.txt
git -C "$repo" -c user.name=Lintaro -c user.email=lintaro@localhost commit -qm 'first version'
printf '%s\n' 'The second version of this line.' 'A line that stays the same in both.' >"$repo/file.txt"
# shellcheck disable=SC2016 # git puts in $LOCAL and $REMOTE
(cd "$repo" && exec git -c difftool.lintaro.cmd="'$lintaro'"' "$LOCAL" "$REMOTE"' -c difftool.prompt=false \
    difftool -t lintaro) >"$work/difftool.log" 2>&1 &
difftoolPid=$!
LintaroStarted() {
    lintaroPid=$(pgrep -n -f "^$lintaro " || true)
    [[ -n "$lintaroPid" ]]
}
WaitFor "git difftool to start lintaro" LintaroStarted
WaitFor "the frame window of the lintaro that git started" FrameShown
WaitFor "the frame window to take the keyboard" ActiveWindowIs "$frame"
# The windows live inside the frame, out of the window manager's sight: the clipboard tells what they
# hold. The working copy, opened last, is the active window and text A.
Keys F9
ExpectCopied second "F9 in the working copy that git difftool gave"
Keys ctrl+Tab
ExpectCopied first "the committed version, in the other window"
OpenFileMenu "to leave the comparison"
Keys x
WaitFor "lintaro to end" ProgramEnded
DifftoolEnded() {
    Ended "$difftoolPid"
}
WaitFor "git difftool to end" DifftoolEnded
status=0
wait "$difftoolPid" || status=$?
((status == 0)) || Fail "git difftool ended with exit code $status: $(cat "$work/difftool.log")"
lintaroPid=""

echo "PASS: a whole session in ${SECONDS} s"
