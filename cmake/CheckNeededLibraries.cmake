# Fails when the module asks the dynamic loader for a library outside ALLOWED
# (comma-separated names without the version, e.g. libpng16): every library it
# names must be on the machine, or the host cannot load the plug-in at all.
execute_process(COMMAND readelf -d ${MODULE} OUTPUT_VARIABLE dynamicSection RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "readelf failed on ${MODULE}")
endif()

string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]\n]+\\]" entries "${dynamicSection}")
if(NOT entries)
    message(FATAL_ERROR "no needed libraries found in ${MODULE}")
endif()

string(REPLACE "," ";" allowed "${ALLOWED}")
set(unexpected "")
foreach(entry IN LISTS entries)
    string(REGEX REPLACE ".*\\[([^]]+)\\]" "\\1" soname "${entry}")
    string(REGEX REPLACE "\\.so(\\..*)?$" "" library "${soname}")
    list(FIND allowed "${library}" index)
    if(index EQUAL -1)
        list(APPEND unexpected ${soname})
    endif()
endforeach()

if(unexpected)
    list(JOIN unexpected ", " unexpectedText)
    message(FATAL_ERROR "libraries the plug-in does not use: ${unexpectedText}")
endif()
