#!/bin/sh
# Builds the Release bundle and installs it into the per-user VST 3 folder.
set -eu
cd "$(dirname "$0")/.."

tools/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCORVEL_BUILD_TESTS=OFF -DCORVEL_BUILD_BENCHMARKS=OFF
cmake --build build/release --target CorvelOne_VST3 -j"$(nproc)"

mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/CorvelOne.vst3"
cp -R build/release/CorvelOne_artefacts/Release/VST3/CorvelOne.vst3 "$HOME/.vst3/"
echo "Installed $HOME/.vst3/CorvelOne.vst3"
