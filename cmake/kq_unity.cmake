# Batches of sources compiled as one, written by us instead of CMake's unity build.
#
# CMake's batch files include each source by its absolute path, so the preprocessed text (line
# markers, __FILE__) names the clone's folder and the compiler cache misses for a clone in
# another folder. These batches include each source by its path from the source root, found
# through the -I of the source root that every library carries; with ccache's base directory
# the text, and with it the cache key, is the same in every clone.
#
# kq_unity_batches() is called once, after every folder is added: every target still marked
# UNITY_BUILD (the default here) has its own .cpp sources put in batches of KQ_UNITY_BATCH_SIZE
# (or of the target's KQ_BATCH_SIZE), in path order, and is then unmarked so CMake does not
# batch it again. The sources stay in the
# target (header-only), so automoc scans them and new files reach a batch through the glob.
set(KQ_UNITY_BATCH_SIZE 8 CACHE STRING "Sources of a library compiled in one batch")

# A target's source: its absolute path (empty for what is not a .cpp file) and whether it is
# one of the tree's own, not generated into the build folder.
function(kq_cpp_source s srcdir out_abs out_own)
  set(${out_abs} "" PARENT_SCOPE)
  set(${out_own} FALSE PARENT_SCOPE)
  if(s MATCHES "^\\$<" OR NOT s MATCHES "\\.cpp$")
    return()
  endif()
  cmake_path(ABSOLUTE_PATH s BASE_DIRECTORY ${srcdir} NORMALIZE OUTPUT_VARIABLE abs)
  cmake_path(IS_PREFIX CMAKE_SOURCE_DIR ${abs} NORMALIZE in_tree)
  cmake_path(IS_PREFIX CMAKE_BINARY_DIR ${abs} NORMALIZE in_build)
  set(${out_abs} ${abs} PARENT_SCOPE)
  if(in_tree AND NOT in_build)
    set(${out_own} TRUE PARENT_SCOPE)
  endif()
endfunction()

function(kq_unity_target target)
  get_target_property(type ${target} TYPE)
  if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
    return()
  endif()
  get_target_property(unity ${target} UNITY_BUILD)
  if(NOT unity)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
  get_target_property(srcdir ${target} SOURCE_DIR)
  get_target_property(bindir ${target} BINARY_DIR)
  get_target_property(srcs ${target} SOURCES)
  set(batchable)
  foreach(s IN LISTS srcs)
    kq_cpp_source("${s}" ${srcdir} abs own_source)
    # Only sources of the tree; generated ones (moc, rcc) are compiled apart as before.
    if(NOT own_source)
      continue()
    endif()
    # As CMake's own batches: a source with flags of its own is compiled on its own.
    set(own FALSE)
    foreach(p SKIP_UNITY_BUILD_INCLUSION COMPILE_OPTIONS COMPILE_DEFINITIONS COMPILE_FLAGS
              INCLUDE_DIRECTORIES SKIP_PRECOMPILE_HEADERS)
      get_source_file_property(v ${abs} DIRECTORY ${srcdir} ${p})
      if(v)
        set(own TRUE)
      endif()
    endforeach()
    if(own)
      continue()
    endif()
    list(APPEND batchable ${abs})
  endforeach()
  list(LENGTH batchable n)
  if(n LESS 2)
    return()
  endif()
  list(SORT batchable)
  get_target_property(size ${target} KQ_BATCH_SIZE)
  if(NOT size)
    set(size ${KQ_UNITY_BATCH_SIZE})
  endif()
  set(outdir ${bindir}/kq_unity/${target})
  set(batches)
  set(content "")
  set(count 0)
  set(index 0)
  # A target may bring its batches made already (KQ_BATCHES: batches "|"-separated, their files
  # ","-separated): the test executables keep files whose names clash apart.
  get_target_property(assigned ${target} KQ_BATCHES)
  if(assigned)
    string(REPLACE "|" ";" lines "${assigned}")
    set(placed)
    foreach(line IN LISTS lines)
      string(REPLACE "," ";" members "${line}")
      set(content "")
      foreach(abs IN LISTS members)
        if(abs IN_LIST batchable)
          file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${abs})
          string(APPEND content "#include \"${rel}\"\n")
          list(APPEND placed ${abs})
        endif()
      endforeach()
      if(content)
        file(CONFIGURE OUTPUT ${outdir}/batch_${index}.cpp CONTENT "${content}" @ONLY)
        list(APPEND batches ${outdir}/batch_${index}.cpp)
        math(EXPR index "${index} + 1")
      endif()
    endforeach()
    foreach(abs IN LISTS batchable)
      if(NOT abs IN_LIST placed)
        message(FATAL_ERROR "${target}: ${abs} is in no batch")
      endif()
    endforeach()
    set(batchable_for_batches)
  else()
    set(batchable_for_batches ${batchable})
  endif()
  foreach(abs IN LISTS batchable_for_batches)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${abs})
    string(APPEND content "#include \"${rel}\"\n")
    math(EXPR count "${count} + 1")
    if(count EQUAL size)
      file(CONFIGURE OUTPUT ${outdir}/batch_${index}.cpp CONTENT "${content}" @ONLY)
      list(APPEND batches ${outdir}/batch_${index}.cpp)
      math(EXPR index "${index} + 1")
      set(content "")
      set(count 0)
    endif()
  endforeach()
  if(count GREATER 0)
    file(CONFIGURE OUTPUT ${outdir}/batch_${index}.cpp CONTENT "${content}" @ONLY)
    list(APPEND batches ${outdir}/batch_${index}.cpp)
  endif()
  set_source_files_properties(${batchable} DIRECTORY ${srcdir} PROPERTIES HEADER_FILE_ONLY ON)
  target_sources(${target} PRIVATE ${batches})
