#pragma once
// The Wanderer at run time: moving phases in a direction the host picks, waiting phases shortened by a random share.

#include "definition.h"
#include "run_common.h"
#include "run_state_field.h"

inline namespace wanderer {

// Slot order as CRunMvt. Owned by the host; reads its parameters through definition, which it does not own.
class CRunMvt1 final : public CRunMvtCommon {
 public:
  // Init's second half, once definition is bound: the movement's starting state.
  void begin(HostObject* obj);
  int32_t Move(HostObject* obj) override;
  void Stop(HostObject* obj, int32_t backOut) override;
  void Start(HostObject* obj) override;
  void SetDirection(HostObject*, int32_t) override {}  // the Wanderer picks its own directions

  double timer = 0.0;    // timer units counted in the current phase
  int32_t waiting = 0;  // 1 in a waiting phase
};

MVX_ASSERT_RUN_STATE(CRunMvt1, timer);
MVX_ASSERT_RUN_STATE(CRunMvt1, waiting);

}  // namespace wanderer
