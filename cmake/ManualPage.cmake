# SPDX-License-Identifier: GPL-3.0-or-later
# The manual page orvalen(1) is written at build time by help2man from the
# program's own --help and --version, so it says what the program does;
# assets/orvalen.h2m adds the sections --help has no room for. Installed
# gzipped, as Debian keeps manual pages.

find_program(ORVALEN_HELP2MAN help2man)
find_program(ORVALEN_GZIP gzip)
if(NOT ORVALEN_HELP2MAN OR NOT ORVALEN_GZIP)
  message(WARNING "Orvalen: help2man or gzip was not found: no manual page "
                  "(install them with scripts/setup.sh).")
  return()
endif()

set(ORVALEN_MAN_PAGE ${CMAKE_BINARY_DIR}/man/orvalen.1)

add_custom_command(
  OUTPUT ${ORVALEN_MAN_PAGE} ${ORVALEN_MAN_PAGE}.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
  # A sanitizer build's program must not fail the build over what Qt keeps
  # until exit. The page is English, whatever the builder's language.
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 LC_ALL=C LANG=C LANGUAGE=
          ${ORVALEN_HELP2MAN} --no-info --section=1
          "--name=read documents aloud and save them as MP3, M4B or Opus audio"
          --include=${PROJECT_SOURCE_DIR}/assets/orvalen.h2m
          --output=${ORVALEN_MAN_PAGE} $<TARGET_FILE:orvalen>
  COMMAND ${ORVALEN_GZIP} -9nkf ${ORVALEN_MAN_PAGE}
  DEPENDS orvalen ${PROJECT_SOURCE_DIR}/assets/orvalen.h2m
  COMMENT "Writing the manual page from orvalen --help"
  VERBATIM)

# The German and French pages come from the translated --help. Qt reads
# LANGUAGE itself, so no generated locale is needed; the headings help2man
# writes in English are put into the language afterwards.
set(ORVALEN_MAN_NAME_de "Dokumente vorlesen und als MP3-, M4B- oder Opus-Audio speichern")
# help2man turns non-ASCII arguments into "?", so they are groff escapes.
set(ORVALEN_MAN_NAME_fr "lire des documents \\[u00E0] voix haute et les enregistrer en audio MP3, M4B ou Opus")
set(ORVALEN_MAN_MANUAL_de "Benutzerbefehle")
set(ORVALEN_MAN_MANUAL_fr "Commandes de l\\[u2019]utilisateur")
set(ORVALEN_TRANSLATED_MAN_PAGES)
# Without lrelease there is no translation to read them from.
if(ORVALEN_LRELEASE)
  set(ORVALEN_MAN_LANGUAGES de fr)
endif()
foreach(language ${ORVALEN_MAN_LANGUAGES})
  set(page ${CMAKE_BINARY_DIR}/man/${language}/orvalen.1)
  # help2man runs the program with LC_ALL=C: this stand-in of the same name
  # asks it for the language (see translated-help.sh).
  set(speaker ${CMAKE_BINARY_DIR}/man/${language}-help/orvalen)
  file(GENERATE OUTPUT ${speaker}
       CONTENT "#!/bin/sh\nexec /bin/sh \"${PROJECT_SOURCE_DIR}/cmake/translated-help.sh\" ${language} \"$<TARGET_FILE:orvalen>\" \"$@\"\n"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                        WORLD_READ WORLD_EXECUTE)
  add_custom_command(
    OUTPUT ${page} ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man/${language}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 LC_ALL=C.UTF-8 LANG=C.UTF-8
            LANGUAGE=${language} ${ORVALEN_HELP2MAN} --no-info --section=1 --locale=C.UTF-8
            "--name=${ORVALEN_MAN_NAME_${language}}"
            "--manual=${ORVALEN_MAN_MANUAL_${language}}"
            --include=${PROJECT_SOURCE_DIR}/assets/orvalen.${language}.h2m
            --output=${page} ${speaker}
    COMMAND perl ${PROJECT_SOURCE_DIR}/cmake/localize-man.pl ${language} ${page}
    COMMAND ${ORVALEN_GZIP} -9nkf ${page}
    # The page is only as new as the translation its --help is read from.
    DEPENDS orvalen ${ORVALEN_TRANSLATIONS_DIR}/orvalen_${language}.qm
            ${PROJECT_SOURCE_DIR}/assets/orvalen.${language}.h2m
            ${PROJECT_SOURCE_DIR}/cmake/localize-man.pl
            ${PROJECT_SOURCE_DIR}/cmake/translated-help.sh
    COMMENT "Writing the ${language} manual page from orvalen --help"
    VERBATIM)
  list(APPEND ORVALEN_TRANSLATED_MAN_PAGES ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${language}/man1)
endforeach()

add_custom_target(orvalen_manual_page ALL DEPENDS ${ORVALEN_MAN_PAGE}.gz
                                                  ${ORVALEN_TRANSLATED_MAN_PAGES})

install(FILES ${ORVALEN_MAN_PAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
