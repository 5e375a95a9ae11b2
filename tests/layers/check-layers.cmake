# Keeps the game's folders in their layer order: every #include "folder/..."
# line of a file under src/ or tools/, sub-folders included, must name a
# folder its own folder may use.
#
#   cmake -DROOT=<repo> -P check-layers.cmake
#
# The build links the layers one way (util <- data <- rules <- core, records
# beside, the window on top), but all of them share one include root, so
# only this check stops a header of a lower layer from reaching up.  A folder
# without a row below is refused: a new folder says where it stands before
# its first file builds.  An include without a folder names a file beside
# the one that includes it and is always allowed.

cmake_minimum_required(VERSION 3.25)

# Folder (from the repository root): the folders its files may include from.
# Include paths are written from src/, so "ui/pixel" is src/ui/pixel.
set(allowed_src/util util)
set(allowed_src/data util data)
set(allowed_src/dungeon util data dungeon)
set(allowed_src/encounters util data encounters)
set(allowed_src/core util data dungeon encounters core)
set(allowed_src/records util data records)
set(allowed_src/replay util data dungeon encounters core replay)
# The window's rooms, lowest first: the game-look kit and the desktop glue
# know no game (the settings file is desktop glue: it lives in the folders
# the store also names); the small windows know the score store and its
# replays; the main screen draws the game state; ui/ itself wires them to
# the game and store.
set(allowed_src/ui/desktop util records ui/desktop)
set(allowed_src/ui/pixel ui/pixel ui/desktop)
set(allowed_src/ui/sound util core ui/sound)
set(allowed_src/ui/windows util records replay ui/pixel ui/desktop ui/windows)
# Game controllers know no game: they report buttons and stick.
set(allowed_src/ui/gamepad ui/gamepad)
set(allowed_src/ui/screen util data core ui/pixel ui/desktop ui/windows ui/screen)
# The run card draws a replayed game with the main screen's icons.
set(allowed_src/ui/card util data core replay ui/pixel ui/desktop ui/screen ui/card)
# The command line is answered with Qt Core alone, before any window library
# is loaded: it knows the store and replays, and the desktop glue's plain
# text helpers.
set(allowed_src/ui/cli util data core replay records ui/desktop ui/cli)
set(allowed_src/ui util data core replay records ui ui/pixel ui/desktop ui/sound ui/windows ui/screen ui/gamepad ui/card ui/cli)
set(allowed_src/app util records app ui ui/pixel ui/desktop ui/gamepad ui/cli)
# The tools: the simulator plays the real rules; the asset generators stand
# alone.
set(allowed_tools "")
set(allowed_tools/sim util data dungeon encounters core replay records)
set(allowed_tools/art "")
set(allowed_tools/art/icons "")
set(allowed_tools/sound "")
set(allowed_tools/pictures "")
# The glyph baker renders with the game-look kit's own glyph cache.
set(allowed_tools/fonts ui/pixel)

if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<repo> -P check-layers.cmake")
endif()

set(faults "")
foreach(top src tools)
  if(NOT IS_DIRECTORY "${ROOT}/${top}")
    continue()
  endif()
  file(GLOB_RECURSE files LIST_DIRECTORIES false
    "${ROOT}/${top}/*.h" "${ROOT}/${top}/*.hpp" "${ROOT}/${top}/*.cpp" "${ROOT}/${top}/*.cc")
  list(SORT files)
  foreach(file ${files})
    file(RELATIVE_PATH shown "${ROOT}" "${file}")
    get_filename_component(folder "${shown}" DIRECTORY)
    if(NOT DEFINED allowed_${folder})
      string(APPEND faults "  ${shown}: folder ${folder} has no row in the layer table\n")
      continue()
    endif()
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]*/")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)/[^\"/]*\".*$" "\\1" target "${line}")
      if(NOT target IN_LIST allowed_${folder})
        string(APPEND faults "  ${shown}: ${line}  (${folder} may include: ${allowed_${folder}})\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes against the layer order:\n${faults}")
endif()
message(STATUS "Every include follows the layer order.")
