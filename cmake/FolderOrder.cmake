# Checks that no folder of game/ includes a folder above it.
#
#   cmake -DSOURCE_DIR=<repo> [-DALLOWED=<file>] -P cmake/FolderOrder.cmake
#
# The folders of game/, lowest first. A file may include its own folder and any folder before it in
# this list; an include of a later folder fails the check. A new folder must be added here, at the
# place of what it holds.
set(GAME_FOLDER_ORDER core services ui race rewards garage flow)

# ALLOWED names a file of includes that still run upwards, one "including-file included-file" pair a
# line (paths from the repository root, # starts a comment). Each one listed must still exist, so the
# list only ever shrinks.
if(NOT DEFINED SOURCE_DIR)
  message(FATAL_ERROR "FolderOrder.cmake: pass -DSOURCE_DIR=<repository root>")
endif()
if(NOT DEFINED ALLOWED)
  set(ALLOWED "${CMAKE_CURRENT_LIST_DIR}/FolderOrderAllowed.txt")
endif()

set(allowed_pairs "")
if(EXISTS "${ALLOWED}")
  file(STRINGS "${ALLOWED}" allowed_lines)
  foreach(line IN LISTS allowed_lines)
    string(REGEX REPLACE "#.*" "" line "${line}")
    string(STRIP "${line}" line)
    if(line STREQUAL "")
      continue()
    endif()
    string(REGEX REPLACE "[ \t]+" " " line "${line}")
    list(APPEND allowed_pairs "${line}")
  endforeach()
endif()

set(errors "")
set(seen_pairs "")
file(GLOB game_dirs LIST_DIRECTORIES true RELATIVE "${SOURCE_DIR}/game" "${SOURCE_DIR}/game/*")
foreach(dir IN LISTS game_dirs)
  if(NOT IS_DIRECTORY "${SOURCE_DIR}/game/${dir}")
    continue()
  endif()
  list(FIND GAME_FOLDER_ORDER "${dir}" dir_rank)
  if(dir_rank EQUAL -1)
    string(APPEND errors "  game/${dir}/ has no place in the folder order (GAME_FOLDER_ORDER in cmake/FolderOrder.cmake)\n")
    continue()
  endif()
  file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/game/${dir}/*.h"
       "${SOURCE_DIR}/game/${dir}/*.cpp")
  list(SORT files)
  foreach(file IN LISTS files)
    file(STRINGS "${SOURCE_DIR}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"game/")
    foreach(inc IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" target "${inc}")
      string(REGEX REPLACE "^game/([^/]*)/.*" "\\1" target_dir "${target}")
      list(FIND GAME_FOLDER_ORDER "${target_dir}" target_rank)
      if(target_rank LESS_EQUAL dir_rank)
        continue()
      endif()
      set(pair "${file} ${target}")
      list(FIND allowed_pairs "${pair}" allowed_at)
      if(allowed_at EQUAL -1)
        string(APPEND errors "  ${file} includes ${target}: game/${dir}/ sits below game/${target_dir}/\n")
      else()
        list(APPEND seen_pairs "${pair}")
      endif()
    endforeach()
  endforeach()
endforeach()

foreach(pair IN LISTS allowed_pairs)
  list(FIND seen_pairs "${pair}" seen_at)
  if(seen_at EQUAL -1)
    string(APPEND errors "  '${pair}' is listed in ${ALLOWED} but no longer included upwards: remove the line\n")
  endif()
endforeach()

if(NOT errors STREQUAL "")
  string(REPLACE ";" " < " order_text "${GAME_FOLDER_ORDER}")
  message(FATAL_ERROR "game/ folders include only themselves and folders beneath them (${order_text}):\n${errors}"
                      "Move the file to the folder of what it is, or let the lower file announce what happened "
                      "through an engine::Signal the higher one connects to (docs/ARCHITECTURE.md).")
endif()
