# The layers, kept by the build: app and bench -> content -> game -> engine.
#
# The engine links its libraries (SDL2, Box2D, OpenAL, libcurl, SQLite, ICU, Cairo) PRIVATE, so their include
# folders never reach game/ or content/. Their headers in /usr/include would still be found, so game and content
# also see a guard folder that shadows every header of those libraries with one that stops the build.

set(BR_LAYER_GUARD_DIR ${CMAKE_BINARY_DIR}/layer_guard)

# br_guard_headers(<library> <folder> [<prefix>]): shadow each header of <folder>, reached as <prefix><name>.
function(br_guard_headers library folder prefix)
  file(GLOB headers RELATIVE ${folder} ${folder}/*.h)
  foreach(header ${headers})
    file(CONFIGURE OUTPUT ${BR_LAYER_GUARD_DIR}/${prefix}${header}
         CONTENT "#error \"${prefix}${header}: ${library} belongs to the engine layer; use the engine's own interface\"\n"
         @ONLY)
  endforeach()
endfunction()

foreach(sdl_dir ${SDL2_INCLUDE_DIRS})
  if(sdl_dir MATCHES "/SDL2$")
    br_guard_headers(SDL2 ${sdl_dir} "")
    br_guard_headers(SDL2 ${sdl_dir} "SDL2/")
  endif()
endforeach()
foreach(entry "Box2D|box2d/box2d.h" "OpenAL|AL/al.h" "libcurl|curl/curl.h" "ICU|unicode/utypes.h" "Cairo|cairo/cairo.h")
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 library)
  list(GET entry 1 lib_header)
  string(REGEX REPLACE "[/.]" "_" var BR_GUARD_${lib_header})
  find_path(${var} ${lib_header})
  get_filename_component(sub ${lib_header} DIRECTORY)
  if(${var})
    br_guard_headers(${library} ${${var}}/${sub} "${sub}/")
    # OpenAL and Cairo publish their folder itself as an include folder too.
    if(sub STREQUAL "AL" OR sub STREQUAL "cairo")
      br_guard_headers(${library} ${${var}}/${sub} "")
    endif()
  endif()
endforeach()
find_path(BR_GUARD_sqlite3_h sqlite3.h)
if(BR_GUARD_sqlite3_h)
  file(CONFIGURE OUTPUT ${BR_LAYER_GUARD_DIR}/sqlite3.h
       CONTENT "#error \"sqlite3.h: SQLite belongs to the engine layer; use the engine's preference store\"\n")
endif()

# br_guard_layer(<target>): the target may reach the engine only through its own headers.
function(br_guard_layer target)
  target_include_directories(${target} BEFORE PRIVATE ${BR_LAYER_GUARD_DIR})
endfunction()

# check_headers: every header compiles on its own, with only what its layer may see. CI builds it with the tests.
set(BR_HEADER_CHECK_DIR ${CMAKE_BINARY_DIR}/header_check)
function(br_header_check layer folder)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${folder}/*.h)
  set(sources)
  foreach(header ${headers})
    set(source ${BR_HEADER_CHECK_DIR}/${header}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n#include \"${header}\"\n")
    list(APPEND sources ${source})
  endforeach()
  add_library(check_headers_${layer} OBJECT EXCLUDE_FROM_ALL ${sources})
  target_link_libraries(check_headers_${layer} PRIVATE ${ARGN})
  add_dependencies(check_headers check_headers_${layer})
endfunction()
add_custom_target(check_headers)
