#pragma once
// The Wallhugger at run time: crawls along floors, walls and ceilings, turning a quarter turn away from the
// surface when the way ahead is blocked and towards it when the surface beside it ends.

#include "definition.h"
#include "run_common.h"

inline namespace wallhugger {

// Slot order as CRunMvt. Owned by the host; reads its turn sets through definition, which it does not own.
class CRunMvt1 final : public CRunMvtCommon {
 public:
  void Init(CMvt* def, HostObject* obj) override;
  int32_t Move(HostObject* obj) override;
  void Bounce(HostObject* obj, int32_t backOut) override;
  void Reverse(HostObject* obj) override;

  const CMvt1* definition = nullptr;
  int32_t attached = 0;  // 1 from the first wall turn on: only then is the side probed
  int32_t rotation = 0;  // 0 follows a surface on its right, 16 one on its left; any other holds its course
};

}  // namespace wallhugger
