# SPDX-License-Identifier: GPL-3.0-or-later
# The program's pictures are drawn by a small tool of our own at build time:
# the splash picture and the hand cursor go into the program folder, the
# icon, at every size, into an icon-theme folder that installing copies.

add_executable(make_artwork tools/make_artwork.cpp src/gui/Artwork.cpp src/gui/Artwork.h)
target_include_directories(make_artwork PRIVATE src)
target_link_libraries(make_artwork PRIVATE Qt6::Gui orvalen_warnings)
# The tool lands in the build folder, not in the program folder.
set_target_properties(make_artwork PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

set(ORVALEN_ICON_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
set(ORVALEN_ICON_SIZES 16 24 32 48 64 128 256)
set(ORVALEN_ARTWORK
  ${ORVALEN_PROGRAM_DIR}/Splash/orvalen-splash.png
  ${ORVALEN_PROGRAM_DIR}/HAND-M.CUR)
foreach(size ${ORVALEN_ICON_SIZES})
  list(APPEND ORVALEN_ARTWORK ${ORVALEN_ICON_DIR}/${size}x${size}/apps/orvalen.png)
endforeach()

add_custom_command(
  OUTPUT ${ORVALEN_ARTWORK}
  # Text needs a platform plugin; a sanitizer build's tool must not fail the
  # build over what Qt keeps until exit.
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:make_artwork> ${ORVALEN_PROGRAM_DIR} ${ORVALEN_ICON_DIR}
  DEPENDS make_artwork
  COMMENT "Drawing the splash picture, the hand cursor and the icons"
  VERBATIM)

add_custom_target(orvalen_artwork ALL DEPENDS ${ORVALEN_ARTWORK})
add_dependencies(orvalen orvalen_artwork)
