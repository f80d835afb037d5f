# Fails when the start-up code of one of our translation units (SOURCES, their
# comma-separated file names) constructs an object of ours when the host loads
# MODULE. Each unit that includes the framework's headers gets an initialiser
# anyway, for the framework's and the standard library's own objects (the named
# colours, <iostream>'s initialiser, the framework's build-mode check); any
# other object it writes is one of ours, built before the host asked for it.
# Needs the module's symbol table, to tell whose object an address belongs to.

# $1: section name; sets <section>Start and <section>End to its address range.
function(read_section_range name)
    string(REGEX MATCH "\\] \\.${name} +[A-Z_]+ +([0-9a-f]+) [0-9a-f]+ ([0-9a-f]+)" row "${sections}")
    if(NOT row)
        message(FATAL_ERROR "no .${name} section in ${MODULE}")
    endif()
    math(EXPR start "0x${CMAKE_MATCH_1}")
    math(EXPR end "0x${CMAKE_MATCH_1} + 0x${CMAKE_MATCH_2}")
    set(${name}Start ${start} PARENT_SCOPE)
    set(${name}End ${end} PARENT_SCOPE)
endfunction()

execute_process(COMMAND readelf -SW ${MODULE} OUTPUT_VARIABLE sections RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "readelf failed on ${MODULE}")
endif()
if(NOT sections MATCHES "\\] \\.symtab ")
    message(FATAL_ERROR "${MODULE} has no symbol table")
endif()
# The objects an initialiser fills; constants it reads lie elsewhere.
read_section_range(data)
read_section_range(bss)

string(REPLACE "," ";" sources "${SOURCES}")
set(initialisersFound 0)
set(ownObjects "")
foreach(source IN LISTS sources)
    execute_process(
        COMMAND objdump -d -C --no-show-raw-insn --disassemble=_GLOBAL__sub_I_${source} ${MODULE}
        OUTPUT_VARIABLE code RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "objdump failed on ${MODULE}")
    endif()
    if(NOT code MATCHES "<_GLOBAL__sub_I_")
        continue()
    endif()
    math(EXPR initialisersFound "${initialisersFound} + 1")

    # Every address the code names, with the symbol it falls in: "# 5ce640 <name+0x4>".
    string(REGEX MATCHALL "# [0-9a-f]+ <[^\n]*>" references "${code}")
    foreach(reference IN LISTS references)
        string(REGEX REPLACE "^# ([0-9a-f]+) <(.*)>$" "\\1" address "${reference}")
        string(REGEX REPLACE "^# ([0-9a-f]+) <(.*)>$" "\\2" symbol "${reference}")
        string(REGEX REPLACE "\\+0x[0-9a-f]+$" "" symbol "${symbol}")
        math(EXPR address "0x${address}")
        if((address GREATER_EQUAL dataStart AND address LESS dataEnd)
           OR (address GREATER_EQUAL bssStart AND address LESS bssEnd))
            if(NOT symbol MATCHES "^(juce|std)::" AND NOT symbol STREQUAL "__dso_handle")
                list(APPEND ownObjects "${source}: ${symbol}")
            endif()
        endif()
    endforeach()
endforeach()

if(initialisersFound EQUAL 0)
    message(FATAL_ERROR "found the start-up code of none of ${SOURCES} in ${MODULE}")
endif()
if(ownObjects)
    list(REMOVE_DUPLICATES ownObjects)
    list(JOIN ownObjects "\n  " ownObjectsText)
    message(FATAL_ERROR "objects of ours built when the module loads:\n  ${ownObjectsText}")
endif()
