# Configures small trees that use velmora_require_parts: a tree with every
# part configures, and one with a part missing or a folder nobody listed stops
# with a message that names it.
#   cmake -DPARTS=cmake/VelmoraParts.cmake -DSCRATCH=<folder> -P parts_cases.cmake
cmake_minimum_required(VERSION 3.25)

# name | the folders that have a CMakeLists.txt | the message the configure must stop with, or "configures"
set(cases
  "every_part_present|platform,platform/gl,platform/soft,tests|configures"
  "part_missing|platform,platform/gl,platform/soft|The part tests is missing"
  "nested_part_missing|platform,platform/gl,tests|The part platform/soft is missing"
  "folder_not_listed|platform,platform/gl,platform/soft,tests,tools|tools has a CMakeLists.txt but is not one of the parts")

set(failures "")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 folders)
  list(GET fields 2 expected)
  string(REPLACE "," ";" folders "${folders}")
  set(root ${SCRATCH}/${name})
  file(REMOVE_RECURSE ${root})
  file(WRITE ${root}/CMakeLists.txt
       "cmake_minimum_required(VERSION 3.25)\nproject(Parts NONE)\ninclude(${PARTS})\n"
       "velmora_require_parts(platform tests)\nadd_subdirectory(platform)\nadd_subdirectory(tests)\n")
  foreach(folder IN LISTS folders)
    if(folder STREQUAL "platform")
      file(WRITE ${root}/platform/CMakeLists.txt "velmora_require_parts(gl soft)\n")
    else()
      file(WRITE ${root}/${folder}/CMakeLists.txt "")
    endif()
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${root} -B ${root}/build RESULT_VARIABLE status
                  OUTPUT_VARIABLE output ERROR_VARIABLE output)
  string(REGEX REPLACE "[ \n]+" " " output "${output}")
  if(expected STREQUAL "configures")
    if(NOT status EQUAL 0)
      list(APPEND failures "${name}: did not configure:\n${output}")
    endif()
  elseif(status EQUAL 0 OR NOT output MATCHES "${expected}")
    list(APPEND failures "${name}: expected to stop with \"${expected}\":\n${output}")
  endif()
endforeach()

if(failures)
  list(JOIN failures "\n" shown)
  message(FATAL_ERROR "${shown}")
endif()
