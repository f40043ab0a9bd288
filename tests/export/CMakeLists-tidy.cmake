# The tests of Id3Tags as an executable of their own, built with
# -DORVALEN_TIDY_TESTS=ON, until they join the export layer's tests.

find_package(GTest REQUIRED)
include(GoogleTest)

add_executable(orvalen_tidy_export_tests
  ${CMAKE_CURRENT_LIST_DIR}/test_id3_tags.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tidy_main.cpp)
target_link_libraries(orvalen_tidy_export_tests
  PRIVATE orvalen_export Qt6::Gui PkgConfig::TAGLIB GTest::gtest orvalen_warnings)
target_compile_definitions(orvalen_tidy_export_tests PRIVATE
  ORVALEN_PROGRAM_DIR="${ORVALEN_PROGRAM_DIR}")
add_dependencies(orvalen_tidy_export_tests orvalen_program_folder)
gtest_discover_tests(orvalen_tidy_export_tests
  DISCOVERY_MODE PRE_TEST
  PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
