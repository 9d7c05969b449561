/*
 * Turns frames and level data into JSON and streams them out as one object. add() opens the
 * "frames" array before the first frame and puts a comma before later ones; finish() closes the
 * array and appends the keys of levelData(). first_ records whether the array has been opened, so
 * finish() has to come once, after the last add().
 */
#include "frame_data.h"

#include "run_state.h"

using nlohmann::json;

namespace {

// Each row starts as free, so a row whose first pixel is solid begins with a run of 0: two solid
// pixels and one free give [0, 2, 1], while two free and three solid give [2, 3]. The runs of a
// row add up to the map's width.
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
  // The answer is written for these three services only; a reader finds no "r" on other calls.
  if (call.service == HostService::DirFromMask || call.service == HostService::Approach ||
      call.service == HostService::TestPosition) {
    data["r"] = call.answer;
  }
  if (call.wroteOuts) data["o"] = {call.outX, call.outY};
  return data;
}

// A value dumped with indent 1, shifted `depth` levels in; JSON text holds no raw newline inside a string.
std::string indented(const json& value, size_t depth) {
  const std::string text = value.dump(1);
  const std::string margin(depth, ' ');
  // The margin goes in front of the first line here and after each newline below, so the whole
  // block moves by the same amount.
  std::string shifted = margin;
  shifted.reserve(text.size() + text.size() / 8);
  for (const char c : text) {
    shifted += c;
    if (c == '\n') shifted += margin;
  }
  return shifted;
}

}  // namespace

json frameData(const FrameRecord& frame) {
  json objects = json::array();
  for (const ObjectFrame& object : frame) {
    json calls = json::array();
    for (const HostCall& call : object.calls) calls.push_back(callData(call));
    json entry = {{"x", object.x},       {"y", object.y},     {"dir", object.dir}, {"speed", object.speed},
                  {"anim", object.anim}, {"m", object.state}, {"c", std::move(calls)}};
    // Left out when empty, so readers must treat a missing "e" as no events.
    if (!object.events.empty()) entry["e"] = object.events;
    objects.push_back(std::move(entry));
  }
  return objects;
}

json levelData(const LevelRun& run) {
  const Level& level = run.level();
  json objects = json::array();
  for (size_t i = 0; i < level.objects.size(); ++i) {
    const LevelObject& object = level.objects[i];
    objects.push_back({{"name", object.name},
                       {"plugin", object.plugin},
                       {"box", {object.setup.width, object.setup.height, object.setup.hotX, object.setup.hotY}},
                       {"state", stateNames(run.movementOf(i))}});
  }
  // An unset timerCoef or seed is written as null rather than left out, so the keys are the same
  // for every level.
  return {{"title", level.title},
          {"width", level.scenery.width()},
          {"height", level.scenery.height()},
          {"timerCoef", level.timerCoef ? json(*level.timerCoef) : json()},
          {"seed", level.seed ? json(*level.seed) : json()},
          {"scenery", sceneryRuns(level.scenery)},
          {"objects", std::move(objects)}};
}

void FrameDataStream::add(const FrameRecord& frame) {
  // A frame lies inside the array inside the object, hence two levels of indent.
  out_ << (first_ ? "{\n \"frames\": [\n" : ",\n") << indented(frameData(frame), 2);
  first_ = false;
}

void FrameDataStream::finish(const LevelRun& run) {
  // "frames" sorts first, so the rest of the object follows it.
  const std::string rest = levelData(run).dump(1);
  // The dump starts with a brace and a newline; substr(2) drops both, since the object is already
  // open, and keeps the first key's indent. Without frames nothing has been opened yet, so the
  // opening is written here with an empty array.
  out_ << (first_ ? "{\n \"frames\": []" : "\n ]") << ",\n" << rest.substr(2) << "\n";
}
