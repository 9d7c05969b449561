#include "replay.h"

#include "run_inspector.h"

using nlohmann::json;

namespace {

json sceneryRuns(const CollisionMap& map) {
  json rows = json::array();
  for (int32_t y = 0; y < map.height(); ++y) {
    json runs = json::array();
    bool solid = false;
    int32_t length = 0;
    for (int32_t x = 0; x < map.width(); ++x) {
      if (map.isSolid(x, y) != solid) {
        runs.push_back(length);
        solid = !solid;
        length = 0;
      }
      ++length;
    }
    runs.push_back(length);
    rows.push_back(std::move(runs));
  }
  return rows;
}

json callData(const HostCall& call) {
  json data = {{"s", serviceName(call.service)},
               {"a", std::vector<int32_t>(call.args.begin(), call.args.begin() + call.argCount)}};
  if (call.service == HostService::DirFromMask || call.service == HostService::Approach ||
      call.service == HostService::TestPosition) {
    data["r"] = call.answer;
  }
  if (call.wroteOuts) data["o"] = {call.outX, call.outY};
  return data;
}

}  // namespace

json replayData(const LevelRun& run) {
  const Level& level = run.level();
  json objects = json::array();
  for (const LevelObject& object : level.objects) {
    objects.push_back({{"name", object.name},
                       {"plugin", object.plugin},
                       {"box", {object.setup.width, object.setup.height, object.setup.hotX, object.setup.hotY}},
                       {"state", stateNames(object.plugin)}});
  }
  json frames = json::array();
  for (const FrameRecord& record : run.frames()) {
    json frame = json::array();
    for (const ObjectFrame& object : record) {
      json calls = json::array();
      for (const HostCall& call : object.calls) calls.push_back(callData(call));
      json entry = {{"x", object.x},         {"y", object.y},     {"dir", object.dir}, {"speed", object.speed},
                    {"anim", object.anim},   {"m", object.state}, {"c", std::move(calls)}};
      if (!object.events.empty()) entry["e"] = object.events;
      frame.push_back(std::move(entry));
    }
    frames.push_back(std::move(frame));
  }
  json data = {{"title", level.title},
               {"width", level.scenery.width()},
               {"height", level.scenery.height()},
               {"timerCoef", level.timerCoef ? json(*level.timerCoef) : json()},
               {"seed", level.seed ? json(*level.seed) : json()},
               {"scenery", sceneryRuns(level.scenery)},
               {"objects", std::move(objects)},
               {"frames", std::move(frames)}};
  return data;
}

std::string replayPage(const json& data) {
  // "</" inside the script would end it; JSON may write it as "<\/".
  std::string text = data.dump(-1, ' ', false, json::error_handler_t::replace);
  std::string escaped;
  escaped.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    escaped += text[i];
    if (text[i] == '<' && i + 1 < text.size() && text[i + 1] == '/') escaped += '\\';
  }
  std::string page = kReplayPage;
  const std::string marker = "/*REPLAY_DATA*/null";
  const size_t at = page.find(marker);
  if (at != std::string::npos) page.replace(at, marker.size(), escaped);
  return page;
}
