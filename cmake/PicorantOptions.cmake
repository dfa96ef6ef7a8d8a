# Every target links this: one place for the language level, warnings and checks.
add_library(picorant_options INTERFACE)
target_compile_features(picorant_options INTERFACE cxx_std_20)
target_compile_options(picorant_options INTERFACE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
target_compile_definitions(picorant_options INTERFACE
    QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_URL_CAST_FROM_STRING
    QT_USE_QSTRINGBUILDER QT_NO_FOREACH)
if(PICORANT_WERROR)
    target_compile_options(picorant_options INTERFACE -Werror)
endif()
if(PICORANT_TESTS)
    target_compile_definitions(picorant_options INTERFACE _GLIBCXX_ASSERTIONS)
endif()
if(PICORANT_SANITIZE)
    # float-cast-overflow is not part of GCC's "undefined" set: values read from files reach casts.
    target_compile_options(picorant_options INTERFACE -fsanitize=address,undefined,float-cast-overflow
        -fno-omit-frame-pointer -fno-sanitize-recover=undefined,float-cast-overflow)
    target_link_options(picorant_options INTERFACE -fsanitize=address,undefined,float-cast-overflow)
endif()
if(PICORANT_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "PICORANT_FUZZ needs clang with libFuzzer (CXX=clang++), not ${CMAKE_CXX_COMPILER_ID}")
    endif()
    if(PICORANT_SANITIZE)
        message(FATAL_ERROR "PICORANT_FUZZ brings its own sanitizers: leave PICORANT_SANITIZE off")
    endif()
    # Every object is instrumented for the fuzzer; only the harnesses link its main (fuzz/).
    target_compile_options(picorant_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
        -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(picorant_options INTERFACE -fsanitize=address,undefined)
endif()
