/*
 * Counts each check and prints only the failures; the other expectations build their message and
 * end in the same check. The globals that the stack marks share are defined here too.
 */
#include "report.h"

// Meaningful only while openCallGroups is above zero.
uint32_t stackAtGroupStart = 0;
int32_t stackDrift = 0;
int32_t openCallGroups = 0;

bool Report::check(bool ok, const Text& what) { return check(ok, what.str()); }

bool Report::check(bool ok, const char* what) {
  if (ok) {
    ++passed_;
    return true;
  }
  ++failed_;
  // The temporary Text lives until the full expression ends, so the pointer from str() is still
  // valid inside printLine.
  printLine((Text() << "FAIL " << subject_ << ": " << what).str());
  return false;
}

bool Report::expectEqual(int32_t seen, int32_t expected, const char* what) {
  return check(seen == expected, Text() << what << ": " << seen << ", expected " << expected);
}

bool Report::expectStackKept(int32_t drift, const char* group) {
  return check(drift == 0, Text() << "stack imbalance: ESP moved by " << drift << " bytes across " << group);
}

void Report::printTotals() const { printLine((Text() << passed_ << " passed, " << failed_ << " failed").str()); }
