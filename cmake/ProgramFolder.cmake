# SPDX-License-Identifier: GPL-3.0-or-later
# The program finds its helper tools and data next to its own executable.
# The build links the system's tools into that folder so that a build tree
# runs exactly like an installed one.

foreach(tool pdftotext pdfinfo pdftohtml pdftoppm lame ffmpeg opusenc pandoc)
  string(TOUPPER ${tool} TOOL)
  find_program(ORVALEN_${TOOL}_PATH ${tool})
  if(ORVALEN_${TOOL}_PATH)
    message(STATUS "Orvalen: ${tool} found at ${ORVALEN_${TOOL}_PATH}")
    add_custom_command(
      OUTPUT ${ORVALEN_PROGRAM_DIR}/${tool}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${ORVALEN_PROGRAM_DIR}
      COMMAND ${CMAKE_COMMAND} -E create_symlink ${ORVALEN_${TOOL}_PATH} ${ORVALEN_PROGRAM_DIR}/${tool}
      COMMENT "Linking ${tool} into the program folder")
    list(APPEND ORVALEN_TOOL_LINKS ${ORVALEN_PROGRAM_DIR}/${tool})
  else()
    message(WARNING "Orvalen: '${tool}' was not found. The program will run, but "
                    "${tool} will be missing from its folder (install it with scripts/setup.sh).")
  endif()
endforeach()

add_custom_target(orvalen_program_folder ALL DEPENDS ${ORVALEN_TOOL_LINKS})
add_dependencies(orvalen orvalen_program_folder)
