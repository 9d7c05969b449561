// Property tables and values between every plug-in and the host's property grid.

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>

#include "plugin_under_test.h"
#include "property_manager.h"

namespace {

// Each test works on a definition of its own, so changes made by one do not reach the next. The
// helpers read fields through SaveParams and values through GetPropertyValue, so a test can set a
// property one way and check it the other.
class Properties : public PluginTest {
 protected:
  DefinitionPtr definition = createDefinition(GetParam().name);

  // Takes a word out of a freshly saved block: index 2 is read from byte 9, after the version byte
  // and two words. That byte leaves the words unaligned, hence memcpy. The index must lie within
  // the block, as it is not checked.
  uint32_t field(int index) {
    const std::vector<uint8_t> block = savedBlock(*definition);
    uint32_t word;
    std::memcpy(&word, &block[1 + 4 * index], sizeof word);
    return word;
  }
  std::vector<uint32_t> selectorWords(uint32_t id) {
    ValuePtr value(definition->GetPropertyValue(nullptr, id));
    EXPECT_NE(value, nullptr);
    EXPECT_EQ(value->GetClassID(), kDataValueClassId);
    const auto* data = static_cast<CPropDataValue*>(value.get());
    EXPECT_EQ(data->size, 16u);
    std::vector<uint32_t> words(4);
    // With another size the words stay zero, so a short buffer is reported above but not read past
    // its end.
    if (data->size == 16) std::memcpy(words.data(), data->buffer, 16);
    return words;
  }
  uint32_t dwordOf(uint32_t id) {
    ValuePtr value(definition->GetPropertyValue(nullptr, id));
    EXPECT_NE(value, nullptr);
    EXPECT_EQ(value->GetClassID(), kDWordValueClassId);
    return static_cast<CPropDWordValue*>(value.get())->value;
  }
  // The value lives only for the duration of the call, and its size is given in bytes: four words
  // make 16.
  void setSelector(uint32_t id, const std::vector<uint32_t>& words) {
    CPropDataValue value(static_cast<uint32_t>(words.size() * 4), words.data());
    definition->SetPropertyValue(nullptr, id, &value);
  }
};

// The first word of the record tells the two selector forms apart, so the row must have a
// non-empty createParam.
bool isMultiChoice(const ExpectedRow& row) { return row.createParam[0] != 0; }

// Checks the table cell by cell, then which rows share a record, then that a second definition
// hands over the very same table.
TEST_P(Properties, TableGoesToTheManagerAndComesBack) {
  SimulatedPropertyManager manager;
  definition->AddProperties(&manager, 12345);
  ASSERT_EQ(manager.tables.size(), 1u);
  const PropDesc* table = manager.tables[0];
  const std::vector<PropDesc> rows = SimulatedPropertyManager::rowsOf(table);
  // Must stop the test on a mismatch, because the loops below index both lists by the same row
  // number.
  ASSERT_EQ(rows.size(), GetParam().rows.size());
  const PropDesc& end = table[rows.size()];
  EXPECT_TRUE(end.id == 0 && end.nameStringId == 0 && end.infoStringId == 0 && end.type == 0 && end.options == 0 &&
              end.createParam == nullptr)
      << "a row of zeros ends the table";

  // Keyed by address, and emplace keeps the first row for each, so the size ends up as the number
  // of distinct records.
  std::map<const void*, int> rowOfRecord;
  std::set<std::set<int>> sharing;
  for (size_t i = 0; i < rows.size(); ++i) {
    const ExpectedRow& expected = GetParam().rows[i];
    EXPECT_EQ(rows[i].id, expected.id) << "row " << i;
    EXPECT_EQ(rows[i].nameStringId, expected.nameStringId) << "row " << i;
    EXPECT_EQ(rows[i].infoStringId, expected.infoStringId) << "row " << i;
    EXPECT_EQ(rows[i].type, expected.type) << "row " << i;
    EXPECT_EQ(rows[i].options, expected.options) << "row " << i;
    if (expected.createParam.empty()) {
      EXPECT_EQ(rows[i].createParam, nullptr) << "row " << i;
      continue;
    }
    ASSERT_NE(rows[i].createParam, nullptr) << "row " << i;
    std::vector<int32_t> words(expected.createParam.size());
    std::memcpy(words.data(), rows[i].createParam, words.size() * 4);
    EXPECT_EQ(words, expected.createParam) << "row " << i;
    rowOfRecord.emplace(rows[i].createParam, static_cast<int>(i));
  }
  for (const std::vector<int>& group : GetParam().sharedCreateParams) {
    for (int row : group) EXPECT_EQ(rows[row].createParam, rows[group[0]].createParam) << "row " << row;
  }
  size_t records = 0;
  for (const ExpectedRow& row : GetParam().rows) records += !row.createParam.empty();
  // Each group counts once instead of once per row: five rows with records and one group of three
  // give 5 - 2 = 3 distinct addresses. A group must therefore not be empty.
  for (const std::vector<int>& group : GetParam().sharedCreateParams) records -= group.size() - 1;
  EXPECT_EQ(rowOfRecord.size(), records) << "rows not listed as sharing have records of their own";

  DefinitionPtr other = createDefinition(GetParam().name);
  // Has to come before RemoveProperties, while the first table still sits at index 0 and the new
  // one lands at index 1.
  other->AddProperties(&manager, 0);
  EXPECT_EQ(manager.tables[1], table) << "one constant table for every object";
  definition->RemoveProperties(&manager);
  EXPECT_TRUE(manager.tables.empty());
  // A null manager must be tolerated by both calls; getting past them is the whole check.
  definition->AddProperties(nullptr, 0);
  definition->RemoveProperties(nullptr);
}

TEST_P(Properties, ValuesHoldTheirFields) {
  for (const ExpectedRow& row : GetParam().rows) {
    SCOPED_TRACE(row.id);
    if (row.type == PropTypeSpinEdit) {
      EXPECT_EQ(dwordOf(row.id), field(row.fieldIndex));
    } else if (row.type == PropTypeDirSelector) {
      const uint32_t count = static_cast<uint32_t>(row.createParam[1]);
      // A selector value is four words. A multiple choice puts the field in word 1 and a single
      // choice in word 0; word 2 holds the count from the create parameter. A field of 5 with a
      // count of 32 gives {0, 5, 32, 0} or {5, 0, 32, 0}.
      const std::vector<uint32_t> expected = isMultiChoice(row) ? std::vector<uint32_t>{0, field(row.fieldIndex), count, 0}
                                                                : std::vector<uint32_t>{field(row.fieldIndex), 0, count, 0};
      EXPECT_EQ(selectorWords(row.id), expected);
    } else {
      EXPECT_EQ(dwordOf(row.id), 0u) << "check boxes travel through GetPropertyCheck";
    }
  }
}

TEST_P(Properties, UnknownIdsGiveAWordOfZeroAndChangeNothing) {
  // The ids lie at and around the edges of the property range. Some may be real rows in a plug-in
  // with a longer table, so those are skipped for it.
  for (uint32_t id : {0u, PropIdBase - 1, PropIdBase + 11, PropIdBase + 100, 0xFFFFFFFFu}) {
    bool inTable = false;
    for (const ExpectedRow& row : GetParam().rows) inTable |= row.id == id;
    if (inTable) continue;
    EXPECT_EQ(dwordOf(id), 0u) << id;
    CPropDWordValue word(77);
    definition->SetPropertyValue(nullptr, id, &word);
    setSelector(id, {1, 2, 3, 4});
    definition->SetPropertyCheck(nullptr, id, 1);
    EXPECT_EQ(definition->GetPropertyCheck(nullptr, id), 0) << id;
    // Comparing the whole block catches a write to any field, whichever of the three setters made
    // it.
    EXPECT_EQ(savedBlock(*definition), GetParam().defaultBlock) << id;
  }
}

TEST_P(Properties, SettersStoreValuesAsTheyCome) {
  uint32_t next = 200;  // beyond every editor range
  for (const ExpectedRow& row : GetParam().rows) {
    SCOPED_TRACE(row.id);
    // Each row gets a value of its own, 201, 202 and so on, so a value stored in another row's
    // field would show.
    ++next;
    if (row.type == PropTypeSpinEdit) {
      CPropDWordValue value(next);
      definition->SetPropertyValue(nullptr, row.id, &value);
      EXPECT_EQ(field(row.fieldIndex), next);
      EXPECT_EQ(dwordOf(row.id), next);
    } else if (row.type == PropTypeDirSelector) {
      // Only the word the selector uses is taken; the others are ignored.
      setSelector(row.id, isMultiChoice(row) ? std::vector<uint32_t>{16, next, 2, 9} : std::vector<uint32_t>{next, 7, 2, 9});
      EXPECT_EQ(field(row.fieldIndex), next);
    }
  }
}

TEST_P(Properties, SettersIgnoreValuesTheyCannotRead) {
  for (const ExpectedRow& row : GetParam().rows) {
    if (row.type == PropTypeCheckbox) continue;
    SCOPED_TRACE(row.id);
    definition->SetPropertyValue(nullptr, row.id, nullptr);
    CPropDataValue empty(0, nullptr);
    definition->SetPropertyValue(nullptr, row.id, &empty);
    if (row.type == PropTypeDirSelector) {
      // A buffer that ends before the word the selector reads.
      const uint32_t words[4] = {0xAAAA, 0xBBBB, 0, 0};
      // One byte short in both forms: word 1 covers bytes 4 to 7 and needs 8 bytes, word 0 covers
      // bytes 0 to 3 and needs 4.
      CPropDataValue shortValue(isMultiChoice(row) ? 7 : 3, words);
      definition->SetPropertyValue(nullptr, row.id, &shortValue);
      CPropDWordValue otherClass(0xCCCC);
      definition->SetPropertyValue(nullptr, row.id, &otherClass);
    } else {
      // The buffer is long enough to hold a word, so only its class can make the spin edit refuse
      // it.
      CPropDataValue otherClass(16, "0123456789abcdef");
      definition->SetPropertyValue(nullptr, row.id, &otherClass);
    }
    EXPECT_EQ(savedBlock(*definition), GetParam().defaultBlock);
  }
}

TEST_P(Properties, CheckBoxesAreBitsOfTheirField) {
  for (const ExpectedRow& row : GetParam().rows) {
    if (row.type != PropTypeCheckbox) {
      definition->SetPropertyCheck(nullptr, row.id, 1);
      EXPECT_EQ(definition->GetPropertyCheck(nullptr, row.id), 0) << row.id;
      continue;
    }
    SCOPED_TRACE(row.id);
    const uint32_t before = field(row.fieldIndex);
    EXPECT_EQ(definition->GetPropertyCheck(nullptr, row.id), (before & row.checkBit) != 0);
    // State 5 shows that the argument is a truth value and not a mask. With a field of 4 and a
    // check bit of 2, setting gives 6 and clearing gives 4 again.
    definition->SetPropertyCheck(nullptr, row.id, 5);
    EXPECT_EQ(field(row.fieldIndex), before | row.checkBit) << "any nonzero state sets the bit, and only it";
    EXPECT_EQ(definition->GetPropertyCheck(nullptr, row.id), 1);
    definition->SetPropertyCheck(nullptr, row.id, 0);
    EXPECT_EQ(field(row.fieldIndex), before & ~row.checkBit);
    EXPECT_EQ(definition->GetPropertyCheck(nullptr, row.id), 0);
  }
  // The loop leaves each check bit cleared, so this comparison relies on the default block having
  // them clear as well.
  EXPECT_EQ(savedBlock(*definition), GetParam().defaultBlock) << "spin edits and selectors have no check state";
}

INSTANTIATE_TEST_SUITE_P(Plugins, Properties, testing::ValuesIn(pluginsUnderTest()), pluginTestName);

}  // namespace
