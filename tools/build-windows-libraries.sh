#!/usr/bin/env bash
# Builds, for Windows x64, the static libraries that Debian ships only for
# Linux: libpng and libjpeg from Debian's own source packages, and GoogleTest
# from /usr/src/googletest.
#
#   tools/build-windows-libraries.sh PREFIX
set -euo pipefail

prefix=$(realpath -m "$1")
toolchain=$(cd "$(dirname "$0")/.." && pwd)/cmake/MinGWToolchain.cmake
mingwRoot=/usr/x86_64-w64-mingw32

# The stamp names the recipe, so a changed recipe builds everything anew.
stamp=$(cat "$0" "$toolchain" | sha256sum)
if [[ -f $prefix/.complete && $(cat "$prefix/.complete") == "$stamp" ]]; then
    exit 0
fi

# apt-get source needs source entries for the archives the machine already uses.
enable_source_archives() {
    if grep -qsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/*; then
        return
    fi
    local sudo=""
    [[ $(id -u) -eq 0 ]] || sudo=sudo
    if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
        sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
            $sudo tee /etc/apt/sources.list.d/corvel-deb-src.sources > /dev/null
    else
        sed -n 's/^deb /deb-src /p' /etc/apt/sources.list |
            $sudo tee /etc/apt/sources.list.d/corvel-deb-src.list > /dev/null
    fi
    $sudo apt-get update -qq
}

# The newest source version can be missing from a mirror that already lists it,
# so older listed versions are tried in turn.
fetch_source() {
    local package=$1 version
    apt-get source -qq "$package" >> "$work/fetch.log" 2>&1 && return
    for version in $(apt-cache showsrc --only-source "$package" | sed -n 's/^Version: //p' | sort -rVu); do
        apt-get source -qq "$package=$version" >> "$work/fetch.log" 2>&1 && return
    done
    echo "cannot fetch the source package $package" >&2
    return 1
}

cmake_install() {
    local source=$1 log
    shift
    log=$work/$(basename "$source").log
    if ! {
        cmake -S "$source" -B "$source/build" -G Ninja -Wno-dev \
            -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_INSTALL_PREFIX="$prefix" "$@" &&
        cmake --build "$source/build" &&
        cmake --install "$source/build"
    } > "$log" 2>&1; then
        cat "$log" >&2
        return 1
    fi
}

work=$prefix-src
rm -rf "$work" "$prefix"
mkdir -p "$work"
cd "$work"

enable_source_archives
fetch_source libpng1.6
fetch_source libjpeg-turbo

cmake_install "$(echo "$work"/libpng1.6-*/)" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_LIBRARY="$mingwRoot/lib/libz.a" -DZLIB_INCLUDE_DIR="$mingwRoot/include"
cmake_install "$(echo "$work"/libjpeg-turbo-*/)" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
# The framework's JPEG loader includes this internal header as well.
cp "$work"/libjpeg-turbo-*/jpegint.h "$prefix/include/"
cp -r /usr/src/googletest "$work/googletest"
cmake_install "$work/googletest" -DBUILD_GMOCK=OFF

echo "$stamp" > "$prefix/.complete"
rm -rf "$work"
