# The tests of TextTidy and PdfInfo as an executable of their own, built with
# -DORVALEN_TIDY_TESTS=ON, until they join the document layer's tests.

find_package(GTest REQUIRED)
include(GoogleTest)

add_executable(orvalen_tidy_document_tests
  ${CMAKE_CURRENT_LIST_DIR}/test_pdf_info.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_text_tidy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tidy_main.cpp)
target_link_libraries(orvalen_tidy_document_tests
  PRIVATE orvalen_document Qt6::Gui GTest::gtest orvalen_warnings)
target_compile_definitions(orvalen_tidy_document_tests PRIVATE
  ORVALEN_PROGRAM_DIR="${ORVALEN_PROGRAM_DIR}"
  ORVALEN_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
add_dependencies(orvalen_tidy_document_tests orvalen_program_folder)
gtest_discover_tests(orvalen_tidy_document_tests
  DISCOVERY_MODE PRE_TEST
  PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
