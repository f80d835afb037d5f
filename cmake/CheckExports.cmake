# Fails unless the module's dynamic symbol table defines exactly the entry points
# a VST 3 host calls (EXPECTED, comma-separated, sorted); anything more can clash with the host's own symbols.
execute_process(COMMAND nm -D --defined-only ${MODULE} OUTPUT_VARIABLE table RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "nm failed on ${MODULE}")
endif()

string(REGEX MATCHALL "[^ \n]+\n" lines "${table}")
set(exported "")
foreach(line IN LISTS lines)
    string(STRIP "${line}" symbol)
    list(APPEND exported ${symbol})
endforeach()
list(SORT exported)

string(REPLACE "," ";" expected "${EXPECTED}")
if(NOT exported STREQUAL expected)
    message(FATAL_ERROR "exports: ${exported}\nexpected: ${expected}")
endif()
