# Debian's JUCE ships without the image and compression libraries it normally
# bundles, so the plug-in links the system's copies instead. The framework's
# FLAC and Ogg Vorbis readers are left out, as the plug-in reads no audio files
# and every library it links must be present wherever a host loads it.
find_package(PkgConfig REQUIRED)
pkg_check_modules(CORVEL_CODECS REQUIRED IMPORTED_TARGET libpng libjpeg zlib)

add_library(corvel_system_codecs INTERFACE)
target_link_libraries(corvel_system_codecs INTERFACE PkgConfig::CORVEL_CODECS)
target_compile_definitions(corvel_system_codecs INTERFACE JUCE_USE_FLAC=0 JUCE_USE_OGGVORBIS=0)
add_library(corvel::system_codecs ALIAS corvel_system_codecs)
