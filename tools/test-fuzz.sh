#!/bin/sh
# Builds the state fuzzer with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs it for a bounded number of inputs.
#
#   tools/test-fuzz.sh [BUILD_DIR]      (default: build/fuzz)
set -eu
cd "$(dirname "$0")/.."
build=${1:-build/fuzz}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
    -DCORVEL_BUILD_FUZZER=ON -DCORVEL_BUILD_TESTS=OFF -DCORVEL_BUILD_BENCHMARKS=OFF
cmake --build "$build" --target CorvelStateFuzzer -j"$(nproc)"
ctest --test-dir "$build" -R StateFuzzer --output-on-failure
