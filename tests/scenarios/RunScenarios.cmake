# Plays *.vxs scripts through the real program and compares what each printed with the *.out
# file beside it, printing a diff for each scenario that differs. With -DSCENARIO=NAME only
# NAME.vxs is played (each ctest case plays one); without it, every script of the folder.
# Each scenario runs in its own folder WORK/NAME, so cases may run side by side. A script
# NAME.next beside it is played by a second start on the same data folder after the first
# one has ended, its output following the first one's.
if(DEFINED SCENARIO)
  set(scripts ${SCENARIOS}/${SCENARIO}.vxs)
  if(NOT EXISTS ${scripts})
    message(FATAL_ERROR "no scenario ${SCENARIO}.vxs in ${SCENARIOS}")
  endif()
else()
  file(GLOB scripts ${SCENARIOS}/*.vxs)
  list(SORT scripts)
endif()
set(failed "")
set(count 0)
foreach(script ${scripts})
  get_filename_component(name ${script} NAME_WE)
  set(dir ${WORK}/${name})
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir})
  # A folder NAME.data beside the script holds files the data folder starts with.
  if(IS_DIRECTORY ${SCENARIOS}/${name}.data)
    file(COPY ${SCENARIOS}/${name}.data/ DESTINATION ${dir})
  endif()
  execute_process(COMMAND ${VELTOX} --script ${script} --data-dir ${dir}
    OUTPUT_FILE ${dir}/actual.out ERROR_FILE ${dir}/stderr.txt
    RESULT_VARIABLE rc TIMEOUT 60)
  if(EXISTS ${SCENARIOS}/${name}.next AND rc MATCHES "^[02]$")
    execute_process(COMMAND ${VELTOX} --script ${SCENARIOS}/${name}.next --data-dir ${dir}
      OUTPUT_FILE ${dir}/next.out ERROR_FILE ${dir}/next-stderr.txt
      RESULT_VARIABLE rc TIMEOUT 60)
    file(READ ${dir}/next.out next)
    file(APPEND ${dir}/actual.out "${next}")
    file(READ ${dir}/next-stderr.txt next)
    file(APPEND ${dir}/stderr.txt "${next}")
  endif()
  math(EXPR count "${count} + 1")
  set(expected ${SCENARIOS}/${name}.out)
  if(NOT EXISTS ${expected})
    message("FAIL ${name}: no ${name}.out beside the script")
    list(APPEND failed ${name})
    continue()
  endif()
  execute_process(COMMAND diff -u ${expected} ${dir}/actual.out
    OUTPUT_VARIABLE diff RESULT_VARIABLE differs)
  if(differs OR NOT rc MATCHES "^[02]$")
    file(READ ${dir}/stderr.txt err)
    message("FAIL ${name} (exit ${rc})\n${diff}${err}")
    list(APPEND failed ${name})
  else()
    message("ok   ${name}")
  endif()
endforeach()
list(LENGTH failed nfailed)
math(EXPR npassed "${count} - ${nfailed}")
message("scenarios: ${npassed} passed, ${nfailed} failed")
if(nfailed GREATER 0)
  message(FATAL_ERROR "failed scenarios: ${failed}")
endif()
