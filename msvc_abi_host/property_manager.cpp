/*
 * Records pointers and call counts only; removing a table other than the shown one leaves that one
 * shown.
 */
#include "property_manager.h"

void HostPropertyManager::AddPropertyTable(const PropDesc* table) {
  ++addCalls;
  shown = table;
}

void HostPropertyManager::RemovePropertyTable(const PropDesc* table) {
  ++removeCalls;
  removed = table;
  if (table == shown) shown = nullptr;
}
