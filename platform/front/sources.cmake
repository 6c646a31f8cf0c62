# The device front, compiled into each device backend: the front calls its
# backend and the backend derives from the front's interfaces, so the two
# make one library; a binary links exactly one of them.
set(vm_gfx_front_sources
  ${CMAKE_CURRENT_LIST_DIR}/client_area.cpp
  ${CMAKE_CURRENT_LIST_DIR}/contract.cpp
  ${CMAKE_CURRENT_LIST_DIR}/control.cpp
  ${CMAKE_CURRENT_LIST_DIR}/control_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/device.cpp
  ${CMAKE_CURRENT_LIST_DIR}/direct3d.cpp
  ${CMAKE_CURRENT_LIST_DIR}/resources.cpp)
