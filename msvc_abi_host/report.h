#pragma once
// Counts and prints the checks. A failure prints one line naming the plug-in, the call and what was seen; the run
// ends with "N passed, N failed".

#include <stdint.h>

#include "output.h"

class Report {
 public:
  // The plug-in that following checks concern.
  void setSubject(const char* pluginName) { subject_ = pluginName; }
  bool check(bool ok, const Text& what);
  bool check(bool ok, const char* what);
  bool expectEqual(int32_t seen, int32_t expected, const char* what);
  // Takes endCallGroup()'s drift for the group just ended.
  bool expectStackKept(int32_t drift, const char* group);
  int32_t failed() const { return failed_; }
  void printTotals() const;

 private:
  const char* subject_ = "";
  int32_t passed_ = 0;
  int32_t failed_ = 0;
};
