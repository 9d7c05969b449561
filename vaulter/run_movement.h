#pragma once
// The Vaulter at run time: falls, lands, follows the ground, walks off edges, and jumps or turns where it decides to.

#include "definition.h"
#include "run_common.h"
#include "run_state_field.h"

inline namespace vaulter {

// Slot order as CRunMvt. Owned by the host; reads its parameters through definition, which it does not own.
class CRunMvt1 final : public CRunMvtCommon {
 public:
  // Bits of state; never both set.
  enum StateFlag : int32_t { onGround = 1, jumping = 2 };

  // Init's second half, once definition is bound: the movement's starting state.
  void begin(HostObject* obj);
  int32_t Move(HostObject* obj) override;
  void Start(HostObject* obj) override;
  void SetGravity(HostObject* obj, int32_t gravity) override;
  int32_t GetGravity(HostObject* obj) override;

  double curGravity = 0.0;  // gravity in use: the parameter, until SetGravity replaces it
  double vSpeed = 0.0;      // tenths of a pixel per frame, positive downwards
  int32_t state = 0;        // StateFlag bits; 0 is falling

 private:
  void startJump(HostObject* obj);
};

MVX_ASSERT_RUN_STATE(CRunMvt1, curGravity);
MVX_ASSERT_RUN_STATE(CRunMvt1, vSpeed);
MVX_ASSERT_RUN_STATE(CRunMvt1, state);

}  // namespace vaulter
