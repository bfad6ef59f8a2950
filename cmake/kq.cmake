# kq_library(NAME <name> [DEPS <targets>...])
#   A static library from every .cpp/.h below the calling folder, tests/ excepted.
# Its tests live in tests/: every tests/test_*.cpp is one Qt Test class, all of them
# linked into one executable <name>_tests; ctest runs each class on its own (the
# file's stem is the argument), so the classes run in parallel.
function(kq_library)
  cmake_parse_arguments(KQ "" "NAME" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  list(FILTER srcs EXCLUDE REGEX "/tests/")
  add_library(${KQ_NAME} STATIC ${srcs})
  target_include_directories(${KQ_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${KQ_NAME} PUBLIC ${KQ_DEPS})
  target_precompile_headers(${KQ_NAME} PRIVATE <QtCore> <QtGui> <QtWidgets> <QtSql>)

  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/test_*.cpp)
  if(tests)
    file(GLOB test_helpers CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.qrc)
    add_executable(${KQ_NAME}_tests ${tests} ${test_helpers})
    # Test files keep helpers of the same name in anonymous namespaces: no batching here.
    set_target_properties(${KQ_NAME}_tests PROPERTIES UNITY_BUILD OFF)
    target_link_libraries(${KQ_NAME}_tests PRIVATE ${KQ_NAME} kq_testsupport ${KQ_TEST_DEPS} Qt6::Test)
    if(NOT KQ_NAME STREQUAL "platform")
      target_link_libraries(${KQ_NAME}_tests PRIVATE kq_testdb)
    endif()
    target_precompile_headers(${KQ_NAME}_tests PRIVATE <QtCore> <QtGui> <QtWidgets> <QtSql> <QtTest>)
    foreach(t ${tests})
      get_filename_component(stem ${t} NAME_WE)
      add_test(NAME ${KQ_NAME}.${stem} COMMAND ${KQ_NAME}_tests ${stem})
      set_tests_properties(${KQ_NAME}.${stem} PROPERTIES
          ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=qt.qpa.*=false"
          TIMEOUT 600 LABELS ${KQ_NAME})
    endforeach()
  endif()
endfunction()
