#!/usr/bin/env bash
# Installs the Debian packages Lintaro needs to build, test and run, asking apt
# only for the ones that are missing so that a second run costs nothing.
set -euo pipefail

packages=(
    cmake make g++
    qt6-base-dev qt6-qpa-plugins
    libgtest-dev libgmock-dev libbenchmark-dev
    libdtl-dev wdiff
    clang libclang-rt-14-dev clang-format clang-tidy
    xvfb xauth fonts-dejavu-core desktop-file-utils
    openbox xdotool xclip x11-utils poppler-utils git procps
)

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -ne 0 ]]; then
    echo "Missing packages: ${missing[*]}" >&2
    echo "Run as root (or: sudo apt-get install ${missing[*]})." >&2
    exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
