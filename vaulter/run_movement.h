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
  // Below a coefficient of 1: the part of a normal frame's time since the last vertical step. At offset 32 on every
  // platform, where 32-bit Linux would otherwise align a double to 4.
  alignas(8) double airTime = 0.0;

 private:
  void startJump(HostObject* obj);
  // Whether this frame makes a vertical step, and the coefficient it is scaled by.
  bool verticalStepDue(double coef, double& stepCoef);
};

MVX_ASSERT_RUN_STATE(CRunMvt1, curGravity);
MVX_ASSERT_RUN_STATE(CRunMvt1, vSpeed);
MVX_ASSERT_RUN_STATE(CRunMvt1, state);
MVX_ASSERT_RUN_STATE(CRunMvt1, airTime);

}  // namespace vaulter
