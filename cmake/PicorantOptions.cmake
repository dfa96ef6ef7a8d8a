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
