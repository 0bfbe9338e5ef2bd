#!/usr/bin/env bash
# Starts Lintaro; without a display, says how to run it under a virtual one.
set -euo pipefail
program=$1
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "No display found: Lintaro is a desktop program and needs one." >&2
    echo "To run it without a screen, use a virtual display:" >&2
    echo "    xvfb-run -s '-screen 0 1280x1024x24' $program" >&2
    exit 1
fi
exec "$program"
