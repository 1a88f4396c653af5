# Builds the fuzz targets in a clang tree of their own and runs them (see CMakeLists.txt).
string(REPLACE "," ";" FUZZERS "${FUZZERS}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BINARY_DIR} -G Ninja -DCMAKE_BUILD_TYPE=Debug
          -DCMAKE_C_COMPILER=${CLANG} -DCMAKE_CXX_COMPILER=${CLANGXX} -DQUEMBRY_SANITIZE=ON
          -DQUEMBRY_BENCH=OFF -DQUEMBRY_FUZZ_SECONDS=${SECONDS}
  OUTPUT_QUIET RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "configuring the clang tree failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY_DIR} -j 2 --target ${FUZZERS} RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "building the fuzz targets with clang failed")
endif()
execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${BINARY_DIR} -L fuzz --output-on-failure RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "a fuzz target failed")
endif()
