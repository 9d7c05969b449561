#include "host_settings.h"

#include "level_words.h"

namespace {

// The directions of the mask that the selector offers, by name; the grid shows no others, so any are said to be
// there besides, to be kept by leaving the row as it is.
std::string directionsText(uint32_t mask, uint32_t offered) {
  std::string text;
  uint32_t hidden = 0;
  for (int32_t dir = 0; dir < 32; ++dir) {
    if (!(mask >> dir & 1u)) continue;
    if (offered >> dir & 1u) text += (text.empty() ? "" : ", ") + directionName(dir);
    else ++hidden;
  }
  if (text.empty()) text = "none";
  if (hidden) {
    text += " (and " + std::to_string(hidden) + (hidden == 1 ? " direction" : " directions") +
            " more that the grid does not show: leave the row as it is to keep them)";
  }
  return text;
}

std::string valueText(const GridRow& row, uint32_t word) {
  switch (row.kind) {
    case RowKind::Check: return word ? "on" : "off";
    case RowKind::Spin: return std::to_string(static_cast<int32_t>(word));
    case RowKind::Directions: return directionsText(word, row.choices());
    case RowKind::Direction: {
      if (!row.parameter || row.parameter->values.size() == 0) return directionName(static_cast<int32_t>(word));
      const nlohmann::json named = namedValue(word, row.parameter->values);
      return named.is_string() ? named.get<std::string>() : named.dump();
    }
    case RowKind::Other: break;
  }
  return {};
}

}  // namespace

std::string hostSettingsText(const std::string& objectName, const MovementParameters& movement, CMvt& definition) {
  std::string text = objectName + " (" + movement.plugin() + ")\n";
  for (const GridRow& row : movement.grid().rows()) {
    if (row.kind == RowKind::Other) continue;
    text += row.name + ": " + valueText(row, movement.valueOf(definition, {row.parameter, &row})) + "\n";
  }
  return text;
}
