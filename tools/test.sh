#!/bin/sh
# Builds and runs every test suite, leg by leg; names pick legs, none runs all:
#
#   tools/test.sh [native] [windows] [fuzz] [sanitizers] [ardour]
#
# native: the Linux bundle, in-process, module and stress tests (build/test);
# windows: the Windows x64 bundle and the module tests under Wine (build/windows);
# fuzz: the two state fuzzers, in-process and through the bundle (build/fuzz);
# sanitizers: every suite under ASan and UBSan, the stress host under TSan;
# ardour: Corvel-One scanned, played, saved and reopened in Ardour.
set -eu
cd "$(dirname "$0")/.."

# The framework connects every instance to the X display, ":0" when none is
# named; one virtual display for the whole run keeps the tests off a server
# that a test of their own starts and stops.
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$@"
fi

legs=${*:-native windows fuzz sanitizers ardour}

for leg in $legs; do
    echo "=== $leg ==="
    start=$(date +%s)
    case $leg in
        native)
            cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Release
            cmake --build build/test -j"$(nproc)"
            ctest --test-dir build/test --output-on-failure -j"$(nproc)"
            ;;
        windows) tools/test-windows.sh build/windows ;;
        fuzz) tools/test-fuzz.sh build/fuzz ;;
        sanitizers) tools/test-sanitizers.sh ;;
        ardour) tools/test-ardour.sh ;;
        *) echo "unknown leg: $leg" >&2; exit 2 ;;
    esac
    echo "=== $leg passed in $(( $(date +%s) - start )) s ==="
done
