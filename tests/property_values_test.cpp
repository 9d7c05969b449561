// The property value classes, as made by a plug-in and handed to the host.

#include <gtest/gtest.h>

#include <cstring>

#include "plugin_under_test.h"

namespace {

// The first spin-edit and the first selector row of the plug-in's table give a value of each class.
ValuePtr valueOfType(CMvt& definition, const PluginUnderTest& plugin, uint32_t type) {
  // The first matching row is enough. Without one the caller gets null besides the recorded
  // failure, which is why the tests assert on the value before using it.
  for (const ExpectedRow& row : plugin.rows) {
    if (row.type == type) return ValuePtr(definition.GetPropertyValue(nullptr, row.id));
  }
  ADD_FAILURE() << "no row of type " << type;
  return nullptr;
}

class PropertyValues : public PluginTest {
 protected:
  // As a fixture member it outlives the values a test takes from it, which are locals of the test
  // body.
  DefinitionPtr definition = createDefinition(GetParam().name);
};

TEST_P(PropertyValues, WordValuesCopyAndCompareTheirWord) {
  ValuePtr value = valueOfType(*definition, GetParam(), PropTypeSpinEdit);
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->GetClassID(), 0x44575244u);
  ValuePtr copy(value->CreateCopy());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetClassID(), 0x44575244u);
  EXPECT_EQ(copy->IsEqual(value.get()), 1);
  // Changing the copy alone must end the equality; if both stood for one object, the comparison
  // would still give 1.
  static_cast<CPropDWordValue*>(copy.get())->value += 1;
  EXPECT_EQ(copy->IsEqual(value.get()), 0);
  EXPECT_EQ(value->IsEqual(nullptr), 0);
}

TEST_P(PropertyValues, DataValuesOwnAnIndependentCopy) {
  ValuePtr value = valueOfType(*definition, GetParam(), PropTypeDirSelector);
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->GetClassID(), 0x44415441u);
  ValuePtr copy(value->CreateCopy());
  ASSERT_NE(copy, nullptr);
  auto* original = static_cast<CPropDataValue*>(value.get());
  auto* copied = static_cast<CPropDataValue*>(copy.get());
  ASSERT_EQ(copied->size, 16u);
  EXPECT_NE(copied->buffer, original->buffer);
  EXPECT_EQ(copy->IsEqual(value.get()), 1);
  // Flipping a bit in the last of the 16 bytes shows two things: the comparison reaches the end of
  // the buffer, and the original did not change along with the copy. The size assertion above
  // keeps index 15 in range.
  copied->buffer[15] ^= 1;
  EXPECT_EQ(copy->IsEqual(value.get()), 0);
  EXPECT_EQ(value->IsEqual(copy.get()), 0);
}

TEST(PropertyValueComparison, FollowsSizesThenBytes) {
  const uint8_t bytes[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  // twelve holds the first 12 bytes of sixteen, so only the size can tell them apart. emptyA has a
  // source but no length, and must end up with a null buffer just like emptyB, which has neither.
  CPropDataValue sixteen(16, bytes), twelve(12, bytes), emptyA(0, bytes), emptyB(0, nullptr), zeros(16, nullptr);
  EXPECT_EQ(sixteen.IsEqual(&twelve), 0) << "sizes differ, whatever the bytes";
  EXPECT_EQ(emptyA.IsEqual(&emptyB), 1) << "two empty values are equal";
  EXPECT_EQ(emptyA.buffer, nullptr);
  EXPECT_EQ(sixteen.IsEqual(&zeros), 0);
  EXPECT_EQ(zeros.buffer[0], 0) << "a value made without a source starts with zeros";
  CPropDWordValue word(1);
  EXPECT_EQ(sixteen.IsEqual(&word), 0) << "a value of the other class is never equal";
  EXPECT_EQ(word.IsEqual(&sixteen), 0);
}

INSTANTIATE_TEST_SUITE_P(Plugins, PropertyValues, testing::ValuesIn(pluginsUnderTest()), pluginTestName);

}  // namespace
