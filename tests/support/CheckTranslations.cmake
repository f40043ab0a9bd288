# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DLUPDATE=... -DSOURCES=src -DTS_FILES="a.ts;b.ts" -DWORK=dir -P CheckTranslations.cmake
# Fails when a text of the sources has no translation in a .ts file, or a
# translation there is marked unfinished. The .ts files themselves are left
# alone: lupdate works on copies.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
foreach(ts ${TS_FILES})
  get_filename_component(name ${ts} NAME)
  set(copy ${WORK}/${name})
  file(COPY_FILE ${ts} ${copy})
  execute_process(COMMAND ${LUPDATE} -silent -locations none -no-obsolete ${SOURCES} -ts ${copy}
                  RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "lupdate failed on ${name}: ${errors}")
  endif()
  file(STRINGS ${copy} lines)
  set(source "")
  set(missing "")
  foreach(line IN LISTS lines)
    if(line MATCHES "<source>(.*)</source>")
      set(source "${CMAKE_MATCH_1}")
    elseif(line MATCHES "type=\"unfinished\"")
      string(APPEND missing "\n  ${source}")
    endif()
  endforeach()
  if(missing)
    message(FATAL_ERROR "${name} lacks translations (run the update-translations target and "
                        "translate them):${missing}")
  endif()
endforeach()
message(STATUS "Every text has its translation in: ${TS_FILES}")
