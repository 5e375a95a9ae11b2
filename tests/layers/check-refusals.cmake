# Runs the layer check on the wrong-way tree, which breaks the order in every
# way the check must see, and fails unless the check refuses each of them
# and nothing else.
#
#   cmake -DROOT=<wrong-way tree> -DCHECK=<check-layers.cmake> -P check-refusals.cmake

cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${ROOT} -P ${CHECK}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(APPEND out "${err}")
if(status EQUAL 0)
  message(FATAL_ERROR "The layer check passed a tree that breaks the order:\n${out}")
endif()

set(expected
  "src/util/Reaching.h: #include \"core/Game.h\""
  "src/ui/pixel/Reaching.h: #include \"ui/GameWindow.h\""
  "src/records/Upward.h: #include \"ui/screen/MainForm.h\""
  "src/util/sub/Deeper.h: folder src/util/sub has no row"
  "tools/sim/Window.cpp: #include \"ui/GameWindow.h\"")
foreach(line ${expected})
  string(FIND "${out}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "The layer check did not refuse ${line}:\n${out}")
  endif()
endforeach()
string(FIND "${out}" "src/core/Fine.h" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "The layer check refused an include the order allows:\n${out}")
endif()
message(STATUS "The layer check refuses every wrong way.")
