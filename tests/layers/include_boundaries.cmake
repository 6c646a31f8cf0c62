# Checks every #include of the tree under ROOT against the layers that
# ARCHITECTURE.md draws, and lists each one that crosses them:
#   cmake -DROOT=<repository root> -P include_boundaries.cmake
#
# The program (app, display, gui, disk, scenes) reaches the outside world only
# through the platform headers it is written against, and includes no backend,
# no control header and no library but the standard one. A backend (anything
# under platform/) includes no file of the program, the tools or the tests.
# Inside the program, each folder includes only the folders below it.
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<repository root> -P include_boundaries.cmake")
endif()

set(program_folders app display gui disk scenes)
set(program_platform_headers win32.h d3d9.h d3dx9.h bass.h audio_warm_up.h disk_folder.h)

# Who may include whom inside the program. The app folder is two layers: its
# headers (the scene interface, the scene manager, the clock and the input
# state) are the base every screen stands on, and its sources (the entry point
# and the manager, which makes the screens) stand on everything.
set(may_include_app_headers app)
set(may_include_app_sources app display gui disk scenes)
set(may_include_display app display)
set(may_include_gui app display gui)
set(may_include_disk app display gui disk scenes/fading_scene.h)
set(may_include_scenes app display gui disk scenes)

# The rule a file of the program is held to: the name of one list above.
function(program_rule file out)
  string(REGEX MATCH "^[^/]+" folder "${file}")
  if(folder STREQUAL "app")
    if(file MATCHES "\\.h$")
      set(${out} may_include_app_headers PARENT_SCOPE)
    else()
      set(${out} may_include_app_sources PARENT_SCOPE)
    endif()
  else()
    set(${out} may_include_${folder} PARENT_SCOPE)
  endif()
endfunction()

# Whether the included path is one the rule's list allows: a folder, or one file.
function(allowed_by rule included out)
  foreach(entry IN LISTS ${rule})
    if(included STREQUAL entry OR included MATCHES "^${entry}/[^/]+$")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# Why a program file may not include this path; empty when it may.
function(program_violation file included angled out)
  set(${out} "" PARENT_SCOPE)
  if(angled)
    # The standard library's headers have short plain names; everything else
    # (SDL, OpenGL, libopenmpt, POSIX) belongs to a backend.
    if(NOT included MATCHES "^[a-z_]+$")
      set(${out} "a library header: only platform/ reaches the outside world" PARENT_SCOPE)
    endif()
    return()
  endif()
  if(included MATCHES "^platform/")
    string(REGEX REPLACE "^platform/" "" header "${included}")
    if(NOT header IN_LIST program_platform_headers)
      set(${out} "a backend or a control header: the program sees only ${program_platform_headers}" PARENT_SCOPE)
    endif()
    return()
  endif()
  program_rule("${file}" rule)
  allowed_by(${rule} "${included}" allowed)
  if(NOT allowed)
    string(REPLACE ";" ", " shown "${${rule}}")
    set(${out} "across the layers: this file may include ${shown}" PARENT_SCOPE)
  endif()
endfunction()

# Why a backend file may not include this path; empty when it may.
function(backend_violation included angled out)
  set(${out} "" PARENT_SCOPE)
  if(angled)
    return()
  endif()
  string(REGEX MATCH "^[^/]+" folder "${included}")
  if(folder IN_LIST program_folders OR folder STREQUAL "tools" OR folder STREQUAL "tests")
    set(${out} "the program, a tool or a test: a backend includes only platform/" PARENT_SCOPE)
  endif()
endfunction()

set(violations "")
file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/app/* ${ROOT}/display/* ${ROOT}/gui/* ${ROOT}/disk/*
     ${ROOT}/scenes/* ${ROOT}/platform/*)
list(FILTER files INCLUDE REGEX "\\.(h|hpp|c|cpp)$")
foreach(file IN LISTS files)
  file(STRINGS ${ROOT}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "[<\"]([^>\"]+)[>\"]" ignored "${line}")
    set(included "${CMAKE_MATCH_1}")
    set(angled FALSE)
    if(line MATCHES "<")
      set(angled TRUE)
    endif()
    if(file MATCHES "^platform/")
      backend_violation("${included}" ${angled} why)
    else()
      program_violation("${file}" "${included}" ${angled} why)
    endif()
    if(why)
      list(APPEND violations "  ${file} includes ${included}: ${why}")
    endif()
  endforeach()
endforeach()

if(violations)
  list(JOIN violations "\n" shown)
  message(FATAL_ERROR "Includes across the layers of ARCHITECTURE.md:\n${shown}")
endif()
list(LENGTH files count)
message(STATUS "${count} files keep to the layers")
