# kq_library(NAME <name> [DEPS <targets>...] [TEST_DEPS <targets>...] [TESTS_ALONE <stems>...])
#   A static library from every .cpp/.h below the calling folder, tests/ excepted.
# Its tests live in tests/: every tests/test_*.cpp is one Qt Test class, all of them
# linked into one executable <name>_tests; ctest runs each class on its own (the
# file's stem is the argument), so the classes run in parallel. The test files are compiled in
# batches (see kq_batch_tests below); TESTS_ALONE names those compiled on their own.
function(kq_library)
  cmake_parse_arguments(KQ "" "NAME" "DEPS;TEST_DEPS;TESTS_ALONE" ${ARGN})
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
    target_link_libraries(${KQ_NAME}_tests PRIVATE ${KQ_NAME} kq_testsupport ${KQ_TEST_DEPS} Qt6::Test)
    if(NOT KQ_NAME STREQUAL "platform")
      target_link_libraries(${KQ_NAME}_tests PRIVATE kq_testdb)
    endif()
    if("ui" IN_LIST KQ_DEPS)
      target_link_libraries(${KQ_NAME}_tests PRIVATE kq_testui)
    endif()
    kq_batch_tests(${KQ_NAME}_tests FILES ${tests} HEADERS ${test_helpers} ALONE ${KQ_TESTS_ALONE})
    foreach(t ${tests})
      get_filename_component(stem ${t} NAME_WE)
      add_test(NAME ${KQ_NAME}.${stem} COMMAND ${KQ_NAME}_tests ${stem})
      set_tests_properties(${KQ_NAME}.${stem} PROPERTIES
          ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=qt.qpa.*=false"
          TIMEOUT 600 LABELS ${KQ_NAME})
    endforeach()
  endif()
endfunction()

# The test files of one executable are compiled in batches, as library sources are: a test
# file's own code compiles in about a second, and most of a translation unit's time goes to the
# Qt headers, once a batch. Every test translation unit reads cmake/kq_test_prelude.h first (the
# Qt modules, as a precompiled header gave them before): with clang precompiled once for every
# test executable, with g++ not precompiled (its precompiled header costs three batches' time).
# A batch is one translation unit, so test files that declare one name at file level (anonymous
# namespace, static, type, constant, enumerator, alias, macro) go to different batches:
# cmake/kq_file_local_names.py makes the batches and checks each before it compiles. Files
# listed in ALONE (stems) are compiled on their own.
set(KQ_TEST_BATCH_SIZE 16 CACHE STRING "Test files of one executable compiled in one batch")

function(kq_batch_tests target)
  cmake_parse_arguments(B "" "" "FILES;HEADERS;ALONE" ${ARGN})
  list(FILTER B_HEADERS INCLUDE REGEX "\\.h$")
  # the prelude goes to the test files and their batches only (kq_unity_batches()): moc's
  # output for the tests' headers compiles without it
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON KQ_BATCH_SIZE ${KQ_TEST_BATCH_SIZE})
  # clang: every test executable takes one precompiled header of the prelude's modules
  # (kq_shared_pch()); g++'s would cost more than it saves, so it reads the prelude itself
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set_target_properties(${target} PROPERTIES KQ_TEST_PCH ON)
  else()
    set_target_properties(${target} PROPERTIES KQ_PRELUDE ${CMAKE_SOURCE_DIR}/cmake/kq_test_prelude.h)
  endif()
  set(batched)
  foreach(f IN LISTS B_FILES)
    get_filename_component(stem ${f} NAME_WE)
    if(stem IN_LIST B_ALONE)
      set_source_files_properties(${f} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    else()
      list(APPEND batched ${f})
    endif()
  endforeach()
  # Files whose file-level names clash go to different batches: the batches are made here, at
  # configure time, and an edit of a test file configures again, so they follow the files.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
      ${batched} ${B_HEADERS} ${CMAKE_SOURCE_DIR}/cmake/kq_file_local_names.py)
  execute_process(
      COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/cmake/kq_file_local_names.py --assign
              ${KQ_TEST_BATCH_SIZE} ${batched} --headers ${B_HEADERS}
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
      OUTPUT_VARIABLE assigned RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "Could not batch the test files of ${target}")
  endif()
  string(REPLACE "\n" "|" assigned "${assigned}")
  set_target_properties(${target} PROPERTIES KQ_BATCHES "${assigned}")
  # Each batch is checked as built, before it compiles: what the batching could not keep apart
  # (a name clash within one file's own headers) is named there.
  set(checks)
  string(REPLACE "|" ";" batch_lines "${assigned}")
  foreach(line IN LISTS batch_lines)
    string(REPLACE "," ";" members "${line}")
    list(APPEND checks COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/cmake/kq_file_local_names.py
         ${target} ${members} --headers ${B_HEADERS})
  endforeach()
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_names.stamp)
  add_custom_command(OUTPUT ${stamp}
      ${checks}
      COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
      DEPENDS ${CMAKE_SOURCE_DIR}/cmake/kq_file_local_names.py ${batched} ${B_HEADERS}
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
      COMMENT "Checking the names declared at file level in ${target}'s test files" VERBATIM)
  add_custom_target(${target}_names DEPENDS ${stamp})
  add_dependencies(${target} ${target}_names)
endfunction()
