#pragma once
// The host's property manager: keeps the descriptor tables a definition object hands over until it takes them back.

#include <vector>

#include "property_editor.h"

class SimulatedPropertyManager final : public HostPropertyManager {
 public:
  void* DeletingDestructor(uint32_t flags) override;
  void AddPropertyTable(const PropDesc* table) override { tables.push_back(table); }
  void ReservedManagerA() override {}
  void ReservedManagerB() override {}
  void RemovePropertyTable(const PropDesc* table) override;

  // The rows of a table, up to its row of zeros.
  static std::vector<PropDesc> rowsOf(const PropDesc* table);

  std::vector<const PropDesc*> tables;
};
