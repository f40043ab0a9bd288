# SPDX-License-Identifier: GPL-3.0-or-later
# Runs at install time: writes the desktop entry with the launcher's full
# path and installs it. Set before: ORVALEN_DESKTOP_TEMPLATE,
# ORVALEN_DESKTOP_STAGING (a folder), ORVALEN_DESKTOP_FILE (the entry's
# file name), ORVALEN_BINDIR, ORVALEN_DATADIR.

set(launcher "${CMAKE_INSTALL_PREFIX}/${ORVALEN_BINDIR}/orvalen")

# TryExec is a plain string value: only the backslash is escaped.
string(REPLACE "\\" "\\\\" ORVALEN_TRYEXEC "${launcher}")

# Exec is a command line: a path with blanks or reserved characters is
# quoted, with ", `, $ and \ escaped inside the quotes; then the string
# escape doubles every backslash again, and % becomes %%.
set(exec "${launcher}")
if(exec MATCHES "[ \t\n\"'\\\\><~|&;$*?#()`]")
  string(REPLACE "\\" "\\\\" exec "${exec}")
  string(REPLACE "\"" "\\\"" exec "${exec}")
  string(REPLACE "`" "\\`" exec "${exec}")
  string(REPLACE "$" "\\$" exec "${exec}")
  set(exec "\"${exec}\"")
endif()
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "%" "%%" exec "${exec}")
set(ORVALEN_EXEC "${exec}")

# One staging file per destination, so installs into several prefixes can
# run side by side.
string(MD5 destination "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(staged "${ORVALEN_DESKTOP_STAGING}/${destination}/${ORVALEN_DESKTOP_FILE}")
configure_file("${ORVALEN_DESKTOP_TEMPLATE}" "${staged}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${ORVALEN_DATADIR}/applications"
     TYPE FILE FILES "${staged}")
