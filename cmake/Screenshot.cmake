# SPDX-License-Identifier: GPL-3.0-or-later
# A picture of the real main window, taken at build time by a small tool of
# our own (offscreen, on the sample document). It is installed with the
# program and is the picture the AppStream metainfo points to on the home
# page.

add_executable(make_screenshot tools/make_screenshot.cpp)
target_link_libraries(make_screenshot PRIVATE orvalen_gui orvalen_warnings)
set_target_properties(make_screenshot PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

set(ORVALEN_SCREENSHOT ${CMAKE_BINARY_DIR}/screenshots/main-window.png)

add_custom_command(
  OUTPUT ${ORVALEN_SCREENSHOT}
  # English first in the voice list, whatever the build machine's locale.
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
          ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:make_screenshot> ${ORVALEN_PROGRAM_DIR} ${ORVALEN_SCREENSHOT}
  DEPENDS make_screenshot orvalen_samples orvalen_program_folder orvalen_artwork
  COMMENT "Taking the screenshot of the main window"
  VERBATIM)

add_custom_target(orvalen_screenshot ALL DEPENDS ${ORVALEN_SCREENSHOT})
