# Tools only the tests need. A missing one never stops the game from
# configuring and building: the tests that need it are left out, and one test
# in their place fails and names the Debian package to install, so ctest (and
# scripts/test.sh) cannot pass with part of the suite silently gone.

# Records a missing tool and the Debian package that brings it.
function(qm_missing_test_tool what package)
  set_property(GLOBAL APPEND PROPERTY QM_MISSING_TEST_TOOLS "${what} (Debian package ${package})")
endfunction()

# find_program for a tool the tests run; a miss is recorded as above.
function(qm_find_test_program var program package)
  find_program(${var} ${program})
  if(NOT ${var})
    qm_missing_test_tool(${program} ${package})
  endif()
endfunction()

# At the end of the configure: a warning now and a failing test later.
function(qm_report_missing_test_tools)
  get_property(missing GLOBAL PROPERTY QM_MISSING_TEST_TOOLS)
  if(NOT missing)
    return()
  endif()
  list(JOIN missing "\n  " lines)
  set(text "Tests left out, these tools are missing:\n  ${lines}\n`bash scripts/setup.sh --test` installs them; -DBUILD_TESTING=OFF builds the game alone.")
  message(WARNING "${text}")
  add_test(NAME setup.test_tools COMMAND sh -c "printf '%s\\n' \"$1\"; exit 1" sh "${text}")
  # Under every label, so that no selection of tests passes without them.
  set_tests_properties(setup.test_tools PROPERTIES LABELS "unit;view;e2e;packaging;lint")
endfunction()
