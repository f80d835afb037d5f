# Configures a project that only finds the patched framework, against patch
# folders made here, and checks how the copy follows its patches: an unchanged
# patch reuses the copy, a changed one makes a fresh copy, and one that no
# longer applies stops the configure naming that patch.
#
#   cmake -DPROJECT_SOURCE_DIR=... -DJUCE_MODULES=... -DWORK_DIR=... -P CheckFrameworkPatching.cmake

set(project ${WORK_DIR}/project)
set(patches ${WORK_DIR}/patches)
set(build ${WORK_DIR}/build)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${project} ${patches})
file(WRITE ${project}/CMakeLists.txt "cmake_minimum_required(VERSION 3.22)
project(FrameworkPatching LANGUAGES C CXX)
include(${PROJECT_SOURCE_DIR}/cmake/PatchedJuce.cmake)
")

set(target juce_core/juce_core.h)
set(copied ${build}/patched-juce/modules/${target})

# Writes a patch that adds a comment line between the first two lines of
# juce_core.h, given as CONTEXT (the file's own lines, or lines not in it).
function(write_patch name context comment)
    list(GET context 0 before)
    list(GET context 1 after)
    file(WRITE ${patches}/${name} "What this test patch mends.\n\n--- a/${target}\n+++ b/${target}\n"
        "@@ -1,2 +1,3 @@\n ${before}\r\n+// ${comment}\r\n ${after}\r\n")
endfunction()

function(configure expectSuccess)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -S ${project} -B ${build} -G Ninja -DCORVEL_JUCE_PATCHES_DIR=${patches}
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(expectSuccess AND NOT result EQUAL 0)
        message(FATAL_ERROR "configure failed:\n${output}")
    elseif(NOT expectSuccess AND result EQUAL 0)
        message(FATAL_ERROR "configure passed where it must stop:\n${output}")
    endif()
    set(output "${output}" PARENT_SCOPE)
endfunction()

function(expect_copy expected)
    string(FIND "${output}" "Copying Debian's JUCE" found)
    if(expected AND found EQUAL -1)
        message(FATAL_ERROR "expected a fresh copy of the framework:\n${output}")
    elseif(NOT expected AND NOT found EQUAL -1)
        message(FATAL_ERROR "an unchanged patch made a fresh copy:\n${output}")
    endif()
endfunction()

file(STRINGS ${JUCE_MODULES}/${target} firstLines LIMIT_COUNT 2)
list(TRANSFORM firstLines REPLACE "\r$" "")

# Writes the first patch with COMMENT, configures, and expects a fresh copy
# carrying that comment.
function(expect_fresh_copy_with comment)
    write_patch(first.patch "${firstLines}" "${comment}")
    configure(TRUE)
    expect_copy(TRUE)
    file(STRINGS ${copied} patched REGEX "${comment}")
    if(NOT patched)
        message(FATAL_ERROR "the patch saying '${comment}' did not reach ${copied}")
    endif()
endfunction()

expect_fresh_copy_with("first version")
configure(TRUE)
expect_copy(FALSE)
expect_fresh_copy_with("second version")

list(GET firstLines 0 firstLine)
write_patch(stale.patch "${firstLine};a line the framework no longer has" "stale")
configure(FALSE)
string(FIND "${output}" "stale.patch" named)
if(named EQUAL -1)
    message(FATAL_ERROR "the configure stopped without naming the patch:\n${output}")
endif()

file(REMOVE_RECURSE ${WORK_DIR})
