# Runs one console script headless on a fresh data folder and checks its exit code, which
# the script names in a line "# exit N" (0 when it names none); "# args ..." adds arguments.
# A line "# --- next run ---" splits the script into runs of the application one after the
# other on the same data folder (what one run saved, the next one loads).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
file(STRINGS ${SCRIPT} lines LIMIT_COUNT 5)
set(expected 0)
set(extra)
foreach(line ${lines})
  if(line MATCHES "^# exit ([0-9]+)")
    set(expected ${CMAKE_MATCH_1})
  elseif(line MATCHES "^# args (.*)$")
    separate_arguments(extra UNIX_COMMAND "${CMAKE_MATCH_1}")
  endif()
endforeach()

file(READ ${SCRIPT} text)
# Semicolons would split the CMake list: park them while the runs are cut apart.
string(REPLACE ";" "@SEMICOLON@" text "${text}")
string(REPLACE "# --- next run ---" ";" runs "${text}")
set(index 0)
foreach(run IN LISTS runs)
  math(EXPR index "${index} + 1")
  set(part ${WORK}/run${index}.hfs)
  string(REPLACE "@SEMICOLON@" ";" run "${run}")
  file(WRITE ${part} "${run}")
  execute_process(COMMAND ${EXE} --headless --script ${part} --data-dir ${WORK}/data ${extra}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message("run ${index}:\n${out}")
  if(NOT rc EQUAL expected)
    message(FATAL_ERROR "run ${index}: exit code ${rc}, expected ${expected}\n${err}")
  endif()
endforeach()
