# GoogleTest, built from its sources by each build with its own compiler and flags (32-bit Linux with the
# sanitizers, MinGW, emscripten), which no packaged library gives. Debian's googletest package installs the
# sources; MVX_GOOGLETEST_SOURCE names another copy.
find_path(MVX_GOOGLETEST_SOURCE googletest/include/gtest/gtest.h PATHS /usr/src/googletest NO_CMAKE_FIND_ROOT_PATH
          DOC "GoogleTest's sources")
if(NOT MVX_GOOGLETEST_SOURCE)
  message(FATAL_ERROR "The tests need GoogleTest's sources (on Debian: apt-get install googletest, which "
                      "tools/install-prerequisites.sh does), or name them with -DMVX_GOOGLETEST_SOURCE=...")
endif()
add_subdirectory(${MVX_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
