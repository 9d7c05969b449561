#pragma once
// Floors: for each benchmarked situation, a movement that makes only the host calls the situation requires, with
// integer arguments and no more state than it needs to stay in that situation. A movement's cost is measured
// against its floor's. Each movement's floors are classes in its folder (<folder>/benchmark/).

#include <cstdint>
#include <memory>

#include "run_mvt.h"

// Slot order as CRunMvt; owned by the benchmark. Init sets the object's speed and a direction from the mask, as
// the movements do.
class FloorMovement : public CRunMvt {
 public:
  FloorMovement(int32_t speed, uint32_t dirMask) : speed_(speed), dirMask_(dirMask) {}
  void Init(CMvt*, HostObject* obj) override;

 protected:
  ~FloorMovement() = default;

 private:
  int32_t speed_;
  uint32_t dirMask_;
};

struct FloorDisposal {
  void operator()(CRunMvt* run) const { run->Destroy(); }
};
using FloorPtr = std::unique_ptr<CRunMvt, FloorDisposal>;

// A situation's floor: makes a new one, Init taking this speed and direction mask.
using Floor = FloorPtr (*)(int32_t speed, uint32_t dirMask);

template <typename FloorClass>
FloorPtr floorOf(int32_t speed, uint32_t dirMask) {
  return FloorPtr(new FloorClass(speed, dirMask));
}

FloorPtr makeFloor(Floor floor, int32_t speed, uint32_t dirMask);