endfunction()

# A target's KQ_PRELUDE header is read first by each of its translation units of the tree (a
# batch, or a source compiled on its own), not by what moc or rcc generate.
function(kq_prelude_target target)
  get_target_property(prelude ${target} KQ_PRELUDE)
  if(NOT prelude)
    return()
  endif()
  get_target_property(srcdir ${target} SOURCE_DIR)
  get_target_property(bindir ${target} BINARY_DIR)
  get_target_property(srcs ${target} SOURCES)
  foreach(s IN LISTS srcs)
    kq_cpp_source("${s}" ${srcdir} abs own_source)
    if(NOT abs OR (NOT own_source AND NOT abs MATCHES "/kq_unity/${target}/"))
      continue()
    endif()
    get_source_file_property(header_only ${abs} DIRECTORY ${srcdir} HEADER_FILE_ONLY)
    if(NOT header_only)
      set_property(SOURCE ${abs} DIRECTORY ${srcdir} APPEND PROPERTY COMPILE_OPTIONS
                   -include ${prelude})
    endif()
  endforeach()
endfunction()

function(kq_unity_batches)
  set(dirs ${CMAKE_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t IN LISTS targets)
      kq_unity_target(${t})
      kq_prelude_target(${t})
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
  endwhile()
endfunction()

# clang: a precompiled header that the compiler cache shares between clones. clang records in it
# the path of its main file and checks that file on every use, so a header precompiled from a
# file of the clone (CMake's own way) ties the cached header to the first clone's folder, and
# CMake passes it as "-Xclang -include", a path the cache cannot make relative. This one is
# precompiled from QtCore's module header, the other modules as -include: its inputs are only
# Qt's and the system's headers, at the same paths in every clone (a regular file: with
# /dev/null the cache could not look it up directly), and it is used as "-Xclang -include-pch",
# which the cache makes relative. FROM is the target whose definitions and include folders it is built
# with: clang refuses it where a definition differs.
function(kq_clang_pch name)
  cmake_parse_arguments(P "" "FROM" "HEADERS" ${ARGN})
  set(out ${CMAKE_BINARY_DIR}/kq_pch/${name}.pch)
  set(defs "$<REMOVE_DUPLICATES:$<TARGET_PROPERTY:${P_FROM},COMPILE_DEFINITIONS>>")
  # Qt's folders only: not the tree's (nothing of it is precompiled), nor the compiler's own,
  # which CMake leaves out of every compile (given again they change the order its own headers
  # are found in)
  foreach(kind implicit tree)
    set(${kind})
  endforeach()
  foreach(d IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
    string(REGEX REPLACE "([][+.*()^$|\\\\?])" "\\\\\\1" d "${d}")
    list(APPEND implicit "${d}")
  endforeach()
  foreach(d IN ITEMS ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})
    string(REGEX REPLACE "([][+.*()^$|\\\\?])" "\\\\\\1" d "${d}")
    list(APPEND tree "${d}")
  endforeach()
  list(JOIN implicit "|" implicit)
  list(JOIN tree "|" tree)
  set(incs "$<REMOVE_DUPLICATES:$<FILTER:$<TARGET_PROPERTY:${P_FROM},INCLUDE_DIRECTORIES>,EXCLUDE,^((${implicit})/?|(${tree})(/.*)?)$>>")
  string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
  separate_arguments(flags UNIX_COMMAND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${config}}")
  # the tree's options (add_compile_options) and Qt's position-independent code, as every target
  get_directory_property(dir_opts DIRECTORY ${CMAKE_SOURCE_DIR} COMPILE_OPTIONS)
  foreach(o IN LISTS dir_opts)
    if(o MATCHES "^SHELL:(.*)")
      separate_arguments(o UNIX_COMMAND "${CMAKE_MATCH_1}")
    endif()
    list(APPEND flags ${o})
  endforeach()
  list(APPEND flags -fPIC ${CMAKE_CXX20_EXTENSION_COMPILE_OPTION})
  # the headers' templates instantiated once, in the precompiled header, not in every user
  list(APPEND flags -fpch-instantiate-templates)
  get_target_property(core_dirs Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
  find_file(KQ_QTCORE_MODULE_HEADER QtCore PATHS ${core_dirs} PATH_SUFFIXES QtCore NO_DEFAULT_PATH REQUIRED)
  set(includes)
  foreach(h IN LISTS P_HEADERS)
    if(NOT h STREQUAL "QtCore")
      list(APPEND includes -include ${h})
    endif()
  endforeach()
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/kq_pch)
  add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_CXX_COMPILER_LAUNCHER} ${CMAKE_CXX_COMPILER} ${flags}
              "$<$<BOOL:${defs}>:-D$<JOIN:${defs},;-D>>"
              "$<$<BOOL:${incs}>:-isystem;$<JOIN:${incs},;-isystem;>>"
              ${includes} -x c++-header ${KQ_QTCORE_MODULE_HEADER} -o ${out} -MD -MF ${out}.d
      DEPFILE ${out}.d
      COMMENT "Precompiling the ${name} headers"
      COMMAND_EXPAND_LISTS VERBATIM)
  add_custom_target(kq_pch_${name} DEPENDS ${out})
  set_property(GLOBAL PROPERTY KQ_PCH_${name} ${out})
