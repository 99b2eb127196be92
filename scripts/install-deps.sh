#!/usr/bin/env bash
# Installs every Debian package the game needs to build, test and run (and, with `bench`, benchmark).
# Does nothing when everything is already present.
set -euo pipefail

PACKAGES=(
    build-essential cmake ninja-build pkg-config
    libbox2d-dev
    libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
    libcairo2-dev
    fonts-dejavu-core fonts-noto-cjk
    libopenal-dev
    libsqlite3-dev
    libicu-dev
    libcurl4-openssl-dev ca-certificates
    libcpp-httplib-dev
    nlohmann-json3-dev
    libfmt-dev
    libgtest-dev libgmock-dev googletest
    libbenchmark-dev
)

# `install-deps.sh bench` also installs what the benchmarks use: a virtual display for the window's.
if [ "${1:-}" = "bench" ]; then
    PACKAGES+=(xvfb)
fi

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "install-deps: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    SUDO=()
elif command -v sudo >/dev/null 2>&1; then
    SUDO=(sudo)
else
    echo "install-deps: missing packages (${missing[*]}) and neither root nor sudo is available;" >&2
    echo "install-deps: install them by hand: apt-get install ${missing[*]}" >&2
    exit 1
fi

export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -q
"${SUDO[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
