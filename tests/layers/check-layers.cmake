# Keeps the game's folders in their layer order: every #include "folder/..."
# line of a file under src/ must name a folder its own folder may use.
#
#   cmake -DSOURCE_DIR=<repo>/src -P check-layers.cmake
#
# The build links the layers one way (util <- data <- rules <- core), but
# all of them share one include root, so only this check stops a header of a
# lower layer from reaching up.  Folders not in the table are not checked.

cmake_minimum_required(VERSION 3.25)

# folder: the folders its files may include from (its own among them).
set(allowed_util util)
set(allowed_data util data)
set(allowed_dungeon util data dungeon)
set(allowed_encounters util data encounters)
set(allowed_core util data dungeon encounters core)
set(allowed_records util records)
set(allowed_replay util data dungeon encounters core replay)
set(allowed_ui util data core replay records ui)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<repo>/src -P check-layers.cmake")
endif()

set(faults "")
foreach(folder util data dungeon encounters core records replay ui)
  file(GLOB files "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(file ${files})
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/.*$" "\\1" target "${line}")
      if(NOT target IN_LIST allowed_${folder})
        file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
        string(APPEND faults "  ${shown}: ${line}  (${folder} may include: ${allowed_${folder}})\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes against the layer order:\n${faults}")
endif()
message(STATUS "Every include follows the layer order.")
