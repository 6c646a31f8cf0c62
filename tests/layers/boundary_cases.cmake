# The include check on small trees of its own: each crossing of the layers is
# found and named, and a tree that keeps to them passes.
#   cmake -DCHECK=include_boundaries.cmake -DSCRATCH=<folder> -P boundary_cases.cmake
cmake_minimum_required(VERSION 3.25)

# name | file | the line it holds | whether the check must refuse it
set(cases
  "program_includes_a_backend|gui/widget.cpp|#include \"platform/soft/device.h\"|refused"
  "program_includes_a_control_header|gui/widget.h|#include \"platform/headless.h\"|refused"
  "program_includes_a_library|scenes/screen.cpp|#include <SDL2/SDL.h>|refused"
  "backend_includes_the_program|platform/sdl/window.cpp|#include \"app/scene_manager.h\"|refused"
  "backend_includes_a_test|platform/gl/device.cpp|#include \"tests/support/capture_run.h\"|refused"
  "window_includes_a_screen|display/window.cpp|#include \"scenes/main_scene.h\"|refused"
  "gui_includes_the_disk|gui/button.cpp|#include \"disk/playlist.h\"|refused"
  "app_header_includes_a_screen|app/scene_manager.h|#include \"scenes/kevo_scene.h\"|refused"
  "disk_includes_a_screen_other_than_the_fade|disk/player_scene.h|#include \"scenes/main_scene.h\"|refused"
  "player_builds_on_the_fade|disk/player_scene.h|#include \"scenes/fading_scene.h\"|accepted"
  "manager_makes_the_screens|app/scene_manager.cpp|#include \"scenes/kevo_scene.h\"|accepted"
  "screen_uses_the_platform_and_the_standard_library|scenes/screen.cpp|#include \"platform/bass.h\"\n#include <vector>|accepted"
  "backend_uses_libraries_and_other_backends|platform/gl/device.cpp|#include <SDL2/SDL.h>\n#include \"platform/sdl/sdl_window.h\"|accepted")

set(failures "")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 file)
  list(GET fields 2 text)
  list(GET fields 3 expected)
  string(REPLACE "\\n" "\n" text "${text}")
  set(root ${SCRATCH}/${name})
  file(REMOVE_RECURSE ${root})
  file(WRITE ${root}/${file} "${text}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} -P ${CHECK} RESULT_VARIABLE status
                  OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(expected STREQUAL "refused" AND (status EQUAL 0 OR NOT output MATCHES "${file} includes"))
    list(APPEND failures "${name}: not refused, or refused without naming ${file}:\n${output}")
  elseif(expected STREQUAL "accepted" AND NOT status EQUAL 0)
    list(APPEND failures "${name}: refused:\n${output}")
  endif()
endforeach()

if(failures)
  list(JOIN failures "\n" shown)
  message(FATAL_ERROR "${shown}")
endif()
