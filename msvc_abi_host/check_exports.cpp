/*
 * Resolves the plug-in's exports into plugin.exports and then checks what they answer for valid
 * and invalid indices, buffers and IDs. checkExports has to run first, and its result tells
 * whether each entry was found, since checkExportAnswers calls through the table without testing
 * it. The answers are collected within one stack-checked group and compared afterwards.
 */
#include "plugin_under_check.h"
#include "stack_check.h"

namespace {

// Stops at the first difference or at the end of a. For "ab" and "abc" it stops at index 2, where
// 0 and 'c' differ, so a prefix doesn't count as equal.
bool sameText(const wchar_t* a, const wchar_t* b) {
  while (*a && *a == *b) ++a, ++b;
  return *a == *b;
}

}  // namespace

bool checkExports(PluginUnderCheck& plugin) {
  void* found[sizeof(kExportNames) / sizeof(kExportNames[0])] = {};
  bool all = true;
  for (uint32_t i = 0; i < sizeof(kExportNames) / sizeof(kExportNames[0]); ++i) {
    const ExportName& e = kExportNames[i];
    found[i] = GetProcAddress(plugin.module, e.name);
    // GetProcAddress takes an ordinal in place of a name when the pointer's value is the ordinal
    // itself, in its low 16 bits.
    void* byOrdinal = GetProcAddress(plugin.module, reinterpret_cast<const char*>(static_cast<uintptr_t>(e.ordinal)));
    // The &= keeps the loop going after a failure, so every missing or mismatched export is
    // reported in one run.
    all &= plugin.report.check(found[i] && found[i] == byOrdinal,
                               Text() << e.name << " is exported by name and as ordinal "
                                      << static_cast<int32_t>(e.ordinal));
  }
  // The pointers are copied over the struct as raw bytes, in the order of kExportNames, so
  // PluginExports must declare its members in that same order. The assertion catches a differing
  // count but not a differing order.
  static_assert(sizeof(found) == sizeof(plugin.exports));
  memcpy(&plugin.exports, found, sizeof found);
  return all;
}

void checkExportAnswers(PluginUnderCheck& plugin) {
  Report& report = plugin.report;
  const PluginExports& e = plugin.exports;
  const uint32_t ownId = plugin.expected.movementId;
  wchar_t name[64], cut[4], untouched[8];
  // A known filling, so that any write by GetMvtName(1) into the buffer shows.
  for (wchar_t& c : untouched) c = L'x';

  beginCallGroup();
  const int32_t movements = e.GetNumberOfMvts();
  const int32_t unicode = e.IsUnicode();
  const uint32_t id0 = e.GetMvtID(0), id1 = e.GetMvtID(1);
  void* icon0 = e.GetMvtIcon(0);
  void* icon1 = e.GetMvtIcon(1);
  const wchar_t* help0 = e.GetMvtHelpFileName(0);
  const wchar_t* help3 = e.GetMvtHelpFileName(3);
  e.GetMvtName(0, name, 64);
  // Room for 4 characters means 3 of the name and the terminator: a name "Sample" must come out as
  // "Sam".
  e.GetMvtName(0, cut, 4);
  e.GetMvtName(1, untouched, 8);
  CMvt* own = e.CreateMvt(ownId);
  // Each ID of the other expected movements must be turned down. Only the number of wrongly made
  // objects is kept, and it must be 0.
  int32_t foreignMade = 0;  // of the other movements' IDs
  for (int32_t i = 0; i < kExpectedPluginCount; ++i) {
    const uint32_t id = kExpectedPlugins[i]->movementId;
    if (id != ownId) foreignMade += e.CreateMvt(id) != nullptr;
  }
  CMvt* none = e.CreateMvt(0);
  report.expectStackKept(endCallGroup(), "the seven exports");

  report.expectEqual(movements, 1, "GetNumberOfMvts()");
  report.expectEqual(unicode, 1, "IsUnicode()");
  report.check(id0 == ownId, Text() << "GetMvtID(0) is " << id0 << ", expected " << ownId);
  report.check(id1 == 0, Text() << "GetMvtID(1) is " << id1 << ", expected 0");
  report.check(icon0 != nullptr, "GetMvtIcon(0) gives an icon");
  report.check(icon1 == nullptr, "GetMvtIcon(1) gives null");
  report.check(help0 && help0[0] == 0 && help3 && help3[0] == 0, "GetMvtHelpFileName gives an empty string");
  report.check(sameText(name, plugin.expected.displayName),
               Text() << "GetMvtName(0) is \"" << name << "\", expected \"" << plugin.expected.displayName << "\"");
  wchar_t expectedCut[4] = {plugin.expected.displayName[0], plugin.expected.displayName[1],
                            plugin.expected.displayName[2], 0};
  report.check(sameText(cut, expectedCut), Text() << "GetMvtName(0) into 4 characters is \"" << cut << "\"");
  bool left = true;
  for (wchar_t c : untouched) left &= c == L'x';
  report.check(left, "GetMvtName(1) leaves the buffer alone");
  report.check(own != nullptr, "CreateMvt(own ID) gives a definition object");
  report.check(foreignMade == 0 && !none, "CreateMvt of another movement's ID, or of 0, gives null");
  if (own) destroyDefinition(plugin, own);
}
