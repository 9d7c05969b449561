// The definition object's shared mechanics in every plug-in: defaults, the stored block, clones and comparison.

#include <gtest/gtest.h>

#include "plugin_under_test.h"

namespace {

// Each test gets a fresh definition that is released with the fixture. GoogleTest sets the
// parameter before it constructs the fixture, which is why the member initialiser can use
// GetParam().
class Definition : public PluginTest {
 protected:
  DefinitionPtr definition = createDefinition(GetParam().name);
  // Signed, because the interface takes sizes as int32_t and one test needs the negated size.
  int32_t blockSize() const { return static_cast<int32_t>(GetParam().defaultBlock.size()); }
};

TEST_P(Definition, NewObjectSavesTheDefaultBlock) {
  // A size that no save can produce, so the check below proves that the call wrote it even without
  // a buffer.
  int32_t size = -1;
  EXPECT_EQ(definition->SaveParams(nullptr, &size, 0), 1);
  EXPECT_EQ(size, blockSize());
  // Four guard bytes of 0xEE follow the block; they must survive the save.
  std::vector<uint8_t> buffer(blockSize() + 4, 0xEE);
  EXPECT_EQ(definition->SaveParams(buffer.data(), &size, 0), 1);
  EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + blockSize()), GetParam().defaultBlock);
  EXPECT_EQ(std::vector<uint8_t>(buffer.begin() + blockSize(), buffer.end()), std::vector<uint8_t>(4, 0xEE))
      << "nothing written past the block";
  EXPECT_EQ(definition->SaveParams(buffer.data(), nullptr, 0), 1) << "a missing size address is not written";
}

TEST_P(Definition, LoadRefusesWrongSizeVersionOrNoBlockAndChangesNothing) {
  std::vector<uint8_t> changed = GetParam().defaultBlock;
  // Starts at 1 to keep the version byte valid. Every parameter byte now differs from its default,
  // so even a partial load would show in the saved block.
  for (size_t i = 1; i < changed.size(); ++i) changed[i] ^= 0xA5;
  std::vector<uint8_t> wrongVersion = changed;
  wrongVersion[0] = 1;
  std::vector<uint8_t> longer = changed;
  longer.push_back(0);
  // Each case breaks one thing and keeps the rest valid, so a refusal can be put down to that one
  // condition.
  struct Case {
    const char* what;
    const uint8_t* block;
    int32_t size;
  } cases[] = {
      {"one byte short", changed.data(), blockSize() - 1},
      {"one byte long", longer.data(), blockSize() + 1},
      {"version 1", wrongVersion.data(), blockSize()},
      {"null block", nullptr, blockSize()},
      {"size 0", changed.data(), 0},
      {"negative size", changed.data(), -blockSize()},
  };
  // All cases share one definition, so a block wrongly taken in one of them also shows in those
  // that follow.
  for (const Case& c : cases) {
    EXPECT_EQ(definition->LoadParams(c.block, c.size, 0), 0) << c.what;
    EXPECT_EQ(savedBlock(*definition), GetParam().defaultBlock) << c.what;
  }
}

TEST_P(Definition, LoadTakesEveryWordAsItComesAndSavesItBack) {
  std::vector<uint8_t> block(GetParam().defaultBlock.size());
  // Byte 0 stays zero, the accepted version. The rest wraps modulo 256: 0xF7, 0xFE, 0x05 and so
  // on. Such words lie far outside sensible settings and must still come back unchanged, as
  // loading does not check ranges.
  for (size_t i = 1; i < block.size(); ++i) block[i] = static_cast<uint8_t>(0xF0 + i * 7);
  ASSERT_EQ(definition->LoadParams(block.data(), blockSize(), 0), 1);
  EXPECT_EQ(savedBlock(*definition), block);

  DefinitionPtr other = createDefinition(GetParam().name);
  // Unequal before the load and equal after it, in both directions, so the comparison depends on
  // the values and not on the object.
  EXPECT_EQ(other->Equals(definition.get()), 0);
  ASSERT_EQ(other->LoadParams(block.data(), blockSize(), 0), 1);
  EXPECT_EQ(other->Equals(definition.get()), 1);
  EXPECT_EQ(definition->Equals(other.get()), 1);
}

// A block carries a version but nothing that tells which plug-in wrote it. One of the same size is
// therefore loaded and saved back as it is, while any other size leaves the defaults in place.
TEST_P(Definition, BlocksOfOtherPluginsAreTakenBySizeAlone) {
  for (const PluginUnderTest& other : pluginsUnderTest()) {
    DefinitionPtr target = createDefinition(GetParam().name);
    const std::vector<uint8_t>& block = other.defaultBlock;
    const bool sameSize = block.size() == GetParam().defaultBlock.size();
    EXPECT_EQ(target->LoadParams(block.data(), static_cast<int32_t>(block.size()), 0), sameSize ? 1 : 0)
        << other.name;
    EXPECT_EQ(savedBlock(*target), sameSize ? block : GetParam().defaultBlock) << other.name;
  }
}

