#pragma once
// The editor side of the host: property descriptor tables and the host's property manager.
// Threading: the host calls the plug-in, and the plug-in the manager, from the host's one thread, one call at a time.

#include <cstddef>
#include <cstdint>

constexpr uint32_t PropIdBase = 0x52000;

constexpr uint32_t PropTypeCheckbox = 1010;
constexpr uint32_t PropTypeSpinEdit = 1011;
constexpr uint32_t PropTypeDirSelector = 1013;

// One row of the property grid; a table ends with a row of zeros and lives as long as the plug-in.
struct PropDesc {
  uint32_t id;
  uint32_t nameStringId;
  uint32_t infoStringId;
  uint32_t type;
  uint32_t options;
  const void* createParam;
};

// Create parameter of a PropTypeSpinEdit row.
struct SpinEditRange {
  int32_t minimum;
  int32_t maximum;
};

// Create parameter of a PropTypeDirSelector row; style is passed on to the host unchanged.
struct DirSelectorSetup {
  uint32_t multiChoice;
  uint32_t directionCount;
  uint32_t style;
};

// The 16 bytes a direction selector's value carries.
struct DirSelectorValue {
  uint32_t direction;
  uint32_t dirMask;
  uint32_t directionCount;
  uint32_t zero;
};

// The host's property manager: declared in slot order; the conformance test pins each index. Owned by the host;
// the plug-in calls it only during AddProperties and RemoveProperties, which hand it over, and never keeps it.
class HostPropertyManager {
 public:
  // The host's destructor slot; the plug-in never calls it.
  virtual void* DeletingDestructor(uint32_t flags) = 0;

  // Shows the rows of table, ended by a row of zeros, in the grid. The manager keeps the pointer until
  // RemovePropertyTable: the table is constant data that lives as long as the plug-in.
  virtual void AddPropertyTable(const PropDesc* table) = 0;

  virtual void ReservedManagerA() = 0;
  virtual void ReservedManagerB() = 0;

  // Takes the rows of table, the pointer AddPropertyTable was given, out of the grid.
  virtual void RemovePropertyTable(const PropDesc* table) = 0;

 protected:
  ~HostPropertyManager() = default;
};

static_assert(sizeof(PropDesc) == 24);
static_assert(offsetof(PropDesc, createParam) == 20);
static_assert(sizeof(DirSelectorValue) == 16);
