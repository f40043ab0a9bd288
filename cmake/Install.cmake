# SPDX-License-Identifier: GPL-3.0-or-later
# cmake --install puts the program folder (the executable, its tool links,
# Samples/, Splash/ and the hand cursor) in a folder of its own under the
# prefix, a launcher in bin/, and a desktop entry and the icons where the
# desktop looks for them.

include(GNUInstallDirs)

set(ORVALEN_INSTALL_PROGRAM_DIR "lib/orvalen" CACHE STRING
    "Folder under the prefix that holds the program and what it finds beside itself")

install(TARGETS orvalen RUNTIME DESTINATION ${ORVALEN_INSTALL_PROGRAM_DIR})
# A stripped install (the package's) also drops the compiler's notes, which
# a plain strip keeps and nothing reads.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${ORVALEN_INSTALL_PROGRAM_DIR}/orvalen\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()")
# The links to the tools (pdftotext, pdfinfo, pdftohtml, pdftoppm, lame, ffmpeg,
# opusenc, pandoc) are installed as links
# relative to the program folder; the install prefix, and so the path from
# the folder to the tools, is only known when installing.
install(CODE "
  set(ORVALEN_TOOL_LINKS \"${ORVALEN_TOOL_LINKS}\")
  set(ORVALEN_TOOL_LINK_STAGING \"${CMAKE_BINARY_DIR}/install/tools\")
  set(ORVALEN_PROGRAM_INSTALL_DIR \"${ORVALEN_INSTALL_PROGRAM_DIR}\")")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/InstallToolLinks.cmake)
install(FILES ${ORVALEN_PROGRAM_DIR}/HAND-M.CUR DESTINATION ${ORVALEN_INSTALL_PROGRAM_DIR})
install(DIRECTORY ${ORVALEN_PROGRAM_DIR}/Splash DESTINATION ${ORVALEN_INSTALL_PROGRAM_DIR})
install(DIRECTORY ${ORVALEN_PROGRAM_DIR}/Samples DESTINATION ${ORVALEN_INSTALL_PROGRAM_DIR}
        OPTIONAL)

# The launcher is a relative link, so the tree can move as a whole. The
# program follows it back to its own folder (/proc/self/exe), where it finds
# everything else.
file(RELATIVE_PATH ORVALEN_LAUNCHER_TARGET /prefix/${CMAKE_INSTALL_BINDIR}
     /prefix/${ORVALEN_INSTALL_PROGRAM_DIR}/orvalen)
set(ORVALEN_LAUNCHER ${CMAKE_BINARY_DIR}/install/orvalen)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install)
file(CREATE_LINK ${ORVALEN_LAUNCHER_TARGET} ${ORVALEN_LAUNCHER} SYMBOLIC)
install(FILES ${ORVALEN_LAUNCHER} DESTINATION ${CMAKE_INSTALL_BINDIR})

# The program's id for the desktop and for software centres: the desktop
# entry and the AppStream metainfo are named after it.
set(ORVALEN_APP_ID org.orvalen.Orvalen)

# The desktop entry names the launcher by its full path, so the menu entry
# works for any prefix, on the PATH or not. The path is only known when
# installing (cmake --install --prefix may change it), so the entry is
# written then.
install(CODE "
  set(ORVALEN_DESKTOP_TEMPLATE \"${PROJECT_SOURCE_DIR}/assets/${ORVALEN_APP_ID}.desktop.in\")
  set(ORVALEN_DESKTOP_STAGING \"${CMAKE_BINARY_DIR}/install/desktop\")
  set(ORVALEN_DESKTOP_FILE \"${ORVALEN_APP_ID}.desktop\")
  set(ORVALEN_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  set(ORVALEN_DATADIR \"${CMAKE_INSTALL_DATADIR}\")")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/InstallDesktopEntry.cmake)

install(DIRECTORY ${ORVALEN_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${PROJECT_SOURCE_DIR}/assets/skins/orvalen.qss
        DESTINATION ${CMAKE_INSTALL_DATADIR}/orvalen/skins)

# What software centres show: the AppStream metainfo, and the screenshot the
# build took, which is the picture the metainfo's address serves.
install(FILES ${PROJECT_SOURCE_DIR}/assets/${ORVALEN_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${ORVALEN_SCREENSHOT} DESTINATION ${CMAKE_INSTALL_DATADIR}/orvalen/screenshots)

# The licence, in Debian's machine-readable form, and the package's history,
# compressed as Debian keeps it (gzip -9n: no name or time stamp inside, so
# the same source gives the same file), where Debian keeps them.
install(FILES ${PROJECT_SOURCE_DIR}/assets/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/orvalen)
find_program(ORVALEN_GZIP gzip)
if(ORVALEN_GZIP)
  set(ORVALEN_CHANGELOG ${CMAKE_BINARY_DIR}/doc/changelog.Debian)
  add_custom_command(
    OUTPUT ${ORVALEN_CHANGELOG}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/assets/changelog ${ORVALEN_CHANGELOG}
    COMMAND ${ORVALEN_GZIP} -9nf ${ORVALEN_CHANGELOG}
    DEPENDS ${PROJECT_SOURCE_DIR}/assets/changelog
    COMMENT "Compressing the package's changelog"
    VERBATIM)
  add_custom_target(orvalen_changelog ALL DEPENDS ${ORVALEN_CHANGELOG}.gz)
  install(FILES ${ORVALEN_CHANGELOG}.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/orvalen)
else()
  message(WARNING "Orvalen: gzip was not found: the package will have no changelog.")
endif()
# What Debian's package checker is told to pass over, each with its reason.
install(FILES ${PROJECT_SOURCE_DIR}/assets/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME orvalen)
