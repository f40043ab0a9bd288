# SPDX-License-Identifier: GPL-3.0-or-later
# Runs at install time: installs the program folder's links to the system's
# tools as relative links (/usr/lib/orvalen/lame -> ../../bin/lame), so that
# they point at the same tools from inside a staging tree or an unpacked
# package as from the installed system, and Debian's tools accept them. The
# build tree's links name the tools by their full paths; every link in the
# list is treated alike, so a new tool needs nothing here. Set before:
# ORVALEN_TOOL_LINKS (the build tree's links), ORVALEN_TOOL_LINK_STAGING (a
# folder), ORVALEN_PROGRAM_INSTALL_DIR (the program folder under the prefix).

set(folder "${CMAKE_INSTALL_PREFIX}/${ORVALEN_PROGRAM_INSTALL_DIR}")

# One staging folder per destination, so installs into several prefixes can
# run side by side.
string(MD5 destination "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(staging "${ORVALEN_TOOL_LINK_STAGING}/${destination}")
file(MAKE_DIRECTORY "${staging}")

set(staged "")
foreach(link IN LISTS ORVALEN_TOOL_LINKS)
  get_filename_component(name "${link}" NAME)
  file(READ_SYMLINK "${link}" tool)
  if(IS_ABSOLUTE "${tool}")
    file(RELATIVE_PATH tool "${folder}" "${tool}")
  endif()
  file(REMOVE "${staging}/${name}")
  file(CREATE_LINK "${tool}" "${staging}/${name}" SYMBOLIC)
  list(APPEND staged "${staging}/${name}")
endforeach()

if(staged)
  file(INSTALL DESTINATION "${folder}" TYPE FILE FILES ${staged})
endif()
