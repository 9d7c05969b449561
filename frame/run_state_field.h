#pragma once
// A run object's own state fields as its description publishes them (StateField), for readers outside the plug-in:
// the tests and the playground's inspector. The host never reads these fields, so no operation reports them.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "movement_description.h"

template <typename T>
constexpr StateType stateTypeOf() {
  static_assert(std::is_same_v<T, int32_t> || std::is_same_v<T, double>, "state fields are int32_t or double");
  return std::is_same_v<T, double> ? StateType::Double : StateType::Int32;
}

// The field's value in the run object `run`, widened to double (an int32_t is exact in a double).
inline double readStateField(const void* run, const StateField& field) {
  const auto* bytes = static_cast<const unsigned char*>(run) + field.offset;
  if (field.type == StateType::Double) {
    double value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
  }
  int32_t value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

// The value of the movement's state field `name` in `run`; NaN when it has no such field.
inline double readStateField(const void* run, const MovementDescription& movement, const char* name) {
  const size_t at = description::stateIndex(movement, name);
  return at < movement.state.size() ? readStateField(run, movement.state[at]) : __builtin_nan("");
}

// In a movement's run_movement.h: Class keeps member where its description's state field of that name says, with
// that type.
#define MVX_ASSERT_RUN_STATE(Class, member)                                                                    \
  _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"")                    \
  static_assert(description::stateIndex(movement::kDescription, #member) < movement::kDescription.state.size(), \
                #member " is a state field of the description");                                              \
  static_assert(offsetof(Class, member) ==                                                                    \
                    movement::kDescription.state[description::stateIndex(movement::kDescription, #member)].offset, \
                #member " lies where the description says");                                                  \
  static_assert(stateTypeOf<decltype(Class::member)>() ==                                                     \
                    movement::kDescription.state[description::stateIndex(movement::kDescription, #member)].type, \
                #member " has the type the description says");                                               \
  _Pragma("GCC diagnostic pop")
