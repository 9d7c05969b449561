/*
 * Checks the property side of a definition: the value objects it hands out, those it is given, and
 * its check boxes. Values cross the boundary in both directions, so plug-in values are compared
 * with host values of the same contents, and the number of live host values shows whether the
 * plug-in deleted one it didn't own. Parameters changed through properties are confirmed in the
 * saved block rather than only through the matching getter. checkPropertyValues leaves the setting
 * of check boxes to checkCheckBoxes.
 */
#include "heap_check.h"
#include "plugin_under_check.h"
#include "property_values.h"
#include "stack_check.h"

namespace {

// The 16 bytes a selector row's value holds for the parameter word.
DirSelectorValue selectorValue(const ExpectedRow& row, uint32_t word) {
  // A nonzero createParam[0] puts the parameter in the second word, otherwise it goes in the
  // first; createParam[1] is passed on as the third. For word 5, {0, 32} gives {5, 0, 32, 0} and
  // {1, 32} gives {0, 5, 32, 0}.
  const bool multiChoice = row.createParam[0] != 0;
  return {multiChoice ? 0 : word, multiChoice ? word : 0, static_cast<uint32_t>(row.createParam[1]), 0};
}

// A host value holding what the plug-in's value for row should hold when its parameter is word.
CPropValue* hostValueFor(const ExpectedRow& row, uint32_t word) {
  // The caller owns the returned value and must delete it.
  if (isDirSelector(row)) {
    const DirSelectorValue words = selectorValue(row, word);
    return new CPropDataValue(sizeof words, &words);
  }
  return new CPropDWordValue(word);
}

// Reads a plug-in's value as the host reads it, through its own classes' layout; true when it holds want.
bool holds(CPropValue* value, const CPropValue* want, uint32_t classId) {
  // The casts are unchecked, so classId must be the class the value really has; checkValueOfRow
  // compares the class IDs before it calls this.
  if (classId == kDataValueClassId) {
    const auto* data = static_cast<CPropDataValue*>(value);
    const auto* wanted = static_cast<const CPropDataValue*>(want);
    return data->size == wanted->size && data->buffer && sameBytes(data->buffer, wanted->buffer, data->size);
  }
  return static_cast<CPropDWordValue*>(value)->value == static_cast<const CPropDWordValue*>(want)->value;
}

// The plug-in's value of one row: read, copied, compared with the host's both ways, then disposed of by Delete
// or by delete (alternately, as disposeByDelete says), with the heap showing it gone.
void checkValueOfRow(PluginUnderCheck& plugin, CMvt* definition, uint32_t id, CPropValue* want, uint32_t classId,
                     bool disposeByDelete) {
  Report& report = plugin.report;
  // A value of the same class but with other contents, so that IsEqual has to compare contents to
  // tell them apart: 3 bytes against a selector's 16, or a word that none of the rows is expected
  // to hold.
  CPropValue* other = classId == kDataValueClassId ? static_cast<CPropValue*>(new CPropDataValue(3, "abc"))
                                                   : new CPropDWordValue(0xBADF00D);
  beginCallGroup();
  CPropValue* value = definition->GetPropertyValue(nullptr, id);
  report.expectStackKept(endCallGroup(), "GetPropertyValue");
  if (!report.check(value != nullptr, Text() << "GetPropertyValue(" << id << ") gives a value")) {
    delete other;
    return;
  }
  beginCallGroup();
  const uint32_t seenClass = value->GetClassID();
  CPropValue* copy = value->CreateCopy();
  // A missing copy gives class 0 here and -1 below, so it fails the checks without being
  // dereferenced.
  const uint32_t copyClass = copy ? copy->GetClassID() : 0;
  const int32_t valueEqualsCopy = copy ? value->IsEqual(copy) : -1;
  const int32_t copyEqualsValue = copy ? copy->IsEqual(value) : -1;
  const int32_t valueEqualsHost = value->IsEqual(want);
  const int32_t valueEqualsOther = value->IsEqual(other);
  report.expectStackKept(endCallGroup(), "CPropValue GetClassID, CreateCopy, IsEqual");

  Text which;
  which << "the value of property " << id;
  // Stops on a wrong class, because holds would then read the object through the wrong layout.
  if (!report.check(seenClass == classId && copyClass == classId,
                    Text() << which.str() << " and its copy have class " << seenClass << ", expected " << classId)) {
    delete other;
    return;
  }
  report.check(holds(value, want, classId), Text() << which.str() << " holds the parameter");
  report.check(copy && holds(copy, want, classId), Text() << which.str() << ": its copy holds the same");
  report.check(valueEqualsCopy == 1 && copyEqualsValue == 1, Text() << which.str() << " equals its copy both ways");
  // Each side's IsEqual is run on an object made by the other module, which works only if both
  // agree on the layout of the values.
  report.check(valueEqualsHost == 1 && want->IsEqual(value) == 1,
               Text() << which.str() << " equals the host's value of the same contents, both ways");
  report.check(valueEqualsOther == 0 && other->IsEqual(value) == 0,
               Text() << which.str() << " differs from another host value, both ways");

  // The buffer's address is taken while value exists; afterwards it only serves as an address to
  // look up on the heap.
  const void* buffer = classId == kDataValueClassId ? static_cast<CPropDataValue*>(value)->buffer : nullptr;
  beginCallGroup();
  // The value and its copy are disposed of in opposite ways, so every call exercises both Delete
  // and delete, and the flag only swaps which object gets which.
  if (disposeByDelete) {
    delete value;
    copy->Delete();
  } else {
    value->Delete();
    delete copy;
  }
  report.expectStackKept(endCallGroup(), "CPropValue Delete and delete");
  report.check(!isLiveCrtBlock(value) && !isLiveCrtBlock(copy) && (!buffer || !isLiveCrtBlock(buffer)),
               Text() << which.str() << " and its copy are freed by " << (disposeByDelete ? "delete" : "Delete"));
  delete other;
}

}  // namespace

