# The state fuzzer instruments the whole build, the framework included, so a
# fault anywhere on the loading path stops the run where it happens rather
# than surfacing later as a corrupted value.
if(CORVEL_BUILD_FUZZER)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "CORVEL_BUILD_FUZZER needs clang and its libFuzzer runtime")
    endif()

    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined
                        -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
