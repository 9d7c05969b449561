/*
 * Wraps the plug-in calls that several checks share, each in a call group of its own whose stack
 * drift is reported. The remaining helpers read, write and compare the bytes of a stored block.
 */
#include "plugin_under_check.h"

#include "stack_check.h"

CMvt* createDefinition(PluginUnderCheck& plugin) {
  beginCallGroup();
  CMvt* definition = plugin.exports.CreateMvt(plugin.expected.movementId);
  plugin.report.expectStackKept(endCallGroup(), "CreateMvt");
  plugin.report.check(definition != nullptr, "CreateMvt gives a definition object");
  return definition;
}

void destroyDefinition(PluginUnderCheck& plugin, CMvt* definition) {
  beginCallGroup();
  definition->Destroy();
  plugin.report.expectStackKept(endCallGroup(), "CMvt::Destroy");
}

CRunMvt* createRunObject(PluginUnderCheck& plugin, CMvt* definition) {
  beginCallGroup();
  CRunMvt* run = definition->CreateRunMovement();
  plugin.report.expectStackKept(endCallGroup(), "CreateRunMovement");
  // On failure the definition is already gone when null comes back, so the caller must not touch
  // or destroy it again.
  if (!plugin.report.check(run != nullptr, "CreateRunMovement gives a runtime object")) {
    destroyDefinition(plugin, definition);
  }
  return run;
}

int32_t savedBlock(Report& report, CMvt* definition, uint8_t* block) {
  // The known filler makes bytes SaveParams leaves alone predictable, and a size of -1 shows that
  // it stored none.
  memset(block, 0xEE, kLargestBlock);
  int32_t size = -1;
  beginCallGroup();
  definition->SaveParams(block, &size, 0);
  report.expectStackKept(endCallGroup(), "SaveParams");
  return size;
}

uint32_t blockWord(const uint8_t* block, int32_t n) {
  // Words start at odd offsets, word 1 at byte 5, so they are assembled bytewise, lowest byte
  // first.
  const uint8_t* at = block + 1 + 4 * n;
  return at[0] | uint32_t{at[1]} << 8 | uint32_t{at[2]} << 16 | uint32_t{at[3]} << 24;
}

void setBlockWord(uint8_t* block, int32_t n, uint32_t word) {
  for (int32_t i = 0; i < 4; ++i) block[1 + 4 * n + i] = static_cast<uint8_t>(word >> (8 * i));
}

bool sameBytes(const void* a, const void* b, int32_t count) { return memcmp(a, b, static_cast<size_t>(count)) == 0; }
