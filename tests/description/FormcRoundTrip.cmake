# formc end to end: dump a description, compile the dump back to the same
# bytes, and fail with status 1 and a located message on broken input.
# Run by ctest: cmake -DFORMC=... -DSEED=... -DWORK=... -P FormcRoundTrip.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(formc expect_rc expect_message)
  execute_process(COMMAND ${FORMC} ${ARGN} WORKING_DIRECTORY ${WORK}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL expect_rc)
    message(FATAL_ERROR "formc ${ARGN}: status ${rc}, expected ${expect_rc}: ${err}")
  endif()
  if(expect_message AND NOT err MATCHES "${expect_message}")
    message(FATAL_ERROR "formc ${ARGN}: expected a message matching '${expect_message}', got: ${err}")
  endif()
  set(formc_out "${out}" PARENT_SCOPE)
endfunction()

formc(0 "" dump ${SEED} pictures)
set(source "${formc_out}")
file(WRITE ${WORK}/sample.json "${source}")
formc(0 "" compile sample.json out.desc)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SEED} ${WORK}/out.desc RESULT_VARIABLE differ)
if(differ)
  message(FATAL_ERROR "compiling the dump of ${SEED} gives other bytes")
endif()

string(REPLACE "\"TabIndex\": 14" "\"TabIndex\": \"x\"" bad "${source}")
file(WRITE ${WORK}/bad.json "${bad}")
formc(1 "bad.json: form.children\\[0\\].properties.TabIndex: expected a whole number" compile bad.json bad.desc)
if(EXISTS ${WORK}/bad.desc)
  message(FATAL_ERROR "a failed compile left bad.desc behind")
endif()

file(WRITE ${WORK}/truncated.desc "")  # an empty description is truncated at its first byte
formc(1 "truncated.desc: at offset 0x0: expected the description's first byte" dump truncated.desc)
formc(1 "usage: formc" frobnicate)
