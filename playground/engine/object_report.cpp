/*
 * Turns one recorded frame of an object into JSON that sets words beside the raw numbers. The
 * state is matched with the movement's description by position and worded field by field, while
 * each host call gets names for its arguments. The two halves do not depend on each other, so a
 * movement without a description still has its calls reported.
 */
#include "object_report.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "level_words.h"

using nlohmann::json;

namespace {

std::string rounded(double value, int decimals) {
  // No "-0.00" for a value that rounds to nothing.
  if (std::fabs(value) < 0.5 * std::pow(10.0, -decimals)) value = 0.0;
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// A stored parameter word above 2^31 that came into the state unsigned is most often a negative number a game holds:
// say which, rather than leave a game maker with 42949672.76.
std::string wrappedWord(double value) {
  // Only whole numbers from 2^31 up to just below 2^32 qualify. 4294967276 less 2^32 is -20, so a
  // value shown as 42949672.76 is explained as the stored word of -20.
  constexpr double kWords = 4294967296.0;
  if (value < kWords / 2 || value >= kWords || value != std::trunc(value)) return "";
  return " (the stored word of " + rounded(value - kWords, 0) + ", which the movement reads unsigned)";
}

std::string stateText(const StateField& field, double value) {
  switch (field.wording) {
    case StateWording::Names:
      for (const ValueName& name : field.values) {
        // An exact match; a value without a name falls to the field's own fallback text, or to the
        // bare number when it has none.
        if (name.value == value) return name.name;
      }
      return field.otherwise ? field.otherwise : rounded(value, 0);
    case StateWording::VerticalSpeed:
      if (value == 0.0) return "no vertical speed";
      // The value is in tenths of a pixel and negative is upwards: -35 reads "rising 3.50 px a
      // frame".
      return (value < 0 ? "rising " : "falling ") + rounded(std::fabs(value) / 10.0, 2) + " px a frame";
    case StateWording::Acceleration:
      // In hundredths here, so 150 reads 1.50. The wrapped-word note needs the undivided value.
      return "vertical speed grows by " + rounded(value / 100.0, 2) + " px a frame each frame" + wrappedWord(value);
    case StateWording::TimerUnits: return rounded(value, 2) + " timer units into the phase";
    case StateWording::Pixels: return rounded(value, 0) + " px";
    case StateWording::FrameTime: return rounded(value, 2) + " of a frame at the normal rate";
  }
  return rounded(value, 2);
}

// On the ground a jumper keeps the vertical speed it last had in the air without using it: said so, so that
// "on the ground" never stands beside "falling".
bool standing(const MovementDescription& movement, const json& values) {
  for (const FigureDescription& figure : movement.figures) {
    if (figure.kind != FigureKind::Jump) continue;
    // The bounds check below also keeps a frame with fewer state values than the description from
    // being read past its end.
    const size_t at = description::stateIndex(movement, figure.stateField);
    if (at < values.size() && values[at].get<double>() == figure.stateValue) return true;
  }
  return false;
}

// Asks every figure, whatever its kind, since the field is optional and may be null.
bool isVerticalSpeed(const MovementDescription& movement, const StateField& field) {
  for (const FigureDescription& figure : movement.figures) {
    if (figure.verticalSpeedField && description::sameText(figure.verticalSpeedField, field.name)) return true;
  }
  return false;
}

json stateReport(const MovementDescription* movement, const json& values) {
  json state = json::array();
  if (!movement) return state;
  const bool onGround = standing(*movement, values);
  // Fields and values pair up by index, and the shorter list ends the loop.
  for (size_t i = 0; i < movement->state.size() && i < values.size(); ++i) {
    const StateField& field = movement->state[i];
    std::string text = stateText(field, values[i].get<double>());
    // Zero is left out because "no vertical speed" already reads correctly on the ground.
    if (onGround && isVerticalSpeed(*movement, field) && values[i].get<double>() != 0.0) {
      text = "unused on the ground (kept from the air: " + text + ")";
    }
    state.push_back({{"name", field.name}, {"value", values[i]}, {"text", std::move(text)}});
  }
  return state;
}

// Names stand in the order of the call's arguments, so a change to that order must be made here
// too.
std::vector<const char*> argumentNames(HostService service) {
  switch (service) {
    case HostService::SetAnimation: return {"anim"};
    case HostService::DirFromMask: return {"dirMask"};
    case HostService::Approach: return {"x1", "y1", "x2", "y2", "constant", "constant"};
    case HostService::TestPosition: return {"x", "y", "constant", "constant", "constant"};
    case HostService::MoveObject:
    case HostService::Settle: return {};
  }
  return {};
}

json callReport(const HostCall& call) {
  const std::vector<const char*> names = argumentNames(call.service);
  json args = json::array();
  for (int32_t i = 0; i < call.argCount; ++i) {
    // An argument beyond the known names is still reported, under "?", so its value is not lost.
    args.push_back({{"name", i < static_cast<int32_t>(names.size()) ? names[i] : "?"}, {"value", call.args[i]}});
  }
  // Null marks a service that gives no answer, or outputs that were not written, which keeps both
  // apart from a real 0.
  return {{"service", serviceName(call.service)},
          {"args", std::move(args)},
          {"answer", answers(call.service) ? json(call.answer) : json()},
          {"outs", call.wroteOuts ? json::array({call.outX, call.outY}) : json()},
          {"text", describe(call)}};
}

}  // namespace

// The movement may be null: the state is then an empty array and the rest of the frame is reported
// as usual.
json objectReport(const MovementDescription* movement, const ObjectFrame& frame) {
  json calls = json::array();
  for (const HostCall& call : frame.calls) calls.push_back(callReport(call));
  return {{"x", frame.x},
          {"y", frame.y},
          {"dir", frame.dir},
          {"dirName", directionName(frame.dir)},
          {"speed", frame.speed},
          {"anim", frame.anim},
          {"state", stateReport(movement, frame.state)},
          {"calls", std::move(calls)},
          {"events", frame.events}};
}
