#!/usr/bin/env bash
# Cross-builds the plug-in and its test programs for Windows x64 and runs them
# under Wine, headless (on a virtual X display): the module tests against the
# Windows bundle, and the in-process suites.
# Installs what it needs; the libraries built for Windows are kept in the build
# tree, so a second run only rebuilds what changed.
#
#   tools/test-windows.sh [BUILD_DIR]      (default: build-win)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build-win}")

# The packages of every build, then the cross compiler, Wine, and what it takes
# to build libraries from Debian's sources.
"$root/tools/install-deps.sh"
packages=(
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    libz-mingw-w64-dev wine64 wine xvfb xauth dpkg-dev googletest
)
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q ' installed$' || missing+=("$package")
done
if [[ ${#missing[@]} -gt 0 ]]; then
    sudo=""
    [[ $(id -u) -eq 0 ]] || sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" > /dev/null
fi

"$root/tools/build-windows-libraries.sh" "$build/libraries"

# A virtual display for the whole run, so that Wine starts its desktop there
# once, before any test, and the editor has a screen to open on.
displayNumber=$(mktemp)
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3> "$displayNumber" > /dev/null 2>&1 &
xvfbPid=$!
until [[ -s $displayNumber ]]; do
    kill -0 "$xvfbPid"
    sleep 0.1
done
export DISPLAY=:$(cat "$displayNumber")

# Wine keeps its own Windows installation in the build tree; its Mono and Gecko
# installers are not wanted, and its diagnostics would drown the test output.
export WINEPREFIX=$build/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# One Wine server and session for the whole run, started apart from the tests:
# otherwise the test that happens to start them hands its output pipe on to
# them, and ctest waits for that test until the last Wine program has ended.
mkdir -p "$WINEPREFIX"
/usr/lib/wine/wineserver -p
trap '/usr/lib/wine/wineserver -k; kill "$xvfbPid"; rm -f "$displayNumber"' EXIT
/usr/lib/wine/wine64 wineboot --init > /dev/null 2>&1

cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/MinGWToolchain.cmake" \
    -DCMAKE_FIND_ROOT_PATH="$build/libraries" \
    -DCORVEL_BUILD_BENCHMARKS=OFF > /dev/null
cmake --build "$build" -j"$(nproc)"

# A Wine program stuck on a dialog that nobody sees fails its test after five
# minutes instead of stalling the whole run.
ctest --test-dir "$build" --output-on-failure --timeout 300 -j"$(nproc)"
