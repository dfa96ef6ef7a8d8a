# Install layout (GNUInstallDirs), the user guide and the Debian package.
include(GNUInstallDirs)

# The guide is kept as UTF-8 with LF line ends in the repository; users get it like the
# program's other text files, in code page 932 with CR LF. The converted copy sits beside the
# binary in the build tree, so the Help menu finds it there too.
find_program(PICORANT_ICONV iconv REQUIRED)
set(PICORANT_GUIDE ${CMAKE_BINARY_DIR}/ReadMe.txt)
add_custom_command(OUTPUT ${PICORANT_GUIDE}
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_CURRENT_SOURCE_DIR}/data/ReadMe.txt -DOUTPUT=${PICORANT_GUIDE}
            -DICONV=${PICORANT_ICONV} -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/ConvertGuide.cmake
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/data/ReadMe.txt ${CMAKE_CURRENT_SOURCE_DIR}/cmake/ConvertGuide.cmake
    VERBATIM)
add_custom_target(picorant_guide ALL DEPENDS ${PICORANT_GUIDE})
add_dependencies(picorant picorant_guide)

# The program looks for the installed guide relative to its own folder, so the install stays
# relocatable (DESTDIR, another prefix, an unpacked package).
set(PICORANT_GUIDE_DIR ${CMAKE_INSTALL_DATADIR}/picorant)
file(RELATIVE_PATH PICORANT_GUIDE_FROM_BIN ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${PICORANT_GUIDE_DIR})
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/app/UserGuide.cpp PROPERTIES
    COMPILE_DEFINITIONS "PICORANT_GUIDE_FROM_BIN=\"${PICORANT_GUIDE_FROM_BIN}\"")

install(TARGETS picorant RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/picorant.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/picorant.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES data/io.github.picorant.picorant.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PICORANT_GUIDE} DESTINATION ${PICORANT_GUIDE_DIR})

set(PICORANT_PACKAGE_MAINTAINER "picorant maintainers <maintainers@picorant.invalid>"
    CACHE STRING "Maintainer field of the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME picorant)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "picorant")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "typing trainer for English words (Japanese interface)")
set(CPACK_PACKAGE_INSTALL_DIRECTORY picorant)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${PICORANT_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A run is 400 characters of English words from one of four word sets, timed to the\n"
    "millisecond, split into eight laps and graded on a level scale. Every finished run is\n"
    "ranked and kept to the keystroke, with a Top 15, a record detail window with a replay,\n"
    "practice logs, weak-word drills and a word book. The interface is in Japanese.")
string(JOIN "" CPACK_DEBIAN_PACKAGE_DESCRIPTION ${CPACK_DEBIAN_PACKAGE_DESCRIPTION})
# Qt 6 runtime (libqt6gui6 carries the xcb platform plugin), Xlib (Caps Lock is read
# through it) and the Japanese fonts the windows ask for first (ui/Fonts.cpp), as
# scripts/setup.sh installs them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6, libstdc++6, libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libx11-6, fonts-ipafont-gothic, fonts-ipafont-mincho")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-ipaexfont")
include(CPack)
