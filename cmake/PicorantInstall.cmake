# Install layout (GNUInstallDirs), the user guide, the manual pages, the MIME type of the run
# detail files and the Debian package.
include(GNUInstallDirs)

set(PICORANT_PACKAGE_MAINTAINER "picorant maintainers <maintainers@picorant.invalid>"
    CACHE STRING "Maintainer field of the Debian package and its changelog")

# The guide is kept as UTF-8 with LF line ends in the repository; users get it like the
# program's other text files, in code page 932 with CR LF. The converted copy sits beside the
# binary in the build tree, so the Help menu finds it there too. A UTF-8 copy with LF goes to
# the documentation folder, for reading on the terminal.
find_program(PICORANT_ICONV iconv REQUIRED)
set(PICORANT_GUIDE ${CMAKE_BINARY_DIR}/ReadMe.txt)
set(PICORANT_GUIDE_UTF8 ${CMAKE_BINARY_DIR}/doc/README.ja.txt)
add_custom_command(OUTPUT ${PICORANT_GUIDE} ${PICORANT_GUIDE_UTF8}
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_CURRENT_SOURCE_DIR}/data/ReadMe.txt -DOUTPUT=${PICORANT_GUIDE}
            -DUTF8_OUTPUT=${PICORANT_GUIDE_UTF8} -DICONV=${PICORANT_ICONV}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/ConvertGuide.cmake
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/data/ReadMe.txt ${CMAKE_CURRENT_SOURCE_DIR}/cmake/ConvertGuide.cmake
    VERBATIM)
add_custom_target(picorant_guide ALL DEPENDS ${PICORANT_GUIDE} ${PICORANT_GUIDE_UTF8})
add_dependencies(picorant picorant_guide)

# The manual pages (English, and Japanese in UTF-8) and the Debian changelog, with the version and
# the maintainer filled in, compressed as Debian wants them: gzip -9n, without the name and time
# stamp, so every build gives the same bytes.
find_program(PICORANT_GZIP gzip REQUIRED)
set(PICORANT_GZIPPED)
foreach(pair picorant.1.in:man/picorant.1 picorant.ja.1.in:man/ja/picorant.1 changelog.in:doc/changelog)
    string(REPLACE ":" ";" pair ${pair})
    list(GET pair 0 source)
    list(GET pair 1 plain)
    configure_file(data/${source} ${CMAKE_BINARY_DIR}/${plain} @ONLY)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${plain}.gz
        COMMAND ${PICORANT_GZIP} -9 -n -k -f ${CMAKE_BINARY_DIR}/${plain}
        DEPENDS ${CMAKE_BINARY_DIR}/${plain}
        VERBATIM)
    list(APPEND PICORANT_GZIPPED ${CMAKE_BINARY_DIR}/${plain}.gz)
endforeach()
add_custom_target(picorant_gzipped ALL DEPENDS ${PICORANT_GZIPPED})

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
# The type of the run detail files, which the desktop entry's MimeType= gives to the program. Only
# files are installed: Debian's triggers of shared-mime-info and desktop-file-utils rebuild the
# MIME database and the desktop entries' MIME cache, and no mimeapps.list is written (the program
# is the only application for the type, so it is the default without one).
install(FILES data/io.github.picorant.picorant.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${CMAKE_BINARY_DIR}/man/picorant.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/man/ja/picorant.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/ja/man1)
install(FILES ${PICORANT_GUIDE_UTF8} data/copyright ${CMAKE_BINARY_DIR}/doc/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DOCDIR})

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
# Lines of at most 80 characters (lintian's extended-description-line-too-long).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A run is 400 characters of English words from one of four word sets,\n"
    "timed to the millisecond, split into eight laps and graded on a level\n"
    "scale. Every finished run is ranked and kept to the keystroke, with a\n"
    "Top 15, a record detail window with a replay, practice logs, weak-word\n"
    "drills and a word book. The interface is in Japanese.")
string(JOIN "" CPACK_DEBIAN_PACKAGE_DESCRIPTION ${CPACK_DEBIAN_PACKAGE_DESCRIPTION})
# Qt 6 runtime (libqt6gui6 carries the xcb platform plugin; the speech module is linked, its
# engines only recommended), Xlib (Caps Lock is read through it) and the Japanese fonts the windows ask for first (ui/Fonts.cpp), as
# scripts/setup.sh installs them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6, libstdc++6, libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libqt6texttospeech6 (>= 6.4), libx11-6, fonts-ipafont-gothic, fonts-ipafont-mincho")
# The Wayland platform plugin, named rather than left to whatever else installed it; the
# dictionary the meanings come from and a speech engine, without which the program runs all
# the same.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-ipaexfont, qt6-wayland, edict, qt6-speech-flite-plugin | qt6-speech-speechd-plugin")
include(CPack)
