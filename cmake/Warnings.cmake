# Our own sources build with warnings as errors; the framework's modules,
# compiled into the same target, are left at their defaults.
function(corvel_enable_warnings target)
    get_target_property(sources ${target} SOURCES)
    set(ownSources "")
    foreach(source IN LISTS sources)
        if(source MATCHES "^${PROJECT_SOURCE_DIR}/(source|tests|benchmarks|tools)/.*\\.cpp$")
            list(APPEND ownSources ${source})
        endif()
    endforeach()
    set_source_files_properties(${ownSources} TARGET_DIRECTORY ${target}
        PROPERTIES COMPILE_OPTIONS "-Wall;-Wextra;-Wpedantic;-Wshadow;-Wconversion;-Wno-sign-conversion;-Werror")
endfunction()
