// The host's view of the binary interface: every operation reached by its vtable slot index through a plain
// function pointer with the host's member calling convention, without the plug-in's class declarations. A slot out
// of place, or a wrong argument count (the callee pops its arguments under __thiscall), breaks these calls.

#include <gtest/gtest.h>

#include <cstring>

#include "plugin_under_test.h"
#include "property_manager.h"
#include "simulated_host.h"

#if defined(_WIN32)
// On other platforms the macro is empty: the usual 64-bit conventions pass the object as an
// ordinary first argument, so a plain function pointer with a leading void* reaches the member.
#define HOST_THISCALL __thiscall
#else
#define HOST_THISCALL
#endif

namespace {

// Calls the function in the given vtable slot. Args can be deduced, but most calls spell them out
// because they form the signature the callee sees: a bare nullptr would otherwise deduce as
// std::nullptr_t, and the address of a derived object would not be converted to its interface
// pointer.
template <class Result, class... Args>
Result callSlot(void* object, int slot, Args... args) {
  using Operation = Result(HOST_THISCALL*)(void*, Args...);
  // The object's first bytes must be its vtable pointer, so the pointer passed in has to be the
  // interface's own address. Nothing checks the slot against the table's length.
  void** vtable = *static_cast<void***>(object);
  return reinterpret_cast<Operation>(vtable[slot])(object, args...);
}

// Copies the bytes instead of casting the pointer, because parameters start at offset 1 of a
// stored block and are therefore not aligned for a direct 32-bit read.
uint32_t wordAt(const void* object, int offset) {
  uint32_t word;
  std::memcpy(&word, static_cast<const uint8_t*>(object) + offset, sizeof word);
  return word;
}

// The offset counts bytes, not pointers. The result is borrowed from the object and is valid only
// as long as the object keeps its buffer.
void* pointerAt(const void* object, int offset) {
  void* pointer;
  std::memcpy(&pointer, static_cast<const uint8_t*>(object) + offset, sizeof pointer);
  return pointer;
}

// Definition object slots.
enum {
  // Only the first name has a number; the others count on from it, so the order of this list is
  // the vtable order. That puts kGetDirMask at slot 22 and kReservedPokeC at 26. A name inserted
  // or removed shifts every later slot.
  kDeletingDestructor = 0, kReservedHook, kDestroy, kGetModule, kReservedProbeA, kClone, kEquals, kReservedProbeB,
  kAddProperties, kRemoveProperties, kGetPropertyValue, kSetPropertyValue, kGetPropertyCheck, kSetPropertyCheck,
  kReservedProbeC, kReservedProbeD, kReservedProbeE, kReservedPokeA, kAcceptsAction, kReservedProbeF, kReservedPokeB,
  kReservedProbeG, kGetDirMask, kLoadParams, kSaveParams, kCreateRunMovement, kReservedPokeC
};

// Runtime object slots.
enum {
  // Numbered by position as well, from 0 to kReservedAction at 29. The names share one scope with
  // the definition's, hence the kRun prefix on the destructor and destroy entries.
  kRunDeletingDestructor = 0, kInit, kRunDestroy, kGetKindCode, kMove, kSetPosition, kSetX, kSetY, kStop, kBounce,
  kReverse, kStart, kSetSpeed, kReservedSetA, kSetDirection, kReservedSetB, kReservedSetC, kReservedSetD,
  kReservedSetE, kSetGravity, kReservedCallA, kReservedCallB, kGetSpeed, kReservedGetA, kReservedGetB, kGetGravity,
  kReservedGetC, kReservedQuery, kReservedSetF, kReservedAction
};

// Property value slots.
enum { kValueDeletingDestructor = 0, kDelete, kCreateCopy, kIsEqual, kGetClassID };

// Runs each test once per plug-in and keeps objects as void*, so that no call can go through the
// C++ class by accident.
class Conformance : public PluginTest {
 protected:
  // The caller owns the result. No smart pointer holds it, so each test ends the object itself
  // through a slot.
  void* create() { return pluginExports(GetParam().name).CreateMvt(GetParam().movementId); }
};

// Goes through all definition slots except kCreateRunMovement, which RuntimeSlots covers. The
// order matters: the block is changed before the clone is made, the clone then serves as the
// reference for "nothing changed", and the destructors come last.
TEST_P(Conformance, DefinitionSlots) {
  const PluginUnderTest& plugin = GetParam();
  void* definition = create();
  ASSERT_NE(definition, nullptr);
  callSlot<void>(definition, kReservedHook);
  EXPECT_NE(callSlot<void*>(definition, kGetModule), nullptr);
  // The extra parentheses keep the commas of the template argument list from splitting the macro's
  // arguments.
  EXPECT_EQ((callSlot<int32_t, int32_t, int32_t>(definition, kReservedProbeA, 5, 6)), 0);
  EXPECT_EQ(callSlot<int32_t>(definition, kReservedProbeB), 2);
  EXPECT_EQ((callSlot<int32_t, int32_t, int32_t>(definition, kReservedProbeC, 5, 6)), 1);
  EXPECT_EQ((callSlot<int32_t, int32_t, int32_t>(definition, kReservedProbeD, 5, 6)), 0);
  EXPECT_EQ((callSlot<int32_t, int32_t, int32_t>(definition, kReservedProbeE, 5, 6)), 0);
  callSlot<void, int32_t, int32_t, int32_t>(definition, kReservedPokeA, 1, 2, 3);
  // Bit 16 is set on top of a valid code, which must still be accepted: only the low half counts.
  // The next line passes 0x0700, a code that each plug-in has to refuse.
  EXPECT_EQ((callSlot<int32_t, int32_t>(definition, kAcceptsAction, 0x10000 | plugin.acceptedActions[0])), 1);
  EXPECT_EQ((callSlot<int32_t, int32_t>(definition, kAcceptsAction, 7 * 256)), 0);
  EXPECT_EQ(callSlot<int32_t>(definition, kReservedProbeF), 0);
  callSlot<void, int32_t>(definition, kReservedPokeB, 9);
  EXPECT_EQ(callSlot<int32_t>(definition, kReservedProbeG), 0);
  callSlot<void, int32_t, int32_t, int32_t, int32_t>(definition, kReservedPokeC, 1, 2, 3, 4);

  int32_t size = 0;
  // Saving takes two calls: with a null buffer it only reports the size, then a buffer of that
  // size is filled.
  EXPECT_EQ((callSlot<int32_t, void*, int32_t*, int32_t>(definition, kSaveParams, nullptr, &size, 0)), 1);
  ASSERT_EQ(size, static_cast<int32_t>(plugin.defaultBlock.size()));
  std::vector<uint8_t> block(size);
  callSlot<int32_t, void*, int32_t*, int32_t>(definition, kSaveParams, block.data(), &size, 0);
  EXPECT_EQ(block, plugin.defaultBlock);
  // Byte 0 is the version, so this flips the lowest bit of the first parameter. The block stays
  // loadable but no longer matches the defaults.
  block[1] ^= 1;
  EXPECT_EQ((callSlot<int32_t, const void*, int32_t, int32_t>(definition, kLoadParams, block.data(), size, 0)), 1);
  // Parameters are 4-byte words after the version byte, so field 2, for example, starts at 1 + 4 *
  // 2 = 9. The expected mask is read from the changed block, which keeps the check right even when
  // the mask is the field that was changed.
  EXPECT_EQ(callSlot<uint32_t>(definition, kGetDirMask), wordAt(block.data(), 1 + 4 * plugin.dirMaskFieldIndex));

  void* clone = callSlot<void*>(definition, kClone);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ((callSlot<int32_t, void*>(definition, kEquals, clone)), 1);

  SimulatedPropertyManager manager;
  // HostPropertyManager* is named explicitly so that the address is converted to the interface
  // type before it crosses the boundary.
  callSlot<void, HostPropertyManager*, int32_t>(definition, kAddProperties, &manager, 0);
  ASSERT_EQ(manager.tables.size(), 1u);
  callSlot<void, HostPropertyManager*>(definition, kRemoveProperties, &manager);
  EXPECT_TRUE(manager.tables.empty());

  const ExpectedRow& first = plugin.rows[0];
  void* value = callSlot<void*, void*, uint32_t>(definition, kGetPropertyValue, nullptr, first.id);
  ASSERT_NE(value, nullptr);
  // Writing a value back must not take it over: the caller still deletes it on the next line. As
  // the same value is stored again, the definition must still equal its clone below.
  callSlot<void, void*, uint32_t, void*>(definition, kSetPropertyValue, nullptr, first.id, value);
  callSlot<void>(value, kDelete);
  EXPECT_EQ((callSlot<int32_t, void*, uint32_t>(definition, kGetPropertyCheck, nullptr, 0x51FFF)), 0);
  callSlot<void, void*, uint32_t, int32_t>(definition, kSetPropertyCheck, nullptr, 0x51FFF, 1);
  EXPECT_EQ((callSlot<int32_t, void*>(definition, kEquals, clone)), 1);

  // The destructor slot takes a flag word and returns the object's address; in the Microsoft ABI,
  // bit 0 of the flag also frees the storage. The pointer is compared only as a number afterwards.
  // The definition itself ends through kDestroy, so both ways are exercised.
  EXPECT_EQ((callSlot<void*, uint32_t>(clone, kDeletingDestructor, 1)), clone);
  callSlot<void>(definition, kDestroy);
}

// Reads the value objects by raw offset, as the host does. The offsets presume 4-byte pointers:
// vtable pointer at 0, then the word at 4, then for direction values the buffer pointer at 8.
TEST_P(Conformance, PropertyValueSlotsAndLayout) {
  void* definition = create();
  ASSERT_NE(definition, nullptr);
  for (const ExpectedRow& row : GetParam().rows) {
    void* value = callSlot<void*, void*, uint32_t>(definition, kGetPropertyValue, nullptr, row.id);
    ASSERT_NE(value, nullptr);
    const uint32_t classId = callSlot<uint32_t>(value, kGetClassID);
    void* copy = callSlot<void*>(value, kCreateCopy);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, value);
    EXPECT_EQ((callSlot<int32_t, void*>(value, kIsEqual, copy)), 1);
    if (row.type == PropTypeDirSelector) {
      EXPECT_EQ(classId, 0x44415441u);
      ASSERT_EQ(wordAt(value, 4), 16u) << "size at offset 4";
      void* buffer = pointerAt(value, 8);
      ASSERT_NE(buffer, nullptr);
      // The buffer's third word must repeat the count from the row's creation parameters.
      EXPECT_EQ(wordAt(buffer, 8), static_cast<uint32_t>(row.createParam[1])) << "number of directions";
      EXPECT_NE(pointerAt(copy, 8), buffer) << "a copy owns its bytes";
    } else {
      EXPECT_EQ(classId, 0x44575244u);
      // The comparison yields 1 or 0, so a spin edit must carry its default while other rows of
      // this branch must carry 0. A stored 8 gives 8 * 1 = 8 for a spin edit and 8 * 0 = 0
      // otherwise.
      EXPECT_EQ(wordAt(value, 4), wordAt(GetParam().defaultBlock.data(), 1 + 4 * row.fieldIndex) *
                                      (row.type == PropTypeSpinEdit));
    }
    // The copy ends through its destructor slot and the original through kDelete, so a buffer
    // shared by the two would be released twice.
    EXPECT_EQ((callSlot<void*, uint32_t>(copy, kValueDeletingDestructor, 1)), copy);
    callSlot<void>(value, kDelete);
  }
  callSlot<void>(definition, kDestroy);
}

