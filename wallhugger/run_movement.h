#pragma once
// The Wallhugger at run time: crawls along floors, walls and ceilings, turning a quarter turn away from the
// surface when the way ahead is blocked and towards it when the surface beside it ends.

#include "definition.h"
#include "run_common.h"
#include "run_state_field.h"

inline namespace wallhugger {

// Slot order as CRunMvt. Owned by the host; reads its turn sets through definition, which it does not own.
class CRunMvt1 final : public CRunMvtCommon {
 public:
  // Init's second half, once definition is bound: the movement's starting state.
  void begin(HostObject* obj);
  int32_t Move(HostObject* obj) override;
  void SetSpeed(HostObject* obj, int32_t speed) override;
  void Bounce(HostObject* obj, int32_t backOut) override;
  void Reverse(HostObject* obj) override;

  int32_t attached = 0;  // 1 from the first wall turn on: only then is the side probed
  int32_t rotation = 0;  // 0 follows a surface on its right, 16 one on its left; any other holds its course
  int32_t skyTurnWait = 0;  // pixels the host must still move it, since its last sky turn, before the next one
  int32_t stride = 0;       // the most pixels the host has moved it in one frame since Init or SetSpeed
};

MVX_ASSERT_RUN_STATE(CRunMvt1, attached);
MVX_ASSERT_RUN_STATE(CRunMvt1, rotation);
MVX_ASSERT_RUN_STATE(CRunMvt1, skyTurnWait);
MVX_ASSERT_RUN_STATE(CRunMvt1, stride);

}  // namespace wallhugger
