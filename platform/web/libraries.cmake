# The libraries of the browser build: static wasm libraries that
# scripts/build-web-libs made from Debian's source packages, under one prefix.
# They take the names the desktop build gets from pkg-config, so the platform
# parts that both builds share link the same way.
set(VELMORA_WEB_LIBS "${PROJECT_SOURCE_DIR}/build-web/libs" CACHE PATH "Prefix of the libraries built by scripts/build-web-libs")

foreach(entry "OPENMPT:openmpt" "PNG:png16" "ZLIB:z" "KISSFFT:kissfft-float")
  string(REPLACE ":" ";" parts ${entry})
  list(GET parts 0 name)
  list(GET parts 1 file)
  set(archive "${VELMORA_WEB_LIBS}/lib/lib${file}.a")
  if(NOT EXISTS ${archive})
    message(FATAL_ERROR "${archive} is missing: run scripts/build-web-libs first")
  endif()
  add_library(PkgConfig::${name} STATIC IMPORTED GLOBAL)
  set_target_properties(PkgConfig::${name} PROPERTIES
    IMPORTED_LOCATION ${archive}
    INTERFACE_INCLUDE_DIRECTORIES "${VELMORA_WEB_LIBS}/include")
endforeach()
set_property(TARGET PkgConfig::PNG APPEND PROPERTY INTERFACE_LINK_LIBRARIES PkgConfig::ZLIB)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
