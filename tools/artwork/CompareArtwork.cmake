# Redraws the images into a scratch folder and fails on any byte that differs
# from the committed files.
file(REMOVE_RECURSE ${SCRATCH})
execute_process(COMMAND ${ARTWORK} ${SCRATCH} RESULT_VARIABLE drawn)
if(NOT drawn EQUAL 0)
    message(FATAL_ERROR "CorvelArtwork failed: ${drawn}")
endif()

file(GLOB redrawn RELATIVE ${SCRATCH} ${SCRATCH}/*.png)
foreach(image IN LISTS redrawn)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SCRATCH}/${image} ${RESOURCES}/${image}
        RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
        message(FATAL_ERROR "${image} differs from what CorvelArtwork draws")
    endif()
endforeach()
