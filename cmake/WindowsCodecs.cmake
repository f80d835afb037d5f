# The Windows counterpart of SystemCodecs.cmake. Debian has no MinGW builds of
# libpng and libjpeg, so tools/build-windows-libraries.sh builds them statically;
# zlib is MinGW's static one, never its DLL import library. The framework's FLAC
# and Ogg Vorbis readers are left out, as the plug-in reads no audio files.
find_library(CORVEL_PNG_LIBRARY NAMES libpng16.a REQUIRED)
find_library(CORVEL_JPEG_LIBRARY NAMES libjpeg.a REQUIRED)
find_library(CORVEL_ZLIB_LIBRARY NAMES libz.a REQUIRED)
find_path(CORVEL_CODEC_INCLUDE_DIR NAMES png.h jpeglib.h jpegint.h REQUIRED)

add_library(corvel_system_codecs INTERFACE)
target_include_directories(corvel_system_codecs SYSTEM INTERFACE
    ${CMAKE_CURRENT_LIST_DIR}/mingw-include
    ${CORVEL_CODEC_INCLUDE_DIR})
target_link_libraries(corvel_system_codecs INTERFACE
    ${CORVEL_PNG_LIBRARY} ${CORVEL_JPEG_LIBRARY} ${CORVEL_ZLIB_LIBRARY})
target_compile_definitions(corvel_system_codecs INTERFACE JUCE_USE_FLAC=0 JUCE_USE_OGGVORBIS=0)
add_library(corvel::system_codecs ALIAS corvel_system_codecs)
