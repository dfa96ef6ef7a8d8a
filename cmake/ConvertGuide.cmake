# cmake -DSOURCE=in -DOUTPUT=out [-DUTF8_OUTPUT=out2] -DICONV=iconv -P ConvertGuide.cmake
# UTF-8 with LF in, code page 932 with CR LF out. Fails on a character that code page 932 lacks.
# UTF8_OUTPUT, when given, gets the same text in UTF-8 with LF line ends.
file(READ ${SOURCE} text)
string(REPLACE "\r\n" "\n" text "${text}")
if(UTF8_OUTPUT)
    file(WRITE ${UTF8_OUTPUT}.tmp "${text}")
    file(RENAME ${UTF8_OUTPUT}.tmp ${UTF8_OUTPUT})
endif()
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUTPUT}.utf8 "${text}")
execute_process(COMMAND ${ICONV} -f UTF-8 -t CP932 ${OUTPUT}.utf8
    OUTPUT_FILE ${OUTPUT}.tmp RESULT_VARIABLE result ERROR_VARIABLE error)
file(REMOVE ${OUTPUT}.utf8)
if(NOT result EQUAL 0)
    file(REMOVE ${OUTPUT}.tmp)
    message(FATAL_ERROR "${SOURCE}: cannot convert to code page 932: ${error}")
endif()
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
