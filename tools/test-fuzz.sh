#!/bin/sh
# Builds the two state fuzzers with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each for a bounded number of inputs:
# the processor in-process, and the built bundle through the host's setState.
#
#   tools/test-fuzz.sh [BUILD_DIR]      (default: build/fuzz)
set -eu
cd "$(dirname "$0")/.."
build=${1:-build/fuzz}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
    -DCORVEL_BUILD_FUZZER=ON -DCORVEL_BUILD_TESTS=OFF -DCORVEL_BUILD_BENCHMARKS=OFF
cmake --build "$build" --target CorvelStateFuzzer CorvelHostStateFuzzer -j"$(nproc)"
ctest --test-dir "$build" -R '^(Host)?StateFuzzer$' --output-on-failure
