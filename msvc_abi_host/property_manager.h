#pragma once
// The host's property manager: it keeps the table a movement hands over, as the property grid would.

#include "interfaces.h"

class HostPropertyManager final : public CPropManager {
 public:
  void AddPropertyTable(const PropDesc* table) override;
  void RefreshProperty(uint32_t) override {}
  void RefreshAll() override {}
  void RemovePropertyTable(const PropDesc* table) override;

  const PropDesc* shown = nullptr;    // the table on show, null when none is
  const PropDesc* removed = nullptr;  // the last table taken back
  int32_t addCalls = 0;
  int32_t removeCalls = 0;
};
