// The seven exports, as the host calls them to find the movement in a file.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "plugin_under_test.h"

namespace {

class Exports : public PluginTest {
 protected:
  const PluginExports& exports = pluginExports(GetParam().name);
};

// Widens each character by itself, which is correct for ASCII only.
std::u16string utf16(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

TEST_P(Exports, AnswerForTheOneMovementOfTheFile) {
  EXPECT_EQ(exports.GetNumberOfMvts(), 1);
  EXPECT_EQ(exports.IsUnicode(), 1);
  EXPECT_EQ(exports.GetMvtID(0), GetParam().movementId);
  // The neighbours of the one valid index, 0. A bad index answers id 0 and a null icon.
  for (int32_t index : {1, -1, 2}) {
    EXPECT_EQ(exports.GetMvtID(index), 0u) << index;
    EXPECT_EQ(exports.GetMvtIcon(index), nullptr) << index;
  }
  EXPECT_NE(exports.GetMvtIcon(0), nullptr);
}

TEST_P(Exports, NameIsStringThousandCutLikeTheStringLoader) {
  // The filler makes a missing terminator or a stray write visible.
  char16_t name[64];
  std::fill(std::begin(name), std::end(name), u'#');
  exports.GetMvtName(0, name, 64);
  EXPECT_EQ(std::u16string(name), utf16(GetParam().name));

  char16_t cut[8];
  std::fill(std::begin(cut), std::end(cut), u'#');
  // The capacity counts characters and includes the terminator: 4 leaves three letters and a zero,
  // so "Vaulter" becomes "Vau". cut[4] is the first element the call must not touch.
  exports.GetMvtName(0, cut, 4);
  EXPECT_EQ(std::u16string(cut), utf16(GetParam().name.substr(0, 3)));
  EXPECT_EQ(cut[4], u'#') << "nothing written past the given size";
}

TEST_P(Exports, NameRefusalsLeaveTheBufferAlone) {
  for (int32_t capacity : {0, -1, -100}) {
    char16_t buffer[4] = {u'#', u'#', u'#', u'#'};
    exports.GetMvtName(0, buffer, capacity);
    // The length is given because the untouched buffer has no terminator.
    EXPECT_EQ(std::u16string(buffer, 4), u"####") << capacity;
  }
  char16_t buffer[4] = {u'#', u'#', u'#', u'#'};
  // With enough room but an index that names no movement, nothing may be written, not even a
  // terminator.
  exports.GetMvtName(1, buffer, 4);
  EXPECT_EQ(std::u16string(buffer, 4), u"####");
  exports.GetMvtName(0, nullptr, 16);  // must not crash
}

TEST_P(Exports, HelpFileIsEmptyForEveryIndex) {
  for (int32_t index : {0, 1, -7, 1000}) {
    const char16_t* help = exports.GetMvtHelpFileName(index);
    // The answer is an empty string and not null, so the host can read it without a check.
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help[0], 0);
  }
}

TEST_P(Exports, CreateMvtTakesOnlyItsOwnId) {
  for (const PluginUnderTest& other : pluginsUnderTest()) {
    // Each plug-in is offered the ids of them all and must create an object for its own alone. The
    // raw pointer is owned here, hence the Destroy() below.
    CMvt* definition = exports.CreateMvt(other.movementId);
    EXPECT_EQ(definition != nullptr, other.name == GetParam().name) << other.name;
    if (definition) definition->Destroy();
  }
  for (uint32_t id : {0u, 0x52544C56u, 0x47554857u, 0x52444E57u, 0xFFFFFFFFu}) {
    // Some of these ids may belong to the plug-in under test, and that one would rightly be
    // accepted.
    if (id == GetParam().movementId) continue;
    EXPECT_EQ(exports.CreateMvt(id), nullptr) << std::hex << id;
  }
}

TEST_P(Exports, EveryDefinitionIsIndependent) {
  DefinitionPtr first = createDefinition(GetParam().name);
  DefinitionPtr second = createDefinition(GetParam().name);
  ASSERT_NE(first.get(), second.get());
  EXPECT_EQ(first->Equals(second.get()), 1);
  std::vector<uint8_t> block = savedBlock(*first);
  // Changes the first parameter and not the version byte, so the block still loads. The second
  // object must keep its defaults, which rules out state shared between definitions.
  block[1] ^= 0x5A;
  ASSERT_EQ(first->LoadParams(block.data(), static_cast<int32_t>(block.size()), 0), 1);
  EXPECT_EQ(first->Equals(second.get()), 0);
  EXPECT_NE(savedBlock(*second), block);
}

INSTANTIATE_TEST_SUITE_P(Plugins, Exports, testing::ValuesIn(pluginsUnderTest()), pluginTestName);

}  // namespace
