# formc end to end: dump a description, compile the dump back to the same
# bytes, and fail with status 1 and a located message on broken input:
# files that are not regular files, JSON the parser cannot hold, sources
# that break the format's rules. Never an abort, and never a hang (each run
# has a time limit).
# Run by ctest: cmake -DFORMC=... -DSEED=... -DWORK=... -P FormcRoundTrip.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(formc expect_rc expect_message)
  execute_process(COMMAND ${FORMC} ${ARGN} WORKING_DIRECTORY ${WORK} TIMEOUT 20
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

string(REPLACE "\"TabIndex\": 13" "\"TabIndex\": \"x\"" bad "${source}")
file(WRITE ${WORK}/bad.json "${bad}")
formc(1 "bad.json: form.children\\[0\\].properties.TabIndex: expected a whole number" compile bad.json bad.desc)
if(EXISTS ${WORK}/bad.desc)
  message(FATAL_ERROR "a failed compile left bad.desc behind")
endif()

file(WRITE ${WORK}/truncated.desc "")  # an empty description is truncated at its first byte
formc(1 "truncated.desc: at offset 0x0: expected the description's first byte" dump truncated.desc)
formc(1 "usage: formc" frobnicate)

# What is not a regular file is refused by name and reason, and nothing is
# left beside a target that was refused.
file(MAKE_DIRECTORY ${WORK}/folder)
execute_process(COMMAND mkfifo ${WORK}/fifo RESULT_VARIABLE mkfifo_failed)
if(mkfifo_failed)
  message(FATAL_ERROR "mkfifo failed")
endif()
set(cases
  "cannot read folder: not a regular file \\(a folder\\)|dump|folder"
  "cannot read folder: not a regular file \\(a folder\\)|compile|folder|out.desc"
  "cannot write folder: not a regular file \\(a folder\\)|compile|sample.json|folder"
  "cannot read fifo: not a regular file \\(a FIFO\\)|dump|fifo"
  "cannot read fifo: not a regular file \\(a FIFO\\)|compile|fifo|out.desc"
  "cannot write fifo: not a regular file \\(a FIFO\\)|compile|sample.json|fifo"
  "cannot read /dev/zero: not a regular file \\(a character device\\)|dump|/dev/zero"
  "cannot read missing.json: No such file or directory|compile|missing.json|out.desc")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" args "${case}")
  list(POP_FRONT args expected)
  formc(1 "^formc: ${expected}\n$" ${args})
endforeach()
foreach(left folder.part fifo.part)
  if(EXISTS ${WORK}/${left})
    message(FATAL_ERROR "a refused write left ${left} behind")
  endif()
endforeach()

# Broken sources: each names the file, the JSON path and what was expected.
set(picture "\"pictures/frmSample.imgChest.Picture.bmp\"")
set(cases
  "\\{\"header\": 1e400}|big.json: header: expected a number within the range of a double: number overflow parsing '1e400'"
  "${picture}|\"pictures\"|picture-folder.json: form.children\\[2\\].properties.Picture: cannot read pictures/?: not a regular file \\(a folder\\)"
  "${picture}|\"\"|picture-empty.json: form.children\\[2\\].properties.Picture: expected the path of a BMP or ICO file, or null for no picture, found an empty text"
  "\"Position\": \\[1740, 360, 1395, 255\\],|\"BackColor\": \"0x80000005\",|no-position.json: form.children\\[7\\]: expected its position \\(Position\\), which every Label record carries"
  "\"TabIndex\": 12,|\"TabIndex\": 0,|same-tab-index.json: form.children\\[7\\]: expected a TabIndex of its own, found 0, which form.children\\[1\\] has too"
  "\"TabIndex\": 12,|\"TabIndex\": 20,|tab-index-gap.json: form.children\\[7\\]: expected a TabIndex from 0 to 13, as the window has 14 controls with one, found 20")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(LENGTH parts n)
  if(n EQUAL 2)  # a whole source
    list(GET parts 0 text)
    list(GET parts 1 expected)
    string(REPLACE "\\" "" text "${text}")
  else()  # the sample's source with one change
    list(GET parts 0 from)
    list(GET parts 1 to)
    list(GET parts 2 expected)
    string(REPLACE "\\" "" from "${from}")
    string(REPLACE "${from}" "${to}" text "${source}")
    if(text STREQUAL source)
      message(FATAL_ERROR "the change ${from} -> ${to} found nothing to change")
    endif()
  endif()
  string(REGEX MATCH "^[a-z-]+\\.json" file "${expected}")
  file(WRITE ${WORK}/${file} "${text}")
  formc(1 "^formc: ${expected}" compile ${file} broken.desc)
  if(EXISTS ${WORK}/broken.desc)
    message(FATAL_ERROR "a failed compile of ${file} left broken.desc behind")
  endif()
endforeach()

# What formc does not foresee, here memory running out, ends in its last
# guard: a message and status 2, not an abort. (The sanitizers reserve
# more address space than the limit leaves, so not under them.)
if(NOT SANITIZED)
  string(REPEAT "x" 20000000 caption)
  file(WRITE ${WORK}/huge.json "{\"form\": {\"name\": \"frmHuge\", \"properties\": {\"Caption\": \"${caption}\"}}}")
  execute_process(COMMAND sh -c "ulimit -v 60000 && exec \"$0\" compile huge.json huge.desc" ${FORMC}
                  WORKING_DIRECTORY ${WORK} TIMEOUT 20 RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "^formc: internal error: std::bad_alloc\n$")
    message(FATAL_ERROR "formc out of memory: status ${rc}, expected 2: ${err}")
  endif()
endif()
