# Runs one libFuzzer target over its seed corpus and then for SECONDS more. New inputs go to WORK
# (the first corpus directory, which libFuzzer writes to); a crash's input lands next to it.
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND ${FUZZER} -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2560 -print_final_stats=1
          -artifact_prefix=${WORK}- ${WORK} ${SEEDS}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed (${status}); its input is in ${WORK}-*")
endif()
