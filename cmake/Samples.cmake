# SPDX-License-Identifier: GPL-3.0-or-later
# The sample documents in the program folder's Samples/ folder are written at
# build time by a small Qt program, so the texts live in the source tree as
# code and no binary documents are kept.

add_executable(orvalen_make_samples tools/make_samples.cpp)
target_link_libraries(orvalen_make_samples PRIVATE Qt6::Gui orvalen_warnings)
# A build tool: it stays out of the program folder and out of sanitizer
# builds, whose leak checker would otherwise fail the build on the font
# library's caches.
set_target_properties(orvalen_make_samples PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools
  COMPILE_OPTIONS ""
  LINK_OPTIONS "")

set(ORVALEN_SAMPLE_FILES
  "${ORVALEN_PROGRAM_DIR}/Samples/About Orvalen.pdf"
  "${ORVALEN_PROGRAM_DIR}/Samples/Orvalen auf Deutsch.pdf"
  "${ORVALEN_PROGRAM_DIR}/Samples/Orvalen en francais.pdf")

add_custom_command(
  OUTPUT ${ORVALEN_SAMPLE_FILES}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:orvalen_make_samples> ${ORVALEN_PROGRAM_DIR}/Samples
  DEPENDS orvalen_make_samples
  COMMENT "Writing the sample documents"
  VERBATIM)

add_custom_target(orvalen_samples ALL DEPENDS ${ORVALEN_SAMPLE_FILES})
add_dependencies(orvalen orvalen_samples)
