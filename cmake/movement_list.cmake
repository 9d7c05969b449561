# What every build takes from the list of movements (cmake/movements.cmake). A movement's own things sit in its
# folder under fixed names, and a build that lacks one stops at configuring, naming the part and where it goes.
#   check_movement_parts(NAME...): the parts of each movement, and the message for the first one missing;
#   write_movement_list(NAME...): movement_list.h, the list for C++: MVX_MOVEMENTS(X) expands to X(Name) for each
#     movement, kMovementNames holds the names;
#   add_movements(NAME...): the checks, each movement's folder, movement_list.h, and movement_string_tables.inc,
#     each movement's string table.

set(MVX_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)

function(check_movement_part movement part path)
  if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${path})
    message(FATAL_ERROR "Movement ${movement} lacks ${part}: ${path}")
  endif()
endfunction()

function(check_movement_parts)
  foreach(movement ${ARGN})
    string(TOLOWER ${movement} folder)
    check_movement_part(${movement} "its folder" ${folder}/CMakeLists.txt)
    check_movement_part(${movement} "its description" ${folder}/description.h)
    check_movement_part(${movement} "its page for game makers (what it does, its parameters and level keys)"
                        ${folder}/README.md)
    check_movement_part(${movement} "its expectations for the generic tests" ${folder}/tests/expected.cpp)
    check_movement_part(${movement} "its expectations for the host of the platform's own ABI"
                        ${folder}/tests/abi_host_expected.cpp)
    check_movement_part(${movement} "its fuzz invariants" ${folder}/fuzz/invariants.cpp)
    foreach(harness stored_block property runtime)
      file(GLOB seeds ${PROJECT_SOURCE_DIR}/${folder}/fuzz/corpus/${harness}/*)
      if(NOT seeds)
        message(FATAL_ERROR "Movement ${movement} lacks its fuzz seeds: ${folder}/fuzz/corpus/${harness}/ is empty")
      endif()
    endforeach()
    check_movement_part(${movement} "its benchmark situations" ${folder}/benchmark/situations.cpp)
    check_movement_part(${movement} "its objects for the live page's benchmark" ${folder}/benchmark/page_object.json)
  endforeach()
endfunction()

function(write_movement_list)
  set(expansion)
  set(names)
  foreach(movement ${ARGN})
    string(APPEND expansion " X(${movement})")
    string(APPEND names " \"${movement}\",")
  endforeach()
  file(CONFIGURE OUTPUT ${MVX_GENERATED_DIR}/movement_list.h CONTENT [=[
#pragma once
// Written by the build from MVX_MOVEMENTS in cmake/movements.cmake.
#define MVX_MOVEMENTS(X)@expansion@
constexpr const char* kMovementNames[] = {@names@};
]=] @ONLY)
endfunction()

function(add_movements)
  check_movement_parts(${ARGN})
  set(string_tables)
  set(string_table_rows)
  set(description_includes)
  set(descriptions)
  foreach(movement ${ARGN})
    string(TOLOWER ${movement} folder)
    add_subdirectory(${folder})
    if(NOT TARGET ${movement})
      message(FATAL_ERROR "Movement ${movement} lacks its plug-in: ${folder}/CMakeLists.txt must call "
                          "add_movement_plugin(${movement} ...)")
    endif()
    string(APPEND string_tables "constexpr StringEntry k${movement}Strings[] = {\n#include \"${PROJECT_SOURCE_DIR}/${folder}/strings.inc\"\n};\n")
    string(APPEND string_table_rows "    {\"${movement}\", std::begin(k${movement}Strings), std::end(k${movement}Strings)},\n")
    string(APPEND description_includes "#include \"${PROJECT_SOURCE_DIR}/${folder}/description.h\"\n")
    string(APPEND descriptions " &${folder}::movement::kDescription,")
  endforeach()
  write_movement_list(${ARGN})
  # Each movement's string table, for hosts that stand in for the resource loader; the includer defines
  # StringEntry, StringTable and MVT_STRING.
  file(CONFIGURE OUTPUT ${MVX_GENERATED_DIR}/movement_string_tables.inc CONTENT [=[
// Written by the build from MVX_MOVEMENTS in cmake/movements.cmake.
@string_tables@
constexpr StringTable kStringTables[] = {
@string_table_rows@};
]=] @ONLY)

  # Every movement's description, for the playground and the tools that read them all.
  file(CONFIGURE OUTPUT ${MVX_GENERATED_DIR}/movement_descriptions.h CONTENT [=[
#pragma once
// Written by the build from MVX_MOVEMENTS in cmake/movements.cmake.
@description_includes@
inline constexpr const MovementDescription* kMovementDescriptions[] = {@descriptions@};
]=] @ONLY)
  # What a target links to read these: the list, the string tables and the descriptions, with the frame's form of
  # a description.
  add_library(movement_list INTERFACE)
  target_include_directories(movement_list INTERFACE ${MVX_GENERATED_DIR} ${MVX_FRAME_DIR})
endfunction()

# levels_of_listed_movements(VAR LEVEL...): the level files whose every object is a movement of the list, in VAR;
# a level that uses another is left out, and configuring says so.
function(levels_of_listed_movements var)
  set(kept)
  foreach(level ${ARGN})
    file(READ ${level} text)
    string(JSON count LENGTH "${text}" objects)
    set(unlisted)
    set(i 0)
    while(i LESS count AND NOT unlisted)
      string(JSON plugin GET "${text}" objects ${i} plugin)
      if(NOT plugin IN_LIST MVX_MOVEMENTS)
        set(unlisted ${plugin})
      endif()
      math(EXPR i "${i} + 1")
    endwhile()
    if(unlisted)
      cmake_path(GET level FILENAME name)
      message(STATUS "Leaving out the level ${name}: it uses ${unlisted}, which the list of movements does not hold")
    else()
      list(APPEND kept ${level})
    endif()
  endforeach()
  set(${var} ${kept} PARENT_SCOPE)
endfunction()
