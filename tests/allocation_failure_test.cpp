// Every operation that allocates, with each of its allocations failing in turn. Only the native build can make the
// plug-in's allocations fail: a Windows plug-in carries its own allocator.

#include <gtest/gtest.h>

#if !defined(_WIN32)

#include "allocation_probe.h"
#include "plugin_under_test.h"

namespace {

class AllocationFailure : public PluginTest {
 protected:
  // Runs even when an ASSERT has ended the test early, so an armed failure cannot leak into the
  // next test.
  void TearDown() override { allocation_probe::disarm(); }
};

TEST_P(AllocationFailure, CreateMvtGivesNull) {
  // failAfter takes the number of allocations that still succeed: 0 makes the very next one fail.
  allocation_probe::failAfter(0);
  EXPECT_EQ(pluginExports(GetParam().name).CreateMvt(GetParam().movementId), nullptr);
}

TEST_P(AllocationFailure, CloneAndCreateRunMovementGiveNullAndChangeNothing) {
  DefinitionPtr definition = createDefinition(GetParam().name);
  allocation_probe::failAfter(0);
  EXPECT_EQ(definition->Clone(), nullptr);
  // Armed again, so that CreateRunMovement meets a failure of its own, whatever Clone used up.
  allocation_probe::failAfter(0);
  EXPECT_EQ(definition->CreateRunMovement(), nullptr);
  // Disarmed first, so that reading the block back for the comparison has memory to work with.
  allocation_probe::disarm();
  EXPECT_EQ(savedBlock(*definition), GetParam().defaultBlock);
}

TEST_P(AllocationFailure, PropertyValuesGiveNullOrAnEmptySelectorValue) {
  DefinitionPtr definition = createDefinition(GetParam().name);
  for (const ExpectedRow& row : GetParam().rows) {
    SCOPED_TRACE(row.id);
    allocation_probe::failAfter(0);
    EXPECT_EQ(definition->GetPropertyValue(nullptr, row.id), nullptr) << "no memory for the value object";
    // Only a selector value has a second allocation, its buffer, so the other rows are done here.
    if (row.type != PropTypeDirSelector) continue;
    // The value object is allocated and its buffer is not. The size must then be 0 along with the
    // null buffer, or a reader would follow the null pointer for the bytes it was promised.
    allocation_probe::failAfter(1);
    ValuePtr value(definition->GetPropertyValue(nullptr, row.id));
    ASSERT_NE(value, nullptr) << "a selector value whose buffer cannot be had is still returned";
    const auto* data = static_cast<CPropDataValue*>(value.get());
    EXPECT_EQ(data->size, 0u);
    EXPECT_EQ(data->buffer, nullptr);
  }
  EXPECT_EQ(savedBlock(*definition), GetParam().defaultBlock);
}

TEST_P(AllocationFailure, CopiesGiveNullOrAnEmptyCopy) {
  DefinitionPtr definition = createDefinition(GetParam().name);
  for (const ExpectedRow& row : GetParam().rows) {
    SCOPED_TRACE(row.id);
    // Made before the probe is armed, so the failures below fall on the copy alone.
    ValuePtr value(definition->GetPropertyValue(nullptr, row.id));
    ASSERT_NE(value, nullptr);
    allocation_probe::failAfter(0);
    EXPECT_EQ(value->CreateCopy(), nullptr);
    if (row.type != PropTypeDirSelector) continue;
    allocation_probe::failAfter(1);
    ValuePtr copy(value->CreateCopy());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(static_cast<CPropDataValue*>(copy.get())->size, 0u);
    EXPECT_EQ(static_cast<CPropDataValue*>(copy.get())->buffer, nullptr);
    // The failed copy must leave its source whole, with the 16 bytes of its selector buffer still
    // counted.
    EXPECT_EQ(static_cast<CPropDataValue*>(value.get())->size, 16u) << "the original keeps its bytes";
  }
}

TEST_P(AllocationFailure, NothingElseAllocates) {
  DefinitionPtr definition = createDefinition(GetParam().name);
  const std::vector<uint8_t>& block = GetParam().defaultBlock;
  // Counted after the definition exists, so its own creation is left out. No failure is armed
  // here: an unchanged count over the calls below shows that they have no allocation that could
  // fail, which is why they need no failure test.
  const int64_t before = allocation_probe::allocationCount();
  int32_t size = 0;
  definition->SaveParams(nullptr, &size, 0);
  definition->LoadParams(block.data(), static_cast<int32_t>(block.size()), 0);
  definition->Equals(definition.get());
  definition->AcceptsAction(0x400);
  definition->GetDirMask();
  for (const ExpectedRow& row : GetParam().rows) definition->GetPropertyCheck(nullptr, row.id);
  EXPECT_EQ(allocation_probe::allocationCount(), before);
}

// Each test runs once for each entry of pluginsUnderTest, whose name, movement id, default block
// and property rows reach it through GetParam.
INSTANTIATE_TEST_SUITE_P(Plugins, AllocationFailure, testing::ValuesIn(pluginsUnderTest()), pluginTestName);

}  // namespace

#endif
