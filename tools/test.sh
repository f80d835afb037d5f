#!/bin/sh
# Builds everything and runs every test suite.
set -eu
cd "$(dirname "$0")/.."

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/test -j"$(nproc)"
ctest --test-dir build/test --output-on-failure -j"$(nproc)"
