# The tree is a fixed set of parts. A folder's CMakeLists.txt names its parts
# with velmora_require_parts() before adding them, so that a part that went
# missing stops the configure with its name, rather than leaving a build that
# quietly lacks the tests or the tools that lived in it; and a new folder that
# nobody listed stops it too, rather than being left out of the build.
function(velmora_require_parts)
  file(RELATIVE_PATH here ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(here)
    string(APPEND here "/")
  endif()
  foreach(part IN LISTS ARGN)
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${part}/CMakeLists.txt)
      message(FATAL_ERROR "The part ${here}${part} is missing: ${here}${part}/CMakeLists.txt does not exist. "
                          "Restore it (git checkout -- ${here}${part}), or take it out of ${here}CMakeLists.txt.")
    endif()
  endforeach()
  file(GLOB folders LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(folder IN LISTS folders)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/CMakeLists.txt AND NOT folder IN_LIST ARGN)
      message(FATAL_ERROR "${here}${folder} has a CMakeLists.txt but is not one of the parts that "
                          "${here}CMakeLists.txt lists: add it there.")
    endif()
  endforeach()
endfunction()