// Goes through the default values first, then sets each row to a new word, then tries input that
// must be ignored. The order matters: the first step expects the defaults, which the second
// overwrites.
void checkPropertyValues(PluginUnderCheck& plugin) {
  Report& report = plugin.report;
  const ExpectedPlugin& expected = plugin.expected;
  // The starting count. By the end each host value made here has been deleted, so any difference
  // means one was leaked or deleted twice.
  const int32_t liveAtStart = liveHostValues();
  CMvt* definition = createDefinition(plugin);
  if (!definition) return;

  // The plug-in's values of a new object, and of IDs outside the table (a word value of 0).
  for (int32_t i = 0; i < expected.rowCount; ++i) {
    const ExpectedRow& row = expected.rows[i];
    // A negative field marks a row without a parameter word of its own; its expected word is 0.
    const uint32_t word = row.field < 0 ? 0 : blockWord(expected.defaultBlock, row.field);
    // A check box row's value is a word value of 0. Its state is read through GetPropertyCheck
    // instead.
    CPropValue* want = isCheckbox(row) ? new CPropDWordValue(0) : hostValueFor(row, word);
    checkValueOfRow(plugin, definition, row.id, want, isDirSelector(row) ? kDataValueClassId : kWordValueClassId,
                    i % 2 == 0);
    delete want;
  }
  const uint32_t outside[] = {0, PropIdBase - 1, PropIdBase + 0x40, 0xFFFFFFFF};
  for (uint32_t id : outside) {
    // Lives on the stack, so nothing may delete it; the plug-in's value is only compared with it.
    CPropDWordValue zero(0);
    checkValueOfRow(plugin, definition, id, &zero, kWordValueClassId, id & 1);
  }

  // Host values handed in: each row's parameter takes a new word, read back through the plug-in's value; the
  // plug-in deletes none of them.
  uint8_t before[kLargestBlock], after[kLargestBlock];
  for (int32_t i = 0; i < expected.rowCount; ++i) {
    const ExpectedRow& row = expected.rows[i];
    if (isCheckbox(row)) continue;
    // Differs for each row, 0x00120000 for row 0 and 0x00120602 for row 2, so a word stored in the
    // wrong field is noticed.
    const uint32_t word = 0x00120000u + 0x301u * static_cast<uint32_t>(i);
    CPropValue* given = hostValueFor(row, word);
    if (isDirSelector(row)) {
      // The word the selector does not use carries noise, which the plug-in must ignore.
      auto* words = reinterpret_cast<DirSelectorValue*>(static_cast<CPropDataValue*>(given)->buffer);
      (row.createParam[0] ? words->direction : words->dirMask) = 0x5A5A5A5A;
    }
    // Counted with given already alive. The count must be the same after the call, since the host
    // still owns given and deletes it below.
    const int32_t liveWithGiven = liveHostValues();
    beginCallGroup();
    definition->SetPropertyValue(nullptr, row.id, given);
    report.expectStackKept(endCallGroup(), "SetPropertyValue");
    report.expectEqual(liveHostValues(), liveWithGiven, "host values alive after SetPropertyValue");
    savedBlock(report, definition, after);
    // Looks at the stored word itself, so a setter and getter that agree on the wrong field would
    // still fail.
    report.check(blockWord(after, row.field) == word,
                 Text() << "SetPropertyValue(" << row.id << ") stores " << word << "; the parameter holds "
                        << blockWord(after, row.field));
    // Built afresh rather than reusing given, whose unused selector word holds noise that the
    // plug-in's own value must not repeat.
    CPropValue* want = hostValueFor(row, word);
    checkValueOfRow(plugin, definition, row.id, want, isDirSelector(row) ? kDataValueClassId : kWordValueClassId,
                    i % 2 == 1);
    delete want;
    delete given;
  }

  // What the setters must ignore: no value, a data value without a buffer, an ID outside the table.
  const int32_t size = savedBlock(report, definition, before);
  auto* empty = new CPropDataValue(0, nullptr);
  auto* stray = new CPropDWordValue(77);
  beginCallGroup();
  // Null goes to every row, check boxes included, while the data value without a buffer goes only
  // to selectors, the rows that take data values.
  for (int32_t i = 0; i < expected.rowCount; ++i) {
    definition->SetPropertyValue(nullptr, expected.rows[i].id, nullptr);
    if (isDirSelector(expected.rows[i])) definition->SetPropertyValue(nullptr, expected.rows[i].id, empty);
  }
  definition->SetPropertyValue(nullptr, PropIdBase + 0x40, stray);
  definition->SetPropertyValue(nullptr, PropIdBase - 1, stray);
  report.expectStackKept(endCallGroup(), "SetPropertyValue with nothing to take");
  report.check(savedBlock(report, definition, after) == size && sameBytes(before, after, size),
               "null values, empty data values and IDs outside the table change nothing");
  delete empty;
  delete stray;

  destroyDefinition(plugin, definition);
  report.expectEqual(liveHostValues(), liveAtStart, "host values alive once the host deleted its own");
}

