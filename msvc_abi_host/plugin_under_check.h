#pragma once
// One loaded plug-in and the checks run against it, grouped by what they check (one file each).

#include <stdint.h>

#include "expected.h"
#include "exports.h"
#include "interfaces.h"
#include "report.h"
#include "win32.h"

struct PluginUnderCheck {
  const ExpectedPlugin& expected;
  Handle module;
  PluginExports exports;
  Report& report;
};

constexpr int32_t kLargestBlock = 64;

// A new definition object of the plug-in's movement, and its disposal by Destroy.
CMvt* createDefinition(PluginUnderCheck& plugin);
void destroyDefinition(PluginUnderCheck& plugin, CMvt* definition);
// A runtime object of definition; when there is none, the definition is destroyed too and null comes back.
CRunMvt* createRunObject(PluginUnderCheck& plugin, CMvt* definition);
// The stored block of definition into block (kLargestBlock bytes); its size.
int32_t savedBlock(Report& report, CMvt* definition, uint8_t* block);
// Word n of a stored block (the word at byte 1 + 4 n).
uint32_t blockWord(const uint8_t* block, int32_t n);
void setBlockWord(uint8_t* block, int32_t n, uint32_t word);
bool sameBytes(const void* a, const void* b, int32_t count);

// Finds the seven exports by ordinal and by name; false when any is missing (nothing else can then be checked).
bool checkExports(PluginUnderCheck& plugin);
// The answers of the seven exports.
void checkExportAnswers(PluginUnderCheck& plugin);
// Every slot of a definition object, its property table and its actions.
void checkDefinitionSlots(PluginUnderCheck& plugin);
// Property values both ways and check boxes.
void checkPropertyValues(PluginUnderCheck& plugin);
void checkCheckBoxes(PluginUnderCheck& plugin);
// SaveParams and LoadParams, Clone and Equals.
void checkStoredBlocks(PluginUnderCheck& plugin);
void checkCloneAndEquals(PluginUnderCheck& plugin);
// A few hundred frames of Move on a small map of the movement's own.
void checkRunScenario(PluginUnderCheck& plugin);
// Every runtime operation once.
void checkRuntimeOperations(PluginUnderCheck& plugin);
// Destroy, Delete, delete and an explicit destructor call, seen on the heap.
void checkDisposal(PluginUnderCheck& plugin);
