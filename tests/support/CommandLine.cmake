# Runs the application with ARGS (in WORK) and checks its exit code against EXPECT and that
# what it wrote to standard error is exactly one line matching MATCH.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/quit.hfs "quit\n")
separate_arguments(args UNIX_COMMAND "${ARGS}")
# An empty argument ("") does not survive a CMake list: such a case runs through the shell.
if(ARGS MATCHES "\"\"")
  set(args sh -c "exec '${EXE}' ${ARGS}")
else()
  set(args ${EXE} ${args})
endif()
execute_process(COMMAND ${args} WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCHALL "\n" newlines "${err}")
list(LENGTH newlines lines)
if(NOT rc EQUAL EXPECT)
  message(FATAL_ERROR "honey-factory ${ARGS}: exit code ${rc}, expected ${EXPECT}\n${err}")
endif()
if(NOT lines EQUAL 1 OR NOT err MATCHES "${MATCH}")
  message(FATAL_ERROR "honey-factory ${ARGS}: expected one line matching '${MATCH}' on standard error, got:\n${err}")
endif()
