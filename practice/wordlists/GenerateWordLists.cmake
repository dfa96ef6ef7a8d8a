# Turns set0.txt … set3.txt into a C++ table of string literals.
# Usage: cmake -DINPUT_DIR=<folder of the lists> -DOUTPUT=<file.cpp> -P GenerateWordLists.cmake
#
# An entry's index is its identity in the weak-word files, so a list of the
# wrong length or with a stray character stops the build instead of shifting
# every word after it.

set(SET_COUNT 4)
set(WORDS_PER_SET 1500)

set(body "")
math(EXPR last_set "${SET_COUNT} - 1")
foreach(set RANGE ${last_set})
    set(file "${INPUT_DIR}/set${set}.txt")
    file(READ "${file}" text)
    if(text MATCHES "\r")
        message(FATAL_ERROR "${file}: lines must end in LF only")
    endif()
    if(NOT text MATCHES "\n$")
        message(FATAL_ERROR "${file}: the last line must end in LF")
    endif()
    # Split by hand: file(STRINGS) would drop empty lines and hide them from the count.
    string(REGEX REPLACE "\n$" "" text "${text}")
    string(REPLACE "\n" ";" entries "${text}")
    list(LENGTH entries count)
    if(NOT count EQUAL WORDS_PER_SET)
        message(FATAL_ERROR "${file}: ${count} entries, expected ${WORDS_PER_SET}")
    endif()
    string(APPEND body "    {\n")
    foreach(entry IN LISTS entries)
        if(NOT entry MATCHES "^[A-Za-z'._-]+$")
            message(FATAL_ERROR "${file}: bad entry '${entry}'")
        endif()
        string(APPEND body "        \"${entry}\",\n")
    endforeach()
    string(APPEND body "    },\n")
endforeach()

file(WRITE "${OUTPUT}"
    "// Generated from set0.txt to set3.txt by GenerateWordLists.cmake. Do not edit.\n"
    "#include \"WordListData.h\"\n\n"
    "const char* const WordListData[WordListSetCount][WordListLength] = {\n"
    "${body}"
    "};\n")
