# The plug-in builds against a copy of Debian's JUCE with the patches in
# cmake/patches applied, each mending one fault of the framework that reaches
# users. The copy lives in the build tree and is made again only when a patch
# or the installed framework changes; the framework itself is never edited.
set(CORVEL_SYSTEM_JUCE_CONFIG_DIR /usr/lib/x86_64-linux-gnu/cmake/JUCE-7.0.5
    CACHE PATH "Debian's JUCE package configuration")
set(CORVEL_SYSTEM_JUCE_MODULES_DIR /usr/share/juce/modules
    CACHE PATH "Debian's JUCE module sources")

set(CORVEL_JUCE_PATCHES_DIR ${CMAKE_CURRENT_LIST_DIR}/patches
    CACHE PATH "The patches applied to the copy of the framework")

set(corvelJuceCopy ${CMAKE_BINARY_DIR}/patched-juce)
file(GLOB corvelJucePatches CONFIGURE_DEPENDS ${CORVEL_JUCE_PATCHES_DIR}/*.patch)
list(SORT corvelJucePatches)

# What the copy was made from: this procedure, the patches' contents and the
# installed package's file times, which a package update changes.
file(SHA256 ${CMAKE_CURRENT_LIST_FILE} hash)
set(corvelJuceStamp "PatchedJuce.cmake ${hash}\n")
foreach(source ${CORVEL_SYSTEM_JUCE_CONFIG_DIR}/JUCEConfig.cmake ${CORVEL_SYSTEM_JUCE_MODULES_DIR}
               ${CORVEL_SYSTEM_JUCE_MODULES_DIR}/juce_core/juce_core.h)
    if(NOT EXISTS ${source})
        message(FATAL_ERROR "Debian's JUCE is not installed (${source} is missing): run tools/install-deps.sh")
    endif()
    file(TIMESTAMP ${source} time "%s" UTC)
    string(APPEND corvelJuceStamp "${source} ${time}\n")
endforeach()
foreach(patch ${corvelJucePatches})
    file(SHA256 ${patch} hash)
    get_filename_component(name ${patch} NAME)
    string(APPEND corvelJuceStamp "${name} ${hash}\n")
endforeach()
# A changed patch then configures again, and so copies afresh, on the next build.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${CORVEL_SYSTEM_JUCE_CONFIG_DIR}/JUCEConfig.cmake ${corvelJucePatches})

set(previousStamp "")
if(EXISTS ${corvelJuceCopy}/stamp)
    file(READ ${corvelJuceCopy}/stamp previousStamp)
endif()

if(NOT previousStamp STREQUAL corvelJuceStamp)
    message(STATUS "Copying Debian's JUCE to ${corvelJuceCopy} and applying ${CORVEL_JUCE_PATCHES_DIR}")
    file(REMOVE_RECURSE ${corvelJuceCopy})
    file(MAKE_DIRECTORY ${corvelJuceCopy})
    # cp rather than file(COPY): fresh file times make every framework source
    # newer than the objects built from an earlier copy, so they all rebuild.
    execute_process(
        COMMAND cp -R ${CORVEL_SYSTEM_JUCE_MODULES_DIR} ${corvelJuceCopy}/modules
        COMMAND_ERROR_IS_FATAL ANY)
    execute_process(
        COMMAND cp -R ${CORVEL_SYSTEM_JUCE_CONFIG_DIR} ${corvelJuceCopy}/cmake
        COMMAND_ERROR_IS_FATAL ANY)

    # No fuzz: a patch whose context has moved on no longer applies, rather
    # than landing wherever its changed lines still fit.
    foreach(patch ${corvelJucePatches})
        get_filename_component(name ${patch} NAME)
        execute_process(
            COMMAND patch -p1 --batch --forward --fuzz=0 --no-backup-if-mismatch -d ${corvelJuceCopy}/modules -i ${patch}
            RESULT_VARIABLE failed
            OUTPUT_VARIABLE output
            ERROR_VARIABLE output)
        if(failed)
            file(REMOVE_RECURSE ${corvelJuceCopy})
            message(FATAL_ERROR "Framework patch ${name} does not apply to "
                "${CORVEL_SYSTEM_JUCE_MODULES_DIR}:\n${output}")
        endif()
    endforeach()

    # The package's configuration names its own folders; point it at the copy.
    file(READ ${corvelJuceCopy}/cmake/JUCEConfig.cmake config)
    string(REPLACE "${CORVEL_SYSTEM_JUCE_MODULES_DIR}" "${corvelJuceCopy}/modules" config "${config}")
    string(REPLACE "${CORVEL_SYSTEM_JUCE_CONFIG_DIR}" "${corvelJuceCopy}/cmake" config "${config}")
    file(WRITE ${corvelJuceCopy}/cmake/JUCEConfig.cmake "${config}")

    file(WRITE ${corvelJuceCopy}/stamp "${corvelJuceStamp}")
endif()

# The framework's CMake code and its juceaide tool are host-side and serve a
# cross build as they are, so the search ignores the cross build's root paths.
set(JUCE_DIR ${corvelJuceCopy}/cmake CACHE PATH "The patched copy of the framework" FORCE)
find_package(JUCE CONFIG REQUIRED NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH PATHS ${corvelJuceCopy}/cmake)
