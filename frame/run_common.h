#pragma once
// The runtime operations the three movements share; each CRunMvt1 derives from this and overrides its own.

#include <cstddef>

#include "host_records.h"
#include "plugin_name.h"
#include "run_mvt.h"

inline namespace PLUGIN_NAMESPACE {

class CMvt1;

// Slot order as CRunMvt. Owned by the host, disposed of with Destroy. The layout every run object starts with: the
// vtable pointer, then definition; each movement's own fields follow (the state fields of its description).
class CRunMvtCommon : public CRunMvt {
 public:
  // Binds definition; when there is one, the movement's begin(obj) sets its starting state.
  void Init(CMvt* def, HostObject* obj) final;
  int32_t GetKindCode() override { return 1; }
  void SetPosition(HostObject* obj, int32_t x, int32_t y) override;
  void SetX(HostObject* obj, int32_t x) override;
  void SetY(HostObject* obj, int32_t y) override;
  void Stop(HostObject* obj, int32_t backOut) override;
  void Bounce(HostObject* obj, int32_t backOut) override;
  void Reverse(HostObject* obj) override;
  void SetSpeed(HostObject* obj, int32_t speed) override { obj->speed = speed; }
  void SetDirection(HostObject* obj, int32_t dir) override { obj->dir = dir; }
  int32_t GetSpeed(HostObject* obj) override { return obj->speed; }

  // The definition object the host keeps alive as long as this one; read, never written, never owned.
  const CMvt1* definition = nullptr;

 protected:
  ~CRunMvtCommon() = default;
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(CRunMvtCommon, definition) == 4, "definition right after the vtable pointer");
#pragma GCC diagnostic pop

struct BackOutAnswer {
  int32_t found;
  int32_t x;
  int32_t y;
};

// Asks the host for the first free position from the object towards its previous position. The outs start at the
// object's own position, so a host that writes nothing leaves the object where it is.
BackOutAnswer approachPreviousPosition(HostObject* obj);

}  // namespace PLUGIN_NAMESPACE
