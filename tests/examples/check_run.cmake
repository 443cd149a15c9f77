# Runs COMMAND, and expects the exit status EXIT and output that matches the pattern OUTPUT.
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE exit OUTPUT_VARIABLE text ERROR_VARIABLE text)
if(NOT exit STREQUAL EXIT OR NOT text MATCHES "${OUTPUT}")
  message(FATAL_ERROR "Exit status ${exit} after:\n${text}")
endif()
