#include "object_report.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "run_inspector.h"

using nlohmann::json;

namespace {

constexpr const char* kCompass[] = {"right", "up-right", "up", "up-left", "left", "down-left", "down", "down-right"};

std::string rounded(double value, int decimals) {
  // No "-0.00" for a value that rounds to nothing.
  if (std::fabs(value) < 0.5 * std::pow(10.0, -decimals)) value = 0.0;
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// Tenths of a pixel a frame, positive downwards.
std::string verticalSpeedText(double vSpeed) {
  if (vSpeed == 0.0) return "no vertical speed";
  return (vSpeed < 0 ? "rising " : "falling ") + rounded(std::fabs(vSpeed) / 10.0, 2) + " px a frame";
}

json vaulterState(const json& values) {
  // The state comes as "1 on the ground": its number, then its name.
  const std::string state = values.at(0).get<std::string>();
  const size_t space = state.find(' ');
  const int32_t number = std::atoi(state.substr(0, space).c_str());
  const double vSpeed = values.at(1).get<double>();
  const double gravity = values.at(2).get<double>();
  return json::array({
      {{"name", "state"}, {"value", number}, {"text", space == std::string::npos ? state : state.substr(space + 1)}},
      {{"name", "vSpeed"}, {"value", vSpeed}, {"text", verticalSpeedText(vSpeed)}},
      {{"name", "curGravity"},
       {"value", gravity},
       {"text", "vertical speed grows by " + rounded(gravity / 100.0, 2) + " px a frame each frame"}},
  });
}

json wallhuggerState(const json& values) {
  const int32_t attached = values.at(0).get<int32_t>();
  const int32_t rotation = values.at(1).get<int32_t>();
  const std::string sense = rotation == 0    ? "right: wall turns add a quarter turn, sky turns take one off"
                            : rotation == 16 ? "left: wall turns take a quarter turn off, sky turns add one"
                                             : "none: holds its direction at walls and edges";
  return json::array({
      {{"name", "attached"},
       {"value", attached},
       {"text", attached ? "has touched a surface and follows it" : "has not touched a surface yet"}},
      {{"name", "rotation"}, {"value", rotation}, {"text", sense}},
  });
}

json wandererState(const json& values) {
  const int32_t waiting = values.at(1).get<int32_t>();
  const double timer = values.at(2).get<double>();
  return json::array({
      {{"name", "phase"}, {"value", values.at(0)}, {"text", values.at(0)}},
      {{"name", "waiting"}, {"value", waiting}, {"text", waiting ? "in a waiting phase" : "in a moving phase"}},
      {{"name", "timer"}, {"value", timer}, {"text", rounded(timer, 2) + " timer units into the phase"}},
  });
}

json stateReport(const std::string& plugin, const json& values) {
  if (plugin == "Vaulter") return vaulterState(values);
  if (plugin == "Wallhugger") return wallhuggerState(values);
  if (plugin == "Wanderer") return wandererState(values);
  // A plug-in the inspector does not know: its values as they come.
  json state = json::array();
  const std::vector<std::string> names = stateNames(plugin);
  for (size_t i = 0; i < values.size(); ++i) {
    state.push_back({{"name", i < names.size() ? names[i] : std::to_string(i)}, {"value", values[i]},
                     {"text", values[i].dump()}});
  }
  return state;
}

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
    args.push_back({{"name", i < static_cast<int32_t>(names.size()) ? names[i] : "?"}, {"value", call.args[i]}});
  }
  return {{"service", serviceName(call.service)},
          {"args", std::move(args)},
          {"answer", hasAnswer(call.service) ? json(call.answer) : json()},
          {"outs", call.wroteOuts ? json::array({call.outX, call.outY}) : json()},
          {"text", describe(call)}};
}

}  // namespace

std::string directionName(int32_t dir) {
  const int32_t wrapped = static_cast<int32_t>(static_cast<uint32_t>(dir) & 31u);
  if (wrapped % 4 == 0) return kCompass[wrapped / 4];
  char degrees[16];
  std::snprintf(degrees, sizeof degrees, "%g", wrapped * 11.25);
  return std::string(degrees) + "° (between " + kCompass[wrapped / 4] + " and " +
         kCompass[(wrapped / 4 + 1) % 8] + ")";
}

json objectReport(const std::string& plugin, const ObjectFrame& frame) {
  json calls = json::array();
  for (const HostCall& call : frame.calls) calls.push_back(callReport(call));
  return {{"x", frame.x},
          {"y", frame.y},
          {"dir", frame.dir},
          {"dirName", directionName(frame.dir)},
          {"speed", frame.speed},
          {"anim", frame.anim},
          {"state", stateReport(plugin, frame.state)},
          {"calls", std::move(calls)},
          {"events", frame.events}};
}
