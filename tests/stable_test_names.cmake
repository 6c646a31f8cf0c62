# Fails when a test name carries a parameter's printed value, which changes
# with every build: run with -DCTEST=ctest -DBUILD_DIR=<build folder>.
execute_process(COMMAND ${CTEST} --test-dir ${BUILD_DIR} -N OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ctest -N failed in ${BUILD_DIR}")
endif()
string(REGEX MATCHALL "Test +#[0-9]+: [^\n]*(GetParam|TypeParam)[^\n]*" unstable "${listing}")
if(unstable)
  list(JOIN unstable "\n" shown)
  message(FATAL_ERROR "These test names carry their parameter's value; pass NO_PRETTY_VALUES to "
                      "gtest_discover_tests and name the cases:\n${shown}")
endif()
