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

# Libraries that precompile the same Qt headers share one precompiled header (the first library
# added without definitions of its own): each one costs several batches' time to build. Test executables keep their
# own, as Qt's test module gives each its own definitions.
function(kq_shared_pch)
  set(dirs ${CMAKE_SOURCE_DIR})
  set(donor "")
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t IN LISTS targets)
      get_target_property(type ${t} TYPE)
      get_target_property(pch ${t} PRECOMPILE_HEADERS)
      # The compiler takes a precompiled header only with the very same definitions: a library
      # with definitions of its own keeps its own.
      get_target_property(defs ${t} COMPILE_DEFINITIONS)
      if(NOT type STREQUAL "STATIC_LIBRARY" OR NOT pch STREQUAL "<QtCore>;<QtGui>;<QtWidgets>;<QtSql>"
         OR defs)
        continue()
      endif()
      if(NOT donor)
        set(donor ${t})
      else()
        set_property(TARGET ${t} PROPERTY PRECOMPILE_HEADERS)
        set_target_properties(${t} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM ${donor})
      endif()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
  endwhile()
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
