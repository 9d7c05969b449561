#pragma once
// The movement definition object: the movement's parameters, traded with the editor and the stored block.

#include "movement_tables.h"
#include "mvt.h"
#include "plugin_name.h"

inline namespace PLUGIN_NAMESPACE {

// Slot order as CMvt; holds nothing but MvtParams. Owned by the caller of CreateMvt or Clone, disposed of with Destroy.
class CMvt1 final : public CMvt {
 public:
  void* GetModule() override;
  CMvt* Clone() override;
  int32_t Equals(CMvt* other) override;
  void AddProperties(HostPropertyManager* manager, int32_t) override;
  void RemoveProperties(HostPropertyManager* manager) override;
  CPropValue* GetPropertyValue(void*, uint32_t id) override;
  void SetPropertyValue(void*, uint32_t id, CPropValue* value) override;
  int32_t GetPropertyCheck(void*, uint32_t id) override;
  void SetPropertyCheck(void*, uint32_t id, int32_t state) override;
  int32_t AcceptsAction(int32_t code) override;
  int32_t ReservedProbeG() override { return 0; }
  uint32_t GetDirMask() override;
  int32_t LoadParams(const void* block, int32_t size, int32_t) override;
  int32_t SaveParams(void* buffer, int32_t* size, int32_t) override;
  CRunMvt* CreateRunMovement() override;

  MvtParams params = movement::kDefaults;
};

// Stored block: version byte 0, then every field as a little-endian word.
constexpr int32_t kStoredBlockSize = 1 + static_cast<int32_t>(sizeof(MvtParams));

}  // namespace PLUGIN_NAMESPACE
