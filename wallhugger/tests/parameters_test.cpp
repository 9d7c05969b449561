// The Wallhugger's own parameter mapping: each property reaches exactly its field, the rotation sense from word 0
// of its selector value and the three direction sets from word 1.

#include <gtest/gtest.h>

#include "plugin_under_test.h"

namespace {

constexpr uint32_t kFourAxes = 0x01010101;

TEST(WallhuggerParameters, EachPropertySetsItsFieldAndNothingElse) {
  struct Case {
    uint32_t id;
    std::vector<uint32_t> selectorWords;  // empty for the speed's word
    uint32_t speedWord;
    std::vector<uint32_t> fields;  // crawlSpeed, initDirMask, rotateDir, wallTurnMask, skyTurnMask
  } cases[] = {
      {PropIdBase + 0, {}, 250, {250, kFourAxes, 1, kFourAxes, kFourAxes}},  // beyond the spin edit's 100
      {PropIdBase + 1, {5, 0x00010001, 4, 0}, 0, {8, 0x00010001, 1, kFourAxes, kFourAxes}},
      {PropIdBase + 2, {16, 7, 2, 0}, 0, {8, kFourAxes, 16, kFourAxes, kFourAxes}},
      {PropIdBase + 3, {9, 0x00000100, 4, 0}, 0, {8, kFourAxes, 1, 0x00000100, kFourAxes}},
      {PropIdBase + 4, {9, 0x01000000, 4, 0}, 0, {8, kFourAxes, 1, kFourAxes, 0x01000000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    DefinitionPtr definition = createDefinition("Wallhugger");
    if (c.selectorWords.empty()) {
      CPropDWordValue value(c.speedWord);
      definition->SetPropertyValue(nullptr, c.id, &value);
    } else {
      CPropDataValue value(16, c.selectorWords.data());
      definition->SetPropertyValue(nullptr, c.id, &value);
    }
    EXPECT_EQ(savedBlock(*definition), storedBlock(c.fields));
  }
}

}  // namespace
