# Cross-compiles for 64-bit Windows with Debian's MinGW-w64. The posix thread
# model gives std::thread; the runtime is linked statically so that the module
# and the test programs need no DLL beyond the system's own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingwTriple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingwTriple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingwTriple}-g++-posix)
set(CMAKE_RC_COMPILER ${mingwTriple}-windres)

# Libraries built for Windows by tools/build-windows-libraries.sh come in as a
# further root on the command line (-DCMAKE_FIND_ROOT_PATH=...).
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${mingwTriple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

foreach(kind EXE SHARED MODULE)
    set(CMAKE_${kind}_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
endforeach()
# A plug-in is a GUI-subsystem DLL, as Microsoft's linker makes it.
string(APPEND CMAKE_MODULE_LINKER_FLAGS_INIT " -Wl,--subsystem,windows")
# A released DLL carries no symbol table, as with Microsoft's linker.
set(CMAKE_MODULE_LINKER_FLAGS_RELEASE_INIT "-s")

# Test programs, including GoogleTest's discovery step, run under Wine.
find_program(CORVEL_WINE64 wine64 PATHS /usr/lib/wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CORVEL_WINE64})
