# The modules and their dependencies; the direction is app -> system -> framework -> engine.

# engine: the platform layer
quembry_module(engine_core   engine/core)
quembry_module(engine_async  engine/async  DEPS engine_core)
quembry_module(engine_json   engine/json   DEPS nlohmann_json::nlohmann_json)
quembry_module(engine_io     engine/io     DEPS engine_core nlohmann_json::nlohmann_json)
target_compile_definitions(engine_io PRIVATE QUEMBRY_DEFAULT_RESOURCES_DIR="${QUEMBRY_RESOURCES_DIR}"
  QUEMBRY_VERSION="${PROJECT_VERSION}")
quembry_module(engine_net    engine/net    DEPS engine_core engine_async CURL::libcurl quembry_opencv)
quembry_module(engine_tween  engine/tween  DEPS engine_core engine_ui)
quembry_module(engine_ui     engine/ui     DEPS engine_core engine_io engine_json)
quembry_module(engine_device engine/device DEPS engine_core ZXing::ZXing quembry_opencv Threads::Threads)
quembry_module(engine_render engine/render DEPS engine_ui SDL2::SDL2 SDL2_ttf::SDL2_ttf quembry_opencv)

# A folder of its own module is taken out of the module of the folder around it.
function(quembry_exclude target dir)
  get_target_property(srcs ${target} SOURCES)
  list(FILTER srcs EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${dir}/")
  set_property(TARGET ${target} PROPERTY SOURCES ${srcs})
endfunction()

# the system
quembry_module(q_framework framework DEPS engine_core engine_async engine_io engine_ui engine_tween PkgConfig::NETTLE)
quembry_module(q_config    config    DEPS q_framework)
quembry_module(q_services  services  DEPS q_config engine_net engine_json engine_device)
quembry_module(q_forms     forms     DEPS q_services engine_device quembry_opencv)
quembry_module(q_omr       omr       DEPS q_forms engine_device quembry_opencv)
quembry_module(q_home      home      DEPS q_services q_forms)
# Tarsel forms are read through the camera base of omr/, so their folder is a module of its own above q_omr.
quembry_module(q_tarsel    forms/tarsel DEPS q_omr)
quembry_exclude(q_forms forms/tarsel)

# tests, one program per source folder
quembry_tests(test_engine_core   tests/engine/core   DEPS engine_core engine_async)
quembry_tests(test_engine_io     tests/engine/io     DEPS engine_io)
quembry_tests(test_engine_json   tests/engine/json   DEPS engine_json)
quembry_tests(test_engine_net    tests/engine/net    DEPS engine_net PkgConfig::HTTPLIB)
quembry_tests(test_engine_tween  tests/engine/tween  DEPS engine_tween)
quembry_tests(test_engine_ui     tests/engine/ui     DEPS engine_ui)
quembry_tests(test_engine_device tests/engine/device DEPS engine_device)
quembry_tests(test_engine_render tests/engine/render DEPS engine_render)
quembry_tests(test_framework     tests/framework     DEPS q_framework q_config)
quembry_tests(test_config        tests/config        DEPS q_config)
quembry_tests(test_services      tests/services      DEPS q_services quembry_demo_service_lib PkgConfig::HTTPLIB)
quembry_tests(test_forms         tests/forms         DEPS q_forms)
quembry_exclude(test_forms tests/forms/tarsel)
quembry_tests(test_tarsel        tests/forms/tarsel  DEPS q_tarsel)
quembry_tests(test_omr           tests/omr           DEPS q_omr)
quembry_tests(test_resources     tests/resources     DEPS q_framework q_config q_home)
quembry_tests(test_home          tests/home          DEPS q_home quembry_demo_service_lib PkgConfig::HTTPLIB)
quembry_tests(test_app           tests/app           DEPS quembry_app)
quembry_tests(test_tools         tests/tools         DEPS quembry_demo_service_lib q_services q_omr engine_net PkgConfig::HTTPLIB)
add_subdirectory(tests/fuzz)

# tools and the application
file(GLOB _tool_dirs LIST_DIRECTORIES true "${CMAKE_SOURCE_DIR}/tools/*")
foreach(_d ${_tool_dirs})
  if(EXISTS "${_d}/CMakeLists.txt")
    add_subdirectory(${_d})
  endif()
endforeach()
if(EXISTS "${CMAKE_SOURCE_DIR}/app/CMakeLists.txt")
  add_subdirectory(app)
endif()
if(EXISTS "${CMAKE_SOURCE_DIR}/bench/CMakeLists.txt")
  add_subdirectory(bench)
endif()

# The application end to end against the demo institution (a shell script driving two headless runs).
if(TARGET quembry AND TARGET quembry-demo-service)
  add_test(NAME e2e_login_main_menu
           COMMAND "${CMAKE_SOURCE_DIR}/tests/e2e/login-main-menu.sh" $<TARGET_FILE:quembry>
                   $<TARGET_FILE:quembry-demo-service> "${CMAKE_SOURCE_DIR}/tools/demo-service/data"
                   "${CMAKE_BINARY_DIR}/e2e-login-main-menu")
  set_tests_properties(e2e_login_main_menu PROPERTIES TIMEOUT 300)
endif()