endfunction()

function(kq_use_clang_pch target name)
  get_property(out GLOBAL PROPERTY KQ_PCH_${name})
  set_property(TARGET ${target} PROPERTY PRECOMPILE_HEADERS)
  target_compile_options(${target} PRIVATE "SHELL:-Xclang -include-pch -Xclang ${out}")
  add_dependencies(${target} kq_pch_${name})
  # Qt's resource objects of a library (<library>_resources_<n>) copy its options: they too
  # wait for the header
  get_target_property(srcdir ${target} SOURCE_DIR)
  get_property(neighbours DIRECTORY ${srcdir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(n IN LISTS neighbours)
    if(n MATCHES "^${target}_resources_[0-9]+$")
      add_dependencies(${n} kq_pch_${name})
    endif()
  endforeach()
  # a new header (a new Qt) compiles every user again
  get_target_property(srcs ${target} SOURCES)
  foreach(s IN LISTS srcs)
    kq_cpp_source("${s}" ${srcdir} abs own)
    if(abs)
      set_property(SOURCE ${abs} DIRECTORY ${srcdir} APPEND PROPERTY OBJECT_DEPENDS ${out})
    endif()
  endforeach()
endfunction()

# Libraries that precompile the same Qt headers share one precompiled header: each one costs
# several batches' time to build. With g++ the first library added without definitions of its
# own gives it to the others (g++ takes it only with the very same definitions); with clang it is
# kq_clang_pch's, and the test executables, test main and fixture (KQ_TEST_PCH) share a second
# one, the Qt modules and Qt's test module.
function(kq_shared_pch)
  set(clang FALSE)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(clang TRUE)
  endif()
  set(libs)
  set(tests)
  set(dirs ${CMAKE_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t IN LISTS targets)
      get_target_property(type ${t} TYPE)
      get_target_property(pch ${t} PRECOMPILE_HEADERS)
      get_target_property(test_pch ${t} KQ_TEST_PCH)
      get_target_property(defs ${t} COMPILE_DEFINITIONS)
      if(test_pch)
        list(APPEND tests ${t})
      elseif(type STREQUAL "STATIC_LIBRARY" AND pch STREQUAL "<QtCore>;<QtGui>;<QtWidgets>;<QtSql>"
             AND NOT defs)
        list(APPEND libs ${t})
      endif()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
  endwhile()
  if(clang)
    if(libs)
      list(GET libs 0 from)
      kq_clang_pch(qt FROM ${from} HEADERS QtCore QtGui QtWidgets QtSql)
      foreach(t IN LISTS libs)
        kq_use_clang_pch(${t} qt)
      endforeach()
    endif()
    if(tests)
      # the fixture links what every test executable gets: the Qt modules through the
      # libraries, and Qt's test module
      kq_clang_pch(qt_test FROM kq_testdb HEADERS QtCore QtGui QtWidgets QtSql QtTest)
      foreach(t IN LISTS tests)
        kq_use_clang_pch(${t} qt_test)
      endforeach()
    endif()
    return()
  endif()
  list(POP_FRONT libs donor)
  foreach(t IN LISTS libs)
    set_property(TARGET ${t} PROPERTY PRECOMPILE_HEADERS)
    set_target_properties(${t} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM ${donor})
  endforeach()
endfunction()

# moc reads every header a source includes, Qt's and the standard library's included: two
# seconds a file, a third of a cold build. What moc generates does not depend on those headers
# (it knows Qt's macros itself), so AUTOMOC runs moc through a script that passes on only the
# include folders of the tree (source and build). A header from outside the tree is then not in
# moc's dependency file: those change only with a new Qt or compiler, which means a new build
# folder.
function(kq_moc_tree_headers_only)
  get_target_property(moc Qt6::moc IMPORTED_LOCATION)
  set(script ${CMAKE_BINARY_DIR}/kq_moc)
  file(CONFIGURE OUTPUT ${script} @ONLY CONTENT [[#!/bin/sh
# moc with the include folders of the tree only (see cmake/kq_unity.cmake)
n=$#
skip=
while [ $n -gt 0 ]; do
  a=$1; shift; n=$((n - 1))
  if [ -n "$skip" ]; then
    skip=
    case $a in @CMAKE_SOURCE_DIR@|@CMAKE_SOURCE_DIR@/*|@CMAKE_BINARY_DIR@|@CMAKE_BINARY_DIR@/*) set -- "$@" -I "$a" ;; esac
    continue
  fi
  case $a in
    -I) skip=1 ;;
    -I@CMAKE_SOURCE_DIR@|-I@CMAKE_SOURCE_DIR@/*|-I@CMAKE_BINARY_DIR@|-I@CMAKE_BINARY_DIR@/*) set -- "$@" "$a" ;;
    -I*) ;;
    *) set -- "$@" "$a" ;;
  esac
done
exec "@moc@" "$@"
]])
  file(CHMOD ${script} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
       GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(dirs ${CMAKE_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t IN LISTS targets)
      get_target_property(automoc ${t} AUTOMOC)
      if(automoc)
        set_target_properties(${t} PROPERTIES AUTOMOC_EXECUTABLE ${script})
      endif()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
  endwhile()
endfunction()
