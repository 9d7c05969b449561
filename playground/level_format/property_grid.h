#pragma once
// A plug-in's parameters as the host's property grid shows them: the rows the definition object hands to the
// property manager, their names from the plug-in's strings, each joined with its parameter in the movement's
// description when the playground has one. Values are read and written through the definition object's own
// property operations, as the host's editor does.

#include <cstdint>
#include <string>
#include <vector>

#include "movement_description.h"
#include "property_editor.h"

class CMvt;

enum class RowKind {
  Spin,        // a number in the editor's range
  Check,       // a check box: 0 or 1
  Directions,  // a direction selector of several choices: a mask
  Direction,   // a direction selector of one choice: a direction
  Other,       // a row the playground cannot edit
};

struct GridRow {
  PropDesc desc;     // as the plug-in hands it over; its create parameter lives as long as the plug-in
  std::string name;  // from the plug-in's strings
  RowKind kind;
  const ParameterDescription* parameter;  // the description's, when the movement is described

  // The editor's range of a spin edit, and the directions a selector offers.
  int32_t minimum() const;
  int32_t maximum() const;
  uint32_t directionCount() const;
  uint32_t choices() const;  // the mask of the directions a selector offers
};

class PropertyGrid {
 public:
  // The rows `definition` hands to a property manager, in grid order; `plugin` names the plug-in whose strings
  // name them.
  PropertyGrid(CMvt& definition, const std::string& plugin, const MovementDescription* described);

  const std::vector<GridRow>& rows() const { return rows_; }
  // Null when there is no row with that id.
  const GridRow* row(uint32_t id) const;

  // The row's word: a spin's value, a selector's direction or mask, a check box's state (0 or 1). An Other row
  // reads 0 and writes nothing.
  static uint32_t read(CMvt& definition, const GridRow& row);
  static void write(CMvt& definition, const GridRow& row, uint32_t word);

 private:
  std::vector<GridRow> rows_;
};
