# SPDX-License-Identifier: GPL-3.0-or-later
# The program's own words in other languages. The .ts files in translations/
# are the sources; the build makes the .qm files the program loads, into
# translations/ in the program folder, and installs them to
# share/orvalen/translations. `update-translations` brings the .ts files up
# to date with the texts in src/.

set(ORVALEN_LANGUAGES de fr)
set(ORVALEN_TRANSLATIONS_DIR ${ORVALEN_PROGRAM_DIR}/translations)
set(ORVALEN_INSTALL_TRANSLATIONS_DIR ${CMAKE_INSTALL_DATADIR}/orvalen/translations)

# Qt 6's own tools, not a Qt 5 lrelease that may come first on the PATH.
foreach(tool lupdate lrelease)
  string(TOUPPER ${tool} TOOL)
  find_program(ORVALEN_${TOOL} NAMES ${tool}-qt6 ${tool}
               HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" /usr/lib/qt6/bin NO_DEFAULT_PATH)
  find_program(ORVALEN_${TOOL} NAMES ${tool}-qt6 ${tool})
endforeach()

# Installed, the program finds them from its own folder, wherever the prefix.
file(RELATIVE_PATH ORVALEN_TRANSLATIONS_FROM_PROGRAM /prefix/${ORVALEN_INSTALL_PROGRAM_DIR}
     /prefix/${ORVALEN_INSTALL_TRANSLATIONS_DIR})
target_compile_definitions(orvalen_core PRIVATE
  ORVALEN_TRANSLATIONS_FROM_PROGRAM="${ORVALEN_TRANSLATIONS_FROM_PROGRAM}")

set(ORVALEN_TS_FILES)
set(ORVALEN_QM_FILES)
foreach(language ${ORVALEN_LANGUAGES})
  set(ts ${PROJECT_SOURCE_DIR}/translations/orvalen_${language}.ts)
  set(qm ${ORVALEN_TRANSLATIONS_DIR}/orvalen_${language}.qm)
  list(APPEND ORVALEN_TS_FILES ${ts})
  list(APPEND ORVALEN_QM_FILES ${qm})
  if(ORVALEN_LRELEASE)
    add_custom_command(
      OUTPUT ${qm}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${ORVALEN_TRANSLATIONS_DIR}
      COMMAND ${ORVALEN_LRELEASE} -silent ${ts} -qm ${qm}
      DEPENDS ${ts}
      COMMENT "Making the ${language} translation"
      VERBATIM)
  endif()
endforeach()

if(ORVALEN_LRELEASE)
  add_custom_target(orvalen_translations ALL DEPENDS ${ORVALEN_QM_FILES})
  add_dependencies(orvalen orvalen_translations)
  install(FILES ${ORVALEN_QM_FILES} DESTINATION ${ORVALEN_INSTALL_TRANSLATIONS_DIR})
else()
  message(WARNING "Orvalen: lrelease (qt6-l10n-tools) was not found. The program will run, "
                  "in English only (install it with scripts/setup.sh).")
endif()

if(ORVALEN_LUPDATE)
  add_custom_target(update-translations
    COMMAND ${ORVALEN_LUPDATE} -silent -locations none -no-obsolete
            ${PROJECT_SOURCE_DIR}/src -ts ${ORVALEN_TS_FILES}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "Bringing the translations up to date with the texts in src/"
    VERBATIM)
endif()