TEST_P(Definition, CloneIsEqualAndIndependent) {
  std::vector<uint8_t> block = GetParam().defaultBlock;
  // Offset 5 is the low byte of the second parameter (1 + 4 * 1). The last check of this test
  // relies on the default there not being 0x33.
  block[5] = 0x33;
  ASSERT_EQ(definition->LoadParams(block.data(), blockSize(), 0), 1);
  DefinitionPtr clone(definition->Clone());
  ASSERT_NE(clone, nullptr);
  EXPECT_NE(clone.get(), definition.get());
  EXPECT_EQ(clone->Equals(definition.get()), 1);
  EXPECT_EQ(savedBlock(*clone), block);

  // Puts the original back to its defaults; a clone that shared storage would change along with
  // it.
  ASSERT_EQ(definition->LoadParams(GetParam().defaultBlock.data(), blockSize(), 0), 1);
  EXPECT_EQ(savedBlock(*clone), block) << "the clone keeps its own values";
  EXPECT_EQ(clone->Equals(definition.get()), 0);
}

TEST_P(Definition, EveryFieldCountsInEquals) {
  // Byte 0 is left out because another version would be refused. Flipping the top bit of each byte
  // in turn touches bits 7, 15, 23 and 31 of each word, so a field compared in part, or left out,
  // is found.
  for (size_t byte = 1; byte < GetParam().defaultBlock.size(); ++byte) {
    std::vector<uint8_t> block = GetParam().defaultBlock;
    block[byte] ^= 0x80;
    DefinitionPtr changed = createDefinition(GetParam().name);
    ASSERT_EQ(changed->LoadParams(block.data(), blockSize(), 0), 1);
    EXPECT_EQ(changed->Equals(definition.get()), 0) << "byte " << byte;
  }
}

// Equals takes an interface pointer and so can be handed null or another plug-in's object, whose
// fields may be laid out differently. Both must answer 0.
TEST_P(Definition, EqualsNeverReadsAForeignObject) {
  EXPECT_EQ(definition->Equals(nullptr), 0);
  for (const PluginUnderTest& other : pluginsUnderTest()) {
    if (other.name == GetParam().name) continue;
    DefinitionPtr foreign = createDefinition(other.name);
    EXPECT_EQ(definition->Equals(foreign.get()), 0) << other.name;
  }
}

TEST_P(Definition, AcceptsItsActionCodesWhateverTheUpperHalf) {
  // Covers the 256 codes with a zero low byte. The counter is 32 bits wide because a 16-bit one
  // would wrap from 0xFF00 to 0 and loop forever.
  for (uint32_t code = 0; code <= 0xFF00; code += 0x100) {
    bool accepted = false;
    for (uint16_t action : GetParam().acceptedActions) accepted |= action == code;
    // 0xFFFF0000 makes the argument negative, so a comparison of the whole word would fail here.
    for (uint32_t upper : {0u, 0x10000u, 0xFFFF0000u}) {
      EXPECT_EQ(definition->AcceptsAction(static_cast<int32_t>(code | upper)), accepted ? 1 : 0)
          << std::hex << (code | upper);
    }
  }
  // The low byte counts too: a valid code plus one is refused.
  EXPECT_EQ(definition->AcceptsAction(GetParam().acceptedActions[0] + 1), 0);
}

TEST_P(Definition, DirMaskIsItsParameter) {
  const std::vector<uint8_t>& block = GetParam().defaultBlock;
  const size_t at = 1 + 4 * GetParam().dirMaskFieldIndex;
  // Puts the word together from its little-endian bytes. The last byte is widened first, since
  // shifting a promoted int by 24 could reach its sign bit.
  const uint32_t defaultMask = block[at] | block[at + 1] << 8 | block[at + 2] << 16 | uint32_t{block[at + 3]} << 24;
  EXPECT_EQ(definition->GetDirMask(), defaultMask);
  std::vector<uint8_t> changed = block;
  // Flips bits 1 and 2 of the mask; the getter must follow the newly loaded value.
  changed[at] ^= 0x06;
  ASSERT_EQ(definition->LoadParams(changed.data(), blockSize(), 0), 1);
  EXPECT_EQ(definition->GetDirMask(), defaultMask ^ 0x06);
}

TEST_P(Definition, ReservedOperationsKeepTheirDefaults) {
  EXPECT_EQ(definition->ReservedProbeA(1, 2), 0);
  EXPECT_EQ(definition->ReservedProbeB(), 2);
  EXPECT_EQ(definition->ReservedProbeC(1, 2), 1);
  EXPECT_EQ(definition->ReservedProbeD(1, 2), 0);
  EXPECT_EQ(definition->ReservedProbeE(1, 2), 0);
  EXPECT_EQ(definition->ReservedProbeF(), 0);
  EXPECT_EQ(definition->ReservedProbeG(), 0) << "the plug-ins answer 0 where the base class answers 1";
  definition->ReservedHook();
  definition->ReservedPokeA(1, 2, 3);
  definition->ReservedPokeB(4);
  definition->ReservedPokeC(5, 6, 7, 8);
  // The calls without a result are checked by their effect: none of them may alter what is saved.
  EXPECT_EQ(savedBlock(*definition), GetParam().defaultBlock);
}

INSTANTIATE_TEST_SUITE_P(Plugins, Definition, testing::ValuesIn(pluginsUnderTest()), pluginTestName);

}  // namespace