// Tries the check box calls on every row, because rows that aren't check boxes must answer 0 and
// ignore being set. Each check box is cleared again before the next row, so every row starts from
// the same parameters.
void checkCheckBoxes(PluginUnderCheck& plugin) {
  Report& report = plugin.report;
  const ExpectedPlugin& expected = plugin.expected;
  CMvt* definition = createDefinition(plugin);
  if (!definition) return;
  uint8_t before[kLargestBlock], after[kLargestBlock];
  for (int32_t i = 0; i < expected.rowCount; ++i) {
    const ExpectedRow& row = expected.rows[i];
    const int32_t size = savedBlock(report, definition, before);
    beginCallGroup();
    const int32_t initially = definition->GetPropertyCheck(nullptr, row.id);
    // Any nonzero value means on: after 5 is passed, the getter must answer 1 and not 5.
    definition->SetPropertyCheck(nullptr, row.id, 5);
    const int32_t set = definition->GetPropertyCheck(nullptr, row.id);
    report.expectStackKept(endCallGroup(), "GetPropertyCheck, SetPropertyCheck");
    savedBlock(report, definition, after);
    // Gathers the bits that differ in any word into one mask. If a word goes from 0 to 4 and the
    // rest stay, changed is 4, which must equal the row's checkBit; a second altered bit would
    // make it larger.
    uint32_t changed = 0;
    for (int32_t w = 0; w < (size - 1) / 4; ++w) changed |= blockWord(before, w) ^ blockWord(after, w);
    if (isCheckbox(row)) {
      report.check(initially == 0 && set == 1 && changed == row.checkBit,
                   Text() << "check box " << row.id << ": off, then on after SetPropertyCheck(5), changing the bit "
                          << row.checkBit << " only; changed " << changed);
      beginCallGroup();
      // Clearing must restore the block saved before the box was set, byte for byte, not merely
      // make the getter answer 0.
      definition->SetPropertyCheck(nullptr, row.id, 0);
      const int32_t cleared = definition->GetPropertyCheck(nullptr, row.id);
      report.expectStackKept(endCallGroup(), "GetPropertyCheck, SetPropertyCheck");
      report.check(cleared == 0 && savedBlock(report, definition, after) == size && sameBytes(before, after, size),
                   Text() << "check box " << row.id << " cleared again by SetPropertyCheck(0)");
    } else {
      report.check(initially == 0 && set == 0 && changed == 0,
                   Text() << "property " << row.id << " is no check box: GetPropertyCheck 0, SetPropertyCheck ignored");
    }
  }
  destroyDefinition(plugin, definition);
}
