#pragma once
// Where a run object keeps one field of its own state, published for readers outside the plug-in (the tests, the
// playground's inspector): the host never reads these fields, so no operation reports them. Each movement's
// run_state.h names its fields and its run_movement.h asserts each against the class.

#include <cstddef>
#include <cstring>
#include <type_traits>

template <typename T>
struct RunStateField {
  using Type = T;
  size_t offset;  // from the start of the object, its vtable pointer included
};

template <typename T>
T readRunState(const void* run, RunStateField<T> field) {
  T value;
  std::memcpy(&value, static_cast<const unsigned char*>(run) + field.offset, sizeof value);
  return value;
}

// In a movement's run_movement.h: Class keeps member where field says, with field's type.
#define MVX_ASSERT_RUN_STATE(Class, member, field)                                                            \
  _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"")                    \
  static_assert(offsetof(Class, member) == (field).offset, #member " lies where run_state.h says");           \
  static_assert(std::is_same_v<decltype(Class::member), std::decay_t<decltype(field)>::Type>,                \
                #member " has the type run_state.h says");                                                    \
  _Pragma("GCC diagnostic pop")
