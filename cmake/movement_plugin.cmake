# add_movement_plugin(NAME [ICON picture.txt] SOURCES...): one plug-in library, carrying its own copy of the frame.
# The calling folder holds description.h, run_movement.h, strings.inc and, unless ICON names another, icon.txt.
# In the WebAssembly build the plug-in is an object library, linked into the module with the others.

find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(MVX_FRAME_DIR ${PROJECT_SOURCE_DIR}/frame)
# The frame's parts that name the movement's own types, compiled in each plug-in's namespace, and those that do not.
set(MVX_FRAME_PLUGIN_SOURCES
  ${MVX_FRAME_DIR}/definition.cpp
  ${MVX_FRAME_DIR}/exports.cpp
  ${MVX_FRAME_DIR}/run_common.cpp)
set(MVX_FRAME_COMMON_SOURCES
  ${MVX_FRAME_DIR}/base_classes.cpp
  ${MVX_FRAME_DIR}/property_values.cpp)

if(EMSCRIPTEN)
  # All plug-ins go into one module, which needs the frame's common parts once (the simulated host brings the
  # property values); each plug-in's objects add themselves to the simulated host's table of linked plug-ins.
  add_library(mvx_frame_common OBJECT ${MVX_FRAME_DIR}/base_classes.cpp)
  target_include_directories(mvx_frame_common PRIVATE ${MVX_FRAME_DIR})
  # With type information, which the plug-ins do without but the movement tests' mocks of the base classes need.
  target_compile_options(mvx_frame_common PRIVATE -fno-exceptions)
endif()

# The project's version for the version block of every plug-in.
if(PROJECT_VERSION_TWEAK STREQUAL "")
  set(MVX_VERSION_TWEAK 0)
else()
  set(MVX_VERSION_TWEAK ${PROJECT_VERSION_TWEAK})
endif()
configure_file(${MVX_FRAME_DIR}/plugin_version.h.in ${PROJECT_BINARY_DIR}/generated/plugin_version.h)

function(add_movement_plugin name)
  cmake_parse_arguments(PARSE_ARGV 1 plugin "" ICON "")
  if(NOT plugin_ICON)
    set(plugin_ICON ${CMAKE_CURRENT_SOURCE_DIR}/icon.txt)
  endif()
  foreach(part description.h run_movement.h strings.inc)
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${part})
      message(FATAL_ERROR "Movement ${name} lacks ${part} in ${CMAKE_CURRENT_SOURCE_DIR}")
    endif()
  endforeach()
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/generated)
  # The names the version block gives, and the namespace that keeps the plug-in apart from the others when all are
  # linked into one module.
  string(TOLOWER ${name} namespace)
  file(CONFIGURE OUTPUT ${generated}/plugin_name.h
       CONTENT "#define PLUGIN_NAME \"${name}\"\n#define PLUGIN_FILE_NAME \"${name}.mvx\"\n#define PLUGIN_NAMESPACE ${namespace}\n")
  add_custom_command(
    OUTPUT ${generated}/icon.ico ${generated}/icon.inc
    COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/icon-from-text.py
            ${plugin_ICON} ${generated}/icon.ico ${generated}/icon.inc
    DEPENDS ${plugin_ICON} ${PROJECT_SOURCE_DIR}/tools/icon-from-text.py
    COMMENT "Drawing the ${name} icon")

  if(EMSCRIPTEN)
    add_library(${name} OBJECT ${MVX_FRAME_PLUGIN_SOURCES} ${plugin_UNPARSED_ARGUMENTS})
  else()
    add_library(${name} SHARED ${MVX_FRAME_PLUGIN_SOURCES} ${MVX_FRAME_COMMON_SOURCES} ${plugin_UNPARSED_ARGUMENTS})
  endif()
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${MVX_FRAME_DIR} ${generated}
                                             ${PROJECT_BINARY_DIR}/generated)
  target_compile_options(${name} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions -fno-rtti>)
  set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${MVX_PLUGIN_DIR}
                                           RUNTIME_OUTPUT_DIRECTORY ${MVX_PLUGIN_DIR})
  if(WIN32)
    target_sources(${name} PRIVATE ${MVX_FRAME_DIR}/module_windows.cpp ${MVX_FRAME_DIR}/allocation_windows.cpp
                                   ${MVX_FRAME_DIR}/exports.def
                                   ${MVX_FRAME_DIR}/plugin.rc ${generated}/icon.ico)
    set_source_files_properties(${MVX_FRAME_DIR}/plugin.rc PROPERTIES
      OBJECT_DEPENDS "${generated}/icon.ico;${MVX_FRAME_DIR}/manifest.xml;${CMAKE_CURRENT_SOURCE_DIR}/strings.inc;${PROJECT_BINARY_DIR}/generated/plugin_version.h")
    set_target_properties(${name} PROPERTIES SUFFIX .mvx)
    target_link_options(${name} PRIVATE -static -static-libgcc -static-libstdc++ -s)
  elseif(EMSCRIPTEN)
    target_sources(${name} PRIVATE ${MVX_FRAME_DIR}/module_native.cpp ${generated}/icon.inc
                                   ${PROJECT_SOURCE_DIR}/simulated_host/linked_plugin_entry.cpp)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/simulated_host)
  else()
    target_sources(${name} PRIVATE ${MVX_FRAME_DIR}/module_native.cpp ${generated}/icon.inc)
    set_target_properties(${name} PROPERTIES SUFFIX .so CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    target_link_libraries(${name} PRIVATE ${CMAKE_DL_LIBS})
  endif()
  if(WIN32)
    install(TARGETS ${name} RUNTIME DESTINATION .)
  endif()
  set_property(GLOBAL APPEND PROPERTY MVX_PLUGINS ${name})
endfunction()
