# cmake -DFILE=... -DPRESET=... -P require_file.cmake: fails, saying how to make it, unless FILE exists.
if(NOT EXISTS "${FILE}")
  message(FATAL_ERROR "${FILE} is missing: this test takes it from the ${PRESET} build; make that first with "
                      "cmake --workflow --preset ${PRESET}")
endif()
