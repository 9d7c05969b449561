#pragma once
// The Vaulter at run time: falls, lands, follows the ground, walks off edges, and jumps or turns where it decides to.

#include <cstddef>

#include "definition.h"
#include "run_common.h"

inline namespace vaulter {

// Slot order as CRunMvt. Owned by the host; reads its parameters through definition, which it does not own.
class CRunMvt1 final : public CRunMvtCommon {
 public:
  // Bits of state; never both set.
  enum StateFlag : int32_t { onGround = 1, jumping = 2 };

  void Init(CMvt* def, HostObject* obj) override;
  int32_t Move(HostObject* obj) override;
  void Start(HostObject* obj) override;
  void SetGravity(HostObject* obj, int32_t gravity) override;
  int32_t GetGravity(HostObject* obj) override;

  const CMvt1* definition = nullptr;
  double curGravity = 0.0;  // gravity in use: the parameter, until SetGravity replaces it
  double vSpeed = 0.0;      // tenths of a pixel per frame, positive downwards
  int32_t state = 0;        // StateFlag bits; 0 is falling

 private:
  void startJump(HostObject* obj);
};

// Tests read the walker's state at these offsets.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(CRunMvt1, definition) == 4);
static_assert(offsetof(CRunMvt1, curGravity) == 8);
static_assert(offsetof(CRunMvt1, vSpeed) == 16);
static_assert(offsetof(CRunMvt1, state) == 24);
#pragma GCC diagnostic pop

}  // namespace vaulter
