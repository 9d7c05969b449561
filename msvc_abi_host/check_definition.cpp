/*
 * Checks a definition object's reserved slots, its property table and the action codes it accepts,
 * against the values in ExpectedPlugin. The calls under test run between beginCallGroup and
 * endCallGroup, with their results kept in locals, and the comparisons follow once the group is
 * closed. The parameter block is saved before and after the first group, so a slot that quietly
 * altered a parameter would show up. The table is compared after RemoveProperties, through the
 * pointer the manager had been given.
 */
#include "plugin_under_check.h"
#include "property_manager.h"
#include "stack_check.h"

namespace {

// Compares the plug-in's table with the expected rows one by one, then the closing row. It trusts
// expected.rowCount for the length and doesn't search for the end, so that count must match the
// plug-in's table. A null table is reported and ends the check, as nothing could be read from it.
void checkPropertyTable(PluginUnderCheck& plugin, const PropDesc* table) {
  Report& report = plugin.report;
  const ExpectedPlugin& expected = plugin.expected;
  if (!report.check(table != nullptr, "AddProperties hands the manager a table")) return;
  for (int32_t i = 0; i < expected.rowCount; ++i) {
    const ExpectedRow& want = expected.rows[i];
    const PropDesc& row = table[i];
    bool same = row.id == want.id && row.nameStringId == want.nameStringId &&
                row.infoStringId == want.infoStringId && row.type == want.type && row.options == want.options;
    // createParam is compared by content, since its address differs between the two modules: 2
    // words (8 bytes) for a spin edit, 3 words (12 bytes) for a direction selector. A row of any
    // other type must have a null pointer there.
    const int32_t words = isSpinEdit(want) ? 2 : isDirSelector(want) ? 3 : 0;
    if (words == 0) {
      same &= row.createParam == nullptr;
    } else {
      same &= row.createParam && sameBytes(row.createParam, want.createParam, words * 4);
    }
    report.check(same, Text() << "property row " << i << " (ID " << want.id << ") as the grid needs it; seen ID "
                              << row.id << ", name " << row.nameStringId << ", type " << row.type);
  }
  // The row after the last expected one must be zero in every field; with 5 expected rows this is
  // table[5].
  const PropDesc& end = table[expected.rowCount];
  report.check(end.id == 0 && end.nameStringId == 0 && end.infoStringId == 0 && end.type == 0 && end.options == 0 &&
                   end.createParam == nullptr,
               "the table ends with a row of zeros after its rows");
}

}  // namespace

// Does nothing further when no definition could be made. The definition made here is used for both
// call groups and is destroyed only at the end.
void checkDefinitionSlots(PluginUnderCheck& plugin) {
  Report& report = plugin.report;
  const ExpectedPlugin& expected = plugin.expected;
  CMvt* definition = createDefinition(plugin);
  if (!definition) return;
  uint8_t before[kLargestBlock], after[kLargestBlock];
  const int32_t size = savedBlock(report, definition, before);
  HostPropertyManager manager;

  beginCallGroup();
  definition->ReservedHook();
  void* module = definition->GetModule();
  const int32_t probeA = definition->ReservedProbeA(7, 9);
  const int32_t probeB = definition->ReservedProbeB();
  const int32_t probeC = definition->ReservedProbeC(7, 9);
  const int32_t probeD = definition->ReservedProbeD(7, 9);
  const int32_t probeE = definition->ReservedProbeE(7, 9);
  definition->ReservedPokeA(1, 2, 3);
  const int32_t probeF = definition->ReservedProbeF();
  definition->ReservedPokeB(4);
  const int32_t probeG = definition->ReservedProbeG();
  const uint32_t dirMask = definition->GetDirMask();
  definition->ReservedPokeC(1, 2, 3, 4);
  definition->AddProperties(&manager, 0x5A5A);
  // Taken before RemoveProperties, because manager.shown must be null afterwards. The copy serves
  // to check which table was removed and to read its rows.
  const PropDesc* shown = manager.shown;
  definition->RemoveProperties(&manager);
  report.expectStackKept(endCallGroup(), "CMvt's reserved slots, GetModule, GetDirMask, Add/RemoveProperties");

  report.check(module == plugin.module, "GetModule() is the plug-in's module handle");
  report.expectEqual(probeA, 0, "ReservedProbeA(7, 9)");
  report.expectEqual(probeB, 2, "ReservedProbeB()");
  report.expectEqual(probeC, 1, "ReservedProbeC(7, 9)");
  report.expectEqual(probeD, 0, "ReservedProbeD(7, 9)");
  report.expectEqual(probeE, 0, "ReservedProbeE(7, 9)");
  report.expectEqual(probeF, 0, "ReservedProbeF()");
  report.expectEqual(probeG, 0, "ReservedProbeG()");
  report.check(dirMask == expected.defaultDirMask, Text() << "GetDirMask() is " << dirMask << ", expected "
                                                          << expected.defaultDirMask);
  report.check(manager.addCalls == 1 && manager.removeCalls == 1, "one AddPropertyTable, one RemovePropertyTable");
  report.check(manager.removed == shown && manager.shown == nullptr, "RemoveProperties takes back the table shown");
  checkPropertyTable(plugin, shown);
  report.check(savedBlock(report, definition, after) == size && sameBytes(before, after, size),
               "the reserved slots and the property table leave the parameters alone");

  // Candidates for refusal, not a fixed list: a movement may accept some of these codes, and the
  // last loop skips those found in expected.actions.
  constexpr int32_t kRefused[] = {0x0000, 0x0100, 0x0401, 0x0700, 0x2F00, 0xFFFF};
  // The arrays hold 16 results, so expected.actionCount must not exceed 16. The 6 of refused has
  // to follow the length of kRefused, as do the two loops that run to 6.
  int32_t accepted[16] = {}, acceptedHigh[16] = {}, refused[6] = {};
  beginCallGroup();
  for (int32_t i = 0; i < expected.actionCount; ++i) {
    accepted[i] = definition->AcceptsAction(expected.actions[i]);
    // Only the low 16 bits may decide. An action 0x0200, for example, is also passed as 0xABCD0200
    // and must be accepted just the same.
    acceptedHigh[i] = definition->AcceptsAction(static_cast<int32_t>(0xABCD0000u | expected.actions[i]));
  }
  for (int32_t i = 0; i < 6; ++i) refused[i] = definition->AcceptsAction(kRefused[i]);
  report.expectStackKept(endCallGroup(), "AcceptsAction");
  for (int32_t i = 0; i < expected.actionCount; ++i) {
    report.check(accepted[i] == 1 && acceptedHigh[i] == 1,
                 Text() << "AcceptsAction accepts " << uint32_t{expected.actions[i]} << ", whatever its upper bits");
  }
  for (int32_t i = 0; i < 6; ++i) {
    bool listed = false;
    for (int32_t j = 0; j < expected.actionCount; ++j) listed |= expected.actions[j] == kRefused[i];
    if (!listed) {
      report.check(refused[i] == 0, Text() << "AcceptsAction refuses " << static_cast<uint32_t>(kRefused[i]));
    }
  }

  destroyDefinition(plugin, definition);
}
