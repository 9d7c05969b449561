# add_movements(NAME...): adds each movement's folder (its name in lower case) and checks that the movement has
# every part the rest of the project takes from the list, naming the part it lacks. Then writes movement_list.h,
# the list for C++: MVX_MOVEMENTS(X) expands to X(Name) for each movement, kMovementNames holds the names; and
# movement_string_tables.inc, each movement's string table.

set(MVX_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)

function(check_movement_part movement part path)
  if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${path})
    message(FATAL_ERROR "Movement ${movement} lacks ${part}: ${path}")
  endif()
endfunction()

function(check_movement_parts movement)
  string(TOLOWER ${movement} folder)
  check_movement_part(${movement} "its folder" ${folder}/CMakeLists.txt)
  check_movement_part(${movement} "its expectations for the generic tests" tests/expected_${folder}.cpp)
  check_movement_part(${movement} "its description" ${folder}/description.h)
  check_movement_part(${movement} "its fuzz invariants" fuzz/${folder}_invariants.cpp)
  foreach(harness stored_block property runtime)
    file(GLOB seeds ${PROJECT_SOURCE_DIR}/fuzz/corpus/${folder}/${harness}/*)
    if(NOT seeds)
      message(FATAL_ERROR "Movement ${movement} lacks its fuzz seeds: fuzz/corpus/${folder}/${harness}/ is empty")
    endif()
  endforeach()
endfunction()

function(add_movements)
  set(expansion)
  set(names)
  set(string_tables)
  set(string_table_rows)
  set(description_includes)
  set(descriptions)
  foreach(movement ${ARGN})
    check_movement_parts(${movement})
    string(TOLOWER ${movement} folder)
    add_subdirectory(${folder})
    if(NOT TARGET ${movement})
      message(FATAL_ERROR "Movement ${movement} lacks its plug-in: ${folder}/CMakeLists.txt must call "
                          "add_movement_plugin(${movement} ...)")
    endif()
    string(APPEND expansion " X(${movement})")
    string(APPEND names " \"${movement}\",")
    string(APPEND string_tables "constexpr StringEntry k${movement}Strings[] = {\n#include \"${folder}/strings.inc\"\n};\n")
    string(APPEND string_table_rows "    {\"${movement}\", std::begin(k${movement}Strings), std::end(k${movement}Strings)},\n")
    string(APPEND description_includes "#include \"${PROJECT_SOURCE_DIR}/${folder}/description.h\"\n")
    string(APPEND descriptions " &${folder}::movement::kDescription,")
  endforeach()
  file(CONFIGURE OUTPUT ${MVX_GENERATED_DIR}/movement_list.h CONTENT [=[
#pragma once
// Written by the build from MVX_MOVEMENTS in CMakeLists.txt.
#define MVX_MOVEMENTS(X)@expansion@
constexpr const char* kMovementNames[] = {@names@};
]=] @ONLY)
  # Each movement's string table, for hosts that stand in for the resource loader; the includer defines
  # StringEntry, StringTable and MVT_STRING.
  file(CONFIGURE OUTPUT ${MVX_GENERATED_DIR}/movement_string_tables.inc CONTENT [=[
// Written by the build from MVX_MOVEMENTS in CMakeLists.txt.
@string_tables@
constexpr StringTable kStringTables[] = {
@string_table_rows@};
]=] @ONLY)

  # Every movement's description, for the playground and the tools that read them all.
  file(CONFIGURE OUTPUT ${MVX_GENERATED_DIR}/movement_descriptions.h CONTENT [=[
#pragma once
// Written by the build from MVX_MOVEMENTS in CMakeLists.txt.
@description_includes@
inline constexpr const MovementDescription* kMovementDescriptions[] = {@descriptions@};
]=] @ONLY)
endfunction()

# Every target of the project may read the list, and each movement's state layout as <folder>/run_state.h.
include_directories(${MVX_GENERATED_DIR} ${PROJECT_SOURCE_DIR})