// Drives a runtime object on a simulated host object. kInit has to come first, because it hands
// over the definition and the object that the later calls work on.
TEST_P(Conformance, RuntimeSlots) {
  SimulatedHost host;
  HostObject* obj = host.addObject({});
  void* definition = create();
  ASSERT_NE(definition, nullptr);
  void* run = callSlot<void*>(definition, kCreateRunMovement);
  ASSERT_NE(run, nullptr);
  callSlot<void, void*, HostObject*>(run, kInit, definition, obj);
  EXPECT_EQ(callSlot<int32_t>(run, kGetKindCode), 1);
  // Recording starts only after kInit, so the count below holds nothing but the calls made by this
  // one kMove.
  host.record(true);
  EXPECT_EQ((callSlot<int32_t, HostObject*>(run, kMove, obj)), 1);
  int moves = 0;
  for (const HostCall& call : host.calls()) moves += call.service == HostService::MoveObject;
  EXPECT_EQ(moves, 1);

  // Coordinates travel in the low half of a 32-bit slot whose upper half is not cleared.
  callSlot<void, HostObject*, int32_t, int32_t>(run, kSetPosition, obj, static_cast<int32_t>(0xABCD0010),
                                                 static_cast<int32_t>(0x1234FFFE));
  // 0xABCD0010 keeps 0x0010, which is 16, and 0x1234FFFE keeps 0xFFFE, which is -2 as a signed
  // 16-bit number.
  EXPECT_EQ(obj->x, 16);
  EXPECT_EQ(obj->y, -2);
  // The full word is positive, but its low half 0x8000 is -32768: the sign must come from bit 15,
  // not bit 31.
  callSlot<void, HostObject*, int32_t>(run, kSetX, obj, 0x7FFF8000);
  EXPECT_EQ(obj->x, -32768);
  callSlot<void, HostObject*, int32_t>(run, kSetY, obj, 0x00017FFF);
  EXPECT_EQ(obj->y, 32767);
  callSlot<void, HostObject*, int32_t>(run, kSetSpeed, obj, 77);
  EXPECT_EQ((callSlot<int32_t, HostObject*>(run, kGetSpeed, obj)), 77);
  callSlot<void, HostObject*, int32_t>(run, kStop, obj, 0);
  EXPECT_EQ(obj->speed, 0);
  // Bouncing adds half a turn, 3 + 16 = 19. Reversing adds another, 35, which wraps at 32 back to
  // 3.
  obj->dir = 3;
  callSlot<void, HostObject*, int32_t>(run, kBounce, obj, 0);
  EXPECT_EQ(obj->dir, 19);
  callSlot<void, HostObject*>(run, kReverse, obj);
  EXPECT_EQ(obj->dir, 3);
  // From here to kGetGravity no result is compared; these calls test that the slots take the given
  // arguments and return normally.
  callSlot<void, HostObject*>(run, kStart, obj);
  callSlot<void, HostObject*, int32_t>(run, kSetDirection, obj, 5);
  callSlot<void, HostObject*, int32_t>(run, kSetGravity, obj, 4);
  callSlot<int32_t, HostObject*>(run, kGetGravity, obj);

  // Copied after the operations that may change the object, so a difference found by the memcmp
  // below can only come from a reserved call.
  const HostObject before = *obj;
  for (int slot : {kReservedSetA, kReservedSetB, kReservedSetC, kReservedSetD, kReservedSetE, kReservedSetF}) {
    callSlot<void, HostObject*, int32_t>(run, slot, obj, 123);
  }
  EXPECT_EQ((callSlot<int32_t, HostObject*, int32_t, int32_t>(run, kReservedCallA, obj, 1, 2)), 0);
  EXPECT_EQ((callSlot<int32_t, HostObject*, int32_t, int32_t>(run, kReservedCallB, obj, 1, 2)), 0);
  EXPECT_EQ((callSlot<int32_t, HostObject*>(run, kReservedGetA, obj)), 0);
  EXPECT_EQ((callSlot<int32_t, HostObject*>(run, kReservedGetB, obj)), 0);
  EXPECT_EQ((callSlot<int32_t, HostObject*>(run, kReservedGetC, obj)), 0);
  EXPECT_EQ(callSlot<int32_t>(run, kReservedQuery), 0);
  callSlot<void, HostObject*>(run, kReservedAction, obj);
  EXPECT_EQ(std::memcmp(&before, obj, sizeof before), 0);

  // This object ends without kInit ever having been called, so its destructor must cope with that
  // state.
  void* second = callSlot<void*>(definition, kCreateRunMovement);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ((callSlot<void*, uint32_t>(second, kRunDeletingDestructor, 1)), second);
  // The runtime object was given the definition at kInit, so it goes first.
  callSlot<void>(run, kRunDestroy);
  callSlot<void>(definition, kDestroy);
}

INSTANTIATE_TEST_SUITE_P(Plugins, Conformance, testing::ValuesIn(pluginsUnderTest()), pluginTestName);

}  // namespace
