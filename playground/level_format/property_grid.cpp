/*
 * Builds the rows of a property grid by letting the definition object add its properties to a
 * simulated property manager, then copying each descriptor out of the tables gathered there. A
 * row's kind, settled once from the descriptor's type and create parameter, later decides which
 * property call reads or writes it. No value is kept here: read and write go to the definition
 * object each time, by the row's id. Rows hold borrowed pointers to create parameters and to the
 * movement's description, so both must outlive the grid.
 */
#include "property_grid.h"

#include <algorithm>
#include <cstring>

#include "mvt.h"
#include "plugin_strings.h"
#include "property_manager.h"
#include "property_values.h"

namespace {

// The create parameter is untyped, so the descriptor's type has to be checked before the cast.
const DirSelectorSetup* selectorOf(const PropDesc& desc) {
  return desc.type == PropTypeDirSelector ? static_cast<const DirSelectorSetup*>(desc.createParam) : nullptr;
}

const SpinEditRange* rangeOf(const PropDesc& desc) {
  return desc.type == PropTypeSpinEdit ? static_cast<const SpinEditRange*>(desc.createParam) : nullptr;
}

// A spin edit or selector with a null create parameter ends as Other, as it has no range or
// direction count to edit by.
RowKind kindOf(const PropDesc& desc) {
  if (desc.type == PropTypeCheckbox) return RowKind::Check;
  if (rangeOf(desc)) return RowKind::Spin;
  if (const DirSelectorSetup* selector = selectorOf(desc)) {
    return selector->multiChoice ? RowKind::Directions : RowKind::Direction;
  }
  return RowKind::Other;
}

// The word of a selector's value it uses: the mask for several choices, the direction for one.
size_t selectorWord(const GridRow& row) { return row.kind == RowKind::Directions ? 1 : 0; }

}  // namespace

int32_t GridRow::minimum() const { return rangeOf(desc) ? rangeOf(desc)->minimum : 0; }
int32_t GridRow::maximum() const { return rangeOf(desc) ? rangeOf(desc)->maximum : 0; }
uint32_t GridRow::directionCount() const { return selectorOf(desc) ? selectorOf(desc)->directionCount : 0; }
uint32_t GridRow::choices() const { return description::selectorChoices(directionCount()); }

PropertyGrid::PropertyGrid(CMvt& definition, const std::string& plugin, const MovementDescription* described) {
  SimulatedPropertyManager manager;
  definition.AddProperties(&manager, 0);
  for (const PropDesc* table : manager.tables) {
    for (const PropDesc& desc : SimulatedPropertyManager::rowsOf(table)) {
      const ParameterDescription* parameter = nullptr;
      if (described) {
        for (const ParameterDescription& candidate : described->parameters) {
          // With no break here, the last parameter with the id would win.
          if (candidate.row.id == desc.id) parameter = &candidate;
        }
      }
      rows_.push_back({desc, pluginString(definition, plugin, desc.nameStringId), kindOf(desc), parameter});
    }
  }
  // Comes last, once every descriptor has been copied.
  definition.RemoveProperties(&manager);
}

const GridRow* PropertyGrid::row(uint32_t id) const {
  for (const GridRow& candidate : rows_) {
    if (candidate.desc.id == id) return &candidate;
  }
  return nullptr;
}

uint32_t PropertyGrid::read(CMvt& definition, const GridRow& row) {
  if (row.kind == RowKind::Check) return definition.GetPropertyCheck(nullptr, row.desc.id) != 0;
  if (row.kind == RowKind::Other) return 0;
  CPropValue* value = definition.GetPropertyValue(nullptr, row.desc.id);
  if (!value) return 0;
  uint32_t word = 0;
  // The class id is checked before the cast; a value of another class reads 0.
  if (row.kind == RowKind::Spin && value->GetClassID() == kDWordValueClassId) {
    word = static_cast<CPropDWordValue*>(value)->value;
  } else if (row.kind != RowKind::Spin && value->GetClassID() == kDataValueClassId) {
    const auto* data = static_cast<CPropDataValue*>(value);
    const size_t offset = selectorWord(row) * 4;
    // A mask lies at offset 4 and so needs 8 bytes of data, a direction needs 4; a shorter buffer
    // reads 0.
    if (data->buffer && data->size >= offset + 4) std::memcpy(&word, data->buffer + offset, sizeof word);
  }
  value->Delete();
  return word;
}

void PropertyGrid::write(CMvt& definition, const GridRow& row, uint32_t word) {
  switch (row.kind) {
    case RowKind::Check: definition.SetPropertyCheck(nullptr, row.desc.id, word != 0); break;
    case RowKind::Spin: {
      CPropDWordValue value(word);
      definition.SetPropertyValue(nullptr, row.desc.id, &value);
      break;
    }
    case RowKind::Directions:
    case RowKind::Direction: {
      // Only the word for the row's kind is set below; the other stays 0.
      DirSelectorValue words{0, 0, row.directionCount(), 0};
      (row.kind == RowKind::Directions ? words.dirMask : words.direction) = word;
      CPropDataValue value(sizeof words, &words);
      definition.SetPropertyValue(nullptr, row.desc.id, &value);
      break;
    }
    case RowKind::Other: break;
  }
}
