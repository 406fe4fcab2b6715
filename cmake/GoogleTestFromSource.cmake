# GoogleTest for the cross builds (Windows, browser), compiled with the cross toolchain from
# Debian's sources (package googletest): libgtest-dev holds Linux binaries only. It gives the same targets as
# find_package(GTest), GTest::gtest and GTest::gtest_main.
set(QUILLAN_GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH
    "GoogleTest sources, built with the project for cross builds")
if(NOT EXISTS ${QUILLAN_GOOGLETEST_SOURCE_DIR}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources in ${QUILLAN_GOOGLETEST_SOURCE_DIR}: "
                      "install the googletest package (scripts/deps windows)")
endif()

set(BUILD_GMOCK OFF)
set(INSTALL_GTEST OFF)
# The static C runtime like everything else (the option only matters to MSVC).
set(gtest_force_shared_crt OFF CACHE BOOL "Use the shared C runtime for GoogleTest")
if(EMSCRIPTEN)
  # The programs are built without -pthread: emscripten's pthread calls would only be stubs.
  set(gtest_disable_pthreads ON CACHE BOOL "Build GoogleTest without threads")
endif()
add_subdirectory(${QUILLAN_GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
