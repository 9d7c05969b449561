# WebAssembly with the system's emscripten, found from em-config on the PATH: emscripten's own toolchain file, and
# the Node.js modules its tools load while compiling and linking, which Debian keeps outside Node.js's own search
# path (in /usr/share/nodejs) and which a NODE_PATH given to CMake names otherwise.
find_program(MVX_EM_CONFIG em-config REQUIRED)
execute_process(COMMAND ${MVX_EM_CONFIG} EMSCRIPTEN_ROOT OUTPUT_VARIABLE MVX_EMSCRIPTEN_ROOT
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
find_path(MVX_NODE_MODULES acorn/package.json HINTS ENV NODE_PATH PATHS ${MVX_EMSCRIPTEN_ROOT}/node_modules
          /usr/share/nodejs NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT MVX_NODE_MODULES)
  message(FATAL_ERROR "emscripten's tools need Node.js's acorn module, which is not installed (on Debian: "
                      "apt-get install node-acorn, which the emscripten package brings), or name its folder in NODE_PATH")
endif()
set(ENV{NODE_PATH} ${MVX_NODE_MODULES})
foreach(language C CXX)
  set(CMAKE_${language}_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${MVX_NODE_MODULES})
  set(CMAKE_${language}_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${MVX_NODE_MODULES})
endforeach()
include(${MVX_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)
