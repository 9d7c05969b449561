// What the movement makes of a stored value a game maker did not write as it reads it: a negative number in an
// unsigned word, a negative speed, a value beyond the editor's range other than the plug-in's own default.
#include <cstdint>
#include <string>

#include "figure_kinds.h"
#include "figure_words.h"
#include "scratch_level.h"

using nlohmann::json;

namespace {

constexpr double kWords = 4294967296.0;

bool unsignedWord(Unit unit) {
  return unit == Unit::Pixels || unit == Unit::TenthsPerFrame || unit == Unit::HundredthsPerFrame ||
         unit == Unit::TimerUnits;
}

std::string readAs(Unit unit, double word) {
  switch (unit) {
    case Unit::Pixels: return numberText(word, 0) + " px";
    case Unit::TenthsPerFrame: return numberText(word, 0) + " tenths of a pixel a frame, " + numberText(word / 10.0, 1) + " px a frame";
    case Unit::HundredthsPerFrame:
      return numberText(word, 0) + " hundredths, " + numberText(word / 100.0, 2) + " px a frame gained each frame";
    case Unit::TimerUnits:
      return numberText(word, 0) + " timer units, " + framesText(static_cast<int64_t>(word), frameSeconds(1.0)) +
             " at the normal rate";
    default: return numberText(word, 0);
  }
}

}  // namespace

json storedValueNotes(const MeasuredObject& measured) {
  json notes = json::array();
  for (const ParameterDescription& parameter : measured.description.parameters) {
    const GridRow* row = measured.movement.grid().row(parameter.row.id);
    if (!description::inGrid(parameter) || !row || row->kind != RowKind::Spin) continue;
    const int64_t stored = measured.params.at(parameter.key).get<int64_t>();
    const std::string said = row->name + " " + std::to_string(stored) + " stored";
    if (stored < 0 && unsignedWord(parameter.unit)) {
      notes.push_back(said + ": the plug-in reads it as " + readAs(parameter.unit, static_cast<double>(stored) + kWords) +
                      ", the unsigned word it is; the figures are measured with that");
    } else if (stored < 0 && parameter.unit == Unit::HostSpeed) {
      notes.push_back(said + ": a negative speed moves it against the way it faces");
    } else if ((stored < row->minimum() || stored > row->maximum()) &&
               stored != static_cast<int32_t>(parameter.defaultWord)) {
      // A plug-in's own default may lie outside what its editor offers: that is no surprise worth a note.
      notes.push_back(said + ": beyond the editor's " + std::to_string(row->minimum()) + " to " +
                      std::to_string(row->maximum()) + ", read as it is");
    }
  }
  return notes;
}
