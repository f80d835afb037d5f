#!/bin/sh
# Loads the built bundle into a real DAW, Debian's Ardour 7, without sound
# hardware, on a virtual display: its VST 3 scanner must report Corvel-One
# with the right identity, and a headless Lua session must insert the
# plug-in, set parameters, play, save, and find those values again after
# reopening.
#
# Installs ardour if missing. Reuses the build tree of tools/test.sh
# (CORVEL_BUILD_DIR moves it). Writes nothing outside a temporary folder.
set -eu

# The framework in the plug-in connects to the X display, ":0" when none is
# named, and dies with a server that goes away: a virtual one of its own.
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a "$0" "$@"
fi

cd "$(dirname "$0")/.."

if ! dpkg-query -W -f='${Status}' ardour 2>/dev/null | grep -q "install ok installed"; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends ardour
fi

buildDir=${CORVEL_BUILD_DIR:-build/test}
cmake -S . -B "$buildDir" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$buildDir" --target CorvelOne_VST3 -j"$(nproc)"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home/.vst3"
cp -R "$buildDir/CorvelOne_artefacts/Release/VST3/CorvelOne.vst3" "$scratch/home/.vst3/"
# Ardour drops a scan that is not newer than the module, and the scanner's
# cache file gets whole-second times: the copy is dated a minute back.
find "$scratch/home/.vst3" -exec touch -d '1 minute ago' {} +

# Ardour keeps its plug-in cache, configuration and session data under these.
inScratch() {
    env HOME="$scratch/home" XDG_CACHE_HOME="$scratch/cache" \
        XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" "$@"
}

# The scanner reports into Ardour's cache, where Ardour looks its scan up by
# the bundle's absolute path.
inScratch env LD_LIBRARY_PATH=/usr/lib/ardour7 \
    /usr/lib/ardour7/ardour-vst3-scanner -f "$scratch/home/.vst3/CorvelOne.vst3"
report=$(cat "$scratch"/cache/ardour7/vst/*.v3i)
echo "$report"
for expected in 'uid="ABCDEF019182FAEB48646D6B43727631"' 'name="Corvel-One"' 'vendor="HaldmarkPlugins"' \
                'category="Fx|Dynamics"' 'version="1.2.0"'; do
    if ! echo "$report" | grep -q "<VST3Info .*$expected"; then
        echo "FAIL: the scanner does not report $expected" >&2
        exit 1
    fi
done

session="$scratch/session"
inScratch ardour7-lua tests/ardour/SessionRoundTrip.lua create "$session"
inScratch ardour7-lua tests/ardour/SessionRoundTrip.lua reopen "$session"
echo "Ardour session test passed"
