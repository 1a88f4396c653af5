# Each module is a folder of sources built into one static library; a module's tests are a
# folder under tests/ built into one test program. Sources are globbed so that adding a file
# needs no edit here.

function(quembry_module name dir)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
  if(srcs)
    add_library(${name} STATIC ${srcs})
  else()
    add_library(${name} INTERFACE)
  endif()
  get_target_property(type ${name} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  else()
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${M_DEPS})
  endif()
endfunction()

function(quembry_tests name dir)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    QUEMBRY_RESOURCES_DIR="${QUEMBRY_RESOURCES_DIR}"
    QUEMBRY_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures"
    QUEMBRY_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

function(quembry_bench name dir)
  cmake_parse_arguments(B "" "" "DEPS" ${ARGN})
  if(NOT QUEMBRY_BENCH)
    return()
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${B_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE
    QUEMBRY_RESOURCES_DIR="${QUEMBRY_RESOURCES_DIR}"
    QUEMBRY_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures")
endfunction()
