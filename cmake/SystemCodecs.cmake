# Debian's JUCE ships without the codec and image libraries it normally
# bundles, so the plug-in links the system's copies instead.
find_package(PkgConfig REQUIRED)
pkg_check_modules(CORVEL_CODECS REQUIRED IMPORTED_TARGET
    flac vorbis vorbisenc vorbisfile ogg libpng libjpeg zlib)

add_library(corvel_system_codecs INTERFACE)
target_link_libraries(corvel_system_codecs INTERFACE PkgConfig::CORVEL_CODECS)
add_library(corvel::system_codecs ALIAS corvel_system_codecs)
