#!/bin/sh
# Builds the test suites with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs them all, then builds the stress host with ThreadSanitizer and runs
# its scenarios with more than one thread at a time (audio threads, parameter
# changes from other threads, state calls and the editor on the message
# thread), and the module tests' race for the factory. Any sanitizer report fails.
#
# CORVEL_ASAN_BUILD_DIR and CORVEL_TSAN_BUILD_DIR move the build trees.
set -eu
cd "$(dirname "$0")/.."

asanDir=${CORVEL_ASAN_BUILD_DIR:-build/asan}
tsanDir=${CORVEL_TSAN_BUILD_DIR:-build/tsan}

# $1: build tree, $2: sanitizers (see cmake/Sanitizers.cmake).
configure() {
    cmake -S . -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVEL_BUILD_BENCHMARKS=OFF \
        -DCORVEL_SANITIZERS="$2"
}

export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1

configure "$asanDir" address,undefined
cmake --build "$asanDir" -j"$(nproc)"
# A display of its own, so the editor suites draw on none a desktop might close.
xvfb-run -a ctest --test-dir "$asanDir" --output-on-failure -j"$(nproc)"

configure "$tsanDir" thread
cmake --build "$tsanDir" --target CorvelStressHost CorvelModuleTests -j"$(nproc)"
# Only what runs more than one thread at a time: the stress host's threaded
# scenarios, and hosts asking freshly loaded modules for factories at once.
CORVEL_STRESS_ONLY=threads,editor ctest --test-dir "$tsanDir" --output-on-failure -R '^(CorvelStressHost|FactoryRace\.)'
