# The tests' own temporary folder (TMPDIR of every test CTest runs): MODE prepare makes it
# empty before a run, MODE check fails when the run left anything in it and names what.
if(MODE STREQUAL "prepare")
  file(REMOVE_RECURSE "${DIR}")
  file(MAKE_DIRECTORY "${DIR}")
elseif(MODE STREQUAL "check")
  file(GLOB left LIST_DIRECTORIES true RELATIVE "${DIR}" "${DIR}/*" "${DIR}/.*")
  if(left)
    list(JOIN left "\n  " names)
    message(FATAL_ERROR "The tests left behind in ${DIR}:\n  ${names}")
  endif()
else()
  message(FATAL_ERROR "MODE must be prepare or check")
endif()
