/*
 * Holds the tables by pointer, not as copies: removal drops every entry equal to the given pointer
 * and ignores an unknown one, and rowsOf gives no rows for null.
 */
#include "property_manager.h"

#include <algorithm>

void* SimulatedPropertyManager::DeletingDestructor(uint32_t flags) {
  this->~SimulatedPropertyManager();
  if (flags & 1) ::operator delete(this);
  return this;
}

void SimulatedPropertyManager::RemovePropertyTable(const PropDesc* table) {
  tables.erase(std::remove(tables.begin(), tables.end(), table), tables.end());
}

std::vector<PropDesc> SimulatedPropertyManager::rowsOf(const PropDesc* table) {
  std::vector<PropDesc> rows;
  for (; table && table->id != 0; ++table) rows.push_back(*table);
  return rows;
}
