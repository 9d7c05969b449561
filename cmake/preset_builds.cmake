# The builds whose output another build's tests compare with or take in, each made by its own preset into
# build/<preset>: the native build's playground, which the Windows build and the engine must match; the Windows
# build's .mvx files, which the host of the platform's own ABI loads; the wasm build's live page, which --replay
# fills in and the release holds. The presets set where they are; a test that needs one checks first that it is
# there (require_build) and names the workflow that makes it.
set(MVX_NATIVE_BUILD ${PROJECT_SOURCE_DIR}/build/native CACHE PATH "The native build (preset native)")
set(MVX_WINDOWS_BUILD ${PROJECT_SOURCE_DIR}/build/windows CACHE PATH "The Windows build (preset windows)")
set(MVX_WASM_BUILD ${PROJECT_SOURCE_DIR}/build/wasm CACHE PATH "The WebAssembly build (preset wasm)")

# Where each build leaves what the others take.
set(MVX_NATIVE_PLAYGROUND ${MVX_NATIVE_BUILD}/playground/playground)
set(MVX_WINDOWS_PLUGIN_DIR ${MVX_WINDOWS_BUILD}/plugins)
set(MVX_LIVE_PAGE_DIR ${MVX_WASM_BUILD}/playground/page)

# require_build(FIXTURE FILE PRESET): a test named FIXTURE that the tests needing FILE require
# (FIXTURES_REQUIRED FIXTURE); it fails, naming the workflow that makes FILE, when FILE is not there.
function(require_build fixture file preset)
  add_test(NAME ${fixture}
           COMMAND ${CMAKE_COMMAND} -DFILE=${file} -DPRESET=${preset} -P ${PROJECT_SOURCE_DIR}/cmake/require_file.cmake)
  set_tests_properties(${fixture} PROPERTIES FIXTURES_SETUP ${fixture})
endfunction()
