/*
 * Checks how a definition's parameters are saved, loaded, cloned and compared, using blocks whose
 * contents are known in advance. A block is a version byte followed by 4-byte words. Stored blocks
 * are checked with two definitions, one keeping its defaults and the other taking each load, while
 * cloning is checked by altering one word of a clone at a time. What an object holds is read back
 * through savedBlock.
 */
#include "plugin_under_check.h"
#include "stack_check.h"

namespace {

// A block of the movement's size whose every word is distinct from the defaults and from each other.
void distinctBlock(const ExpectedPlugin& expected, uint8_t* block) {
  // The default block supplies the version byte, then each word is overwritten. A block of 21
  // bytes has (21 - 1) / 4 = 5 words, beginning 0x80000011, 0x80010214, 0x80020417. Distinct words
  // reveal two fields swapped or one left out, which equal values would hide.
  memcpy(block, expected.defaultBlock, static_cast<size_t>(expected.blockSize));
  for (int32_t w = 0; w < (expected.blockSize - 1) / 4; ++w) setBlockWord(block, w, 0x80000011u + 0x10203u * w);
}

}  // namespace

// The steps build on each other: second takes the distinct block, must keep it through all the
// refusals, and finally takes the defaults saved by definition.
void checkStoredBlocks(PluginUnderCheck& plugin) {
  Report& report = plugin.report;
  const ExpectedPlugin& expected = plugin.expected;
  CMvt* definition = createDefinition(plugin);
  CMvt* second = createDefinition(plugin);
  if (!definition || !second) return;
  const int32_t size = expected.blockSize;
  uint8_t saved[kLargestBlock], loaded[kLargestBlock], block[kLargestBlock];
  // The filling makes a write past the end visible: saved[size] must still be 0xEE afterwards.
  // This needs kLargestBlock to be greater than the movement's block size.
  memset(saved, 0xEE, sizeof saved);
  int32_t askedSize = -1, savedSize = -1;
  distinctBlock(expected, block);

  beginCallGroup();
  // With a null buffer, SaveParams only reports the size. The -1 set beforehand shows whether the
  // size was written at all.
  const int32_t asked = definition->SaveParams(nullptr, &askedSize, 0);
  const int32_t wrote = definition->SaveParams(saved, &savedSize, 0);
  const int32_t took = second->LoadParams(block, size, 0);
  report.expectStackKept(endCallGroup(), "SaveParams, LoadParams");
  report.check(asked == 1 && askedSize == size, Text() << "SaveParams(null) answers 1 and the size " << size
                                                       << "; answered " << asked << " and " << askedSize);
  report.check(wrote == 1 && savedSize == size && sameBytes(saved, expected.defaultBlock, size) &&
                   saved[size] == 0xEE,
               "a new object saves exactly the default block, and nothing past it");
  report.check(took == 1 && savedBlock(report, second, loaded) == size && sameBytes(loaded, block, size),
               "a loaded block is saved again to identical bytes");

  struct Refusal {
    const char* what;
    int32_t size;
    uint8_t version;
  };
  // Each case breaks one condition only: the three wrong sizes carry version 0, and the wrong
  // version comes with the right size.
  const Refusal refusals[] = {{"one byte short", size - 1, 0}, {"one byte long", size + 1, 0},
                              {"version byte 1", size, 1},     {"no bytes", 0, 0}};
  for (const Refusal& refusal : refusals) {
    uint8_t wrong[kLargestBlock];
    distinctBlock(expected, wrong);
    // Makes the refused block differ from the one second already holds. Without it, a block loaded
    // by mistake could leave the same parameters and pass unnoticed.
    setBlockWord(wrong, 0, 0x7777);
    wrong[0] = refusal.version;
    beginCallGroup();
    const int32_t answer = second->LoadParams(wrong, refusal.size, 0);
    report.expectStackKept(endCallGroup(), "LoadParams");
    report.check(answer == 0 && savedBlock(report, second, loaded) == size && sameBytes(loaded, block, size),
                 Text() << "LoadParams refuses a block " << refusal.what << " and keeps its parameters");
  }

  // Until here second held the distinct block, so being equal to definition now can only come from
  // loading the saved defaults.
  beginCallGroup();
  const int32_t loadedDefaults = second->LoadParams(saved, size, 0);
  const int32_t equalAfterLoad = second->Equals(definition);
  report.expectStackKept(endCallGroup(), "LoadParams, Equals");
  report.check(loadedDefaults == 1 && equalAfterLoad == 1, "a block saved by one object makes another equal to it");
  destroyDefinition(plugin, definition);
  destroyDefinition(plugin, second);
}

// Uses a new clone for every parameter word, so each comparison has exactly one differing word and
// Equals is shown to look at every one of them.
void checkCloneAndEquals(PluginUnderCheck& plugin) {
  Report& report = plugin.report;
  const ExpectedPlugin& expected = plugin.expected;
  CMvt* source = createDefinition(plugin);
  if (!source) return;
  uint8_t block[kLargestBlock], sourceBlock[kLargestBlock], cloneBlock[kLargestBlock];
  distinctBlock(expected, block);
  beginCallGroup();
  // The result isn't examined here; a failed load shows in the loop, where the clone's saved bytes
  // are compared with block.
  source->LoadParams(block, expected.blockSize, 0);
  report.expectStackKept(endCallGroup(), "LoadParams");
  const int32_t words = (expected.blockSize - 1) / 4;

  for (int32_t w = 0; w < words; ++w) {
    beginCallGroup();
    CMvt* clone = source->Clone();
    // The -1 stands for a comparison not made, which can't be mistaken for the answers 0 and 1.
    const int32_t equalOneWay = clone ? source->Equals(clone) : -1;
    const int32_t equalOtherWay = clone ? clone->Equals(source) : -1;
    report.expectStackKept(endCallGroup(), "Clone, Equals");
    if (!report.check(clone != nullptr, "Clone gives a definition object")) break;
    report.check(equalOneWay == 1 && equalOtherWay == 1 && savedBlock(report, clone, cloneBlock) == expected.blockSize &&
                     sameBytes(cloneBlock, block, expected.blockSize),
                 "a clone holds its source's parameters and equals it both ways");

    uint8_t changed[kLargestBlock];
    memcpy(changed, block, sizeof changed);
    // Flips one bit of word w and leaves the others alone: word 0 goes from 0x80000011 to
    // 0x80000111.
    setBlockWord(changed, w, blockWord(block, w) ^ 0x100u);
    beginCallGroup();
    clone->LoadParams(changed, expected.blockSize, 0);
    const int32_t changedOneWay = source->Equals(clone);
    const int32_t changedOtherWay = clone->Equals(source);
    report.expectStackKept(endCallGroup(), "LoadParams, Equals");
    report.check(changedOneWay == 0 && changedOtherWay == 0,
                 Text() << "a clone with parameter word " << w << " changed no longer equals its source, both ways");
    // The source must still save the original block, which shows that the clone has parameters of
    // its own and doesn't share them.
    report.check(savedBlock(report, source, sourceBlock) == expected.blockSize &&
                     sameBytes(sourceBlock, block, expected.blockSize),
                 Text() << "changing parameter word " << w << " of a clone leaves its source alone");
    beginCallGroup();
    delete clone;
    report.expectStackKept(endCallGroup(), "delete of a clone");
  }
  destroyDefinition(plugin, source);
}
