# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: `cmake --build build --target package` (or `cpack -G DEB`
# in the build tree) makes build/orvalen_<version>_<arch>.deb, holding what
# `cmake --install` puts under /usr.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvalen)
set(CPACK_PACKAGE_VENDOR "The Orvalen developers")
set(CPACK_PACKAGE_CONTACT "The Orvalen developers <support@orvalen.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.orvalen.org/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "read documents aloud and save them as MP3 audio")
# Kept in lines short enough for a terminal; an empty line starts a paragraph.
set(CPACK_PACKAGE_DESCRIPTION "\
Orvalen reads documents out loud. Pick a PDF, an EPUB, a Word or
OpenDocument file, a web page, Markdown, RTF or plain text, and its text
appears in an editable box; one button starts, pauses and resumes the
reading, with the voice, volume and speed you choose. The same document can be
saved as MP3 files into a folder of your choice, and every choice is
remembered between runs.

From a terminal, orvalen --save-mp3 and orvalen --speak do the same for
many documents at once, with no window.

Speech comes from espeak-ng, Flite and Festival, or from the desktop's
voices through Speech Dispatcher; text is taken from PDFs by pdftotext
and from EPUB, DOCX, ODT, HTML, Markdown and RTF documents by pandoc,
and MP3 files are encoded by lame, M4B audiobooks by ffmpeg and Opus
files by opusenc.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)

# The desktop entry is written while installing, with the launcher's full
# path: the package is installed under DESTDIR with its real prefix (which
# CPACK_INSTALL_PREFIX sets then), not into a prefix inside the staging folder.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

# The package's version is the one at the top of its changelog: the
# program's own version and a Debian revision (1.0.0-1), so the changelog
# and the package can never disagree.
file(STRINGS ${PROJECT_SOURCE_DIR}/assets/changelog ORVALEN_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT ORVALEN_CHANGELOG_TOP MATCHES "^orvalen \\(([^-)]+)-([^)]+)\\) ")
  message(FATAL_ERROR "assets/changelog: the first line names no version: ${ORVALEN_CHANGELOG_TOP}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "assets/changelog is at ${CMAKE_MATCH_1}, the program at "
                      "${PROJECT_VERSION}: add an entry to the changelog.")
endif()
set(CPACK_DEBIAN_PACKAGE_RELEASE ${CMAKE_MATCH_2})

set(CPACK_DEBIAN_PACKAGE_NAME orvalen)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links (Qt, espeak-ng, which brings its voices in
# espeak-ng-data, Flite with its voices in libflite1, libsoxr, libzip) are
# found by dpkg-shlibdeps; the tools it runs are named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window needs Qt's platform plugins, which Qt only recommends.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "poppler-utils, lame, qt6-qpa-plugins")
# pandoc reads every kind of document but PDF; without it PDFs and text
# files still work, so it is recommended rather than required. Festival and
# its HTS voice add voices to espeak-ng's and Flite's, which speak without
# them; so does the speech server, the desktop's own voices. ffmpeg and
# opusenc write M4B and Opus files; MP3 files need neither.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "pandoc, ffmpeg, opus-tools, festival, festvox-us-slt-hts, speech-dispatcher")

include(CPack)
