// The Vaulter's five check boxes: bits of checkFlags, set and read through GetPropertyCheck and SetPropertyCheck,
// with every other bit of the word held as a stored block brings it.

#include <gtest/gtest.h>

#include <cstring>

#include "params.h"
#include "plugin_under_test.h"

namespace {

// Each test changes a definition through its property ids and then judges it by the word in its
// saved block, so a switch that reads back correctly but is stored in the wrong bit still fails.
// The ids don't follow the bits evenly: hole turn is PropIdBase + 5 with bit 0x02, wall jump is +
// 7 with 0x04.
constexpr uint32_t kWallTurnId = PropIdBase + 3, kHoleTurnId = PropIdBase + 5, kWallJumpId = PropIdBase + 7,
                   kHoleJumpId = PropIdBase + 8, kPriorityId = PropIdBase + 10;

// Copies four bytes from offset 13 with memcpy, since that offset is not a multiple of four. The
// block must hold at least 17 bytes, and the offset has to follow any change in the layout ahead
// of the word.
uint32_t checkFlagsOf(CMvt& definition) {
  const std::vector<uint8_t> block = savedBlock(definition);
  uint32_t word;
  std::memcpy(&word, &block[13], sizeof word);
  return word;
}

TEST(VaulterParameters, EachCheckBoxIsOneBitAndLeavesTheOthers) {
  struct Case {
    uint32_t id, bit;
  } cases[] = {{kWallTurnId, 0x01}, {kHoleTurnId, 0x02}, {kWallJumpId, 0x04}, {kHoleJumpId, 0x08}, {kPriorityId, 0x10}};
  DefinitionPtr definition = createDefinition("Vaulter");
  uint32_t expected = 0;
  for (const Case& c : cases) {
    // -1 has every bit set, so storing it unmasked would disturb the neighbouring switches. The
    // expected word grows 0x01, 0x03, 0x07, 0x0F, 0x1F.
    definition->SetPropertyCheck(nullptr, c.id, -1);
    expected |= c.bit;
    EXPECT_EQ(checkFlagsOf(*definition), expected) << std::hex << c.id;
  }
  definition->SetPropertyCheck(nullptr, kWallJumpId, 0);
  EXPECT_EQ(checkFlagsOf(*definition), 0x1Bu);
  // The right side is a bool, so a checked box has to read as exactly 1: priority gives 1, not
  // 0x10.
  for (const Case& c : cases) EXPECT_EQ(definition->GetPropertyCheck(nullptr, c.id), c.bit != 0x04) << std::hex << c.id;
}

TEST(VaulterParameters, BitsAboveTheSwitchesAreKept) {
  DefinitionPtr definition = createDefinition("Vaulter");
  loadVaulterParams(*definition, {.initDirMask = 0x00010001, .checkFlags = 0xA5A5A5E0});
  for (uint32_t id : {kWallTurnId, kHoleTurnId, kWallJumpId, kHoleJumpId, kPriorityId}) {
    EXPECT_EQ(definition->GetPropertyCheck(nullptr, id), 0) << std::hex << id;
  }
  // 5 is nonzero but lacks bit 0x08 and carries 0x01 and 0x04; the result E8 shows that only the
  // box's own bit is set.
  definition->SetPropertyCheck(nullptr, kHoleJumpId, 5);
  EXPECT_EQ(checkFlagsOf(*definition), 0xA5A5A5E8u);
  definition->SetPropertyCheck(nullptr, kHoleJumpId, 0);
  EXPECT_EQ(checkFlagsOf(*definition), 0xA5A5A5E0u);

  DefinitionPtr clone(definition->Clone());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(checkFlagsOf(*clone), 0xA5A5A5E0u);
  DefinitionPtr defaults = createDefinition("Vaulter");
  EXPECT_EQ(defaults->Equals(definition.get()), 0) << "the high bits count in the comparison";
}

TEST(VaulterParameters, CheckedBoxesStillHaveNoPropertyValue) {
  DefinitionPtr definition = createDefinition("Vaulter");
  loadVaulterParams(*definition, {.initDirMask = 0x00010001, .checkFlags = 0x1F});
  for (uint32_t id : {kWallTurnId, kHoleTurnId, kWallJumpId, kHoleJumpId, kPriorityId}) {
    EXPECT_EQ(definition->GetPropertyCheck(nullptr, id), 1) << std::hex << id;
    ValuePtr value(definition->GetPropertyValue(nullptr, id));
    ASSERT_NE(value, nullptr);
    // Guards the static_cast below, which is valid only for this value class.
    ASSERT_EQ(value->GetClassID(), kDWordValueClassId);
    EXPECT_EQ(static_cast<CPropDWordValue*>(value.get())->value, 0u) << std::hex << id;
    CPropDWordValue zero(0);
    definition->SetPropertyValue(nullptr, id, &zero);
  }
  EXPECT_EQ(checkFlagsOf(*definition), 0x1Fu) << "a property value does not clear a check box";
  // These ids are no check boxes. With all five switches on, a clear that reached one of them
  // would show in the word.
  for (uint32_t id : {PropIdBase + 4, PropIdBase + 9, PropIdBase + 11}) {
    definition->SetPropertyCheck(nullptr, id, 0);
    EXPECT_EQ(definition->GetPropertyCheck(nullptr, id), 0) << std::hex << id;
  }
  EXPECT_EQ(checkFlagsOf(*definition), 0x1Fu);
}

}  // namespace
