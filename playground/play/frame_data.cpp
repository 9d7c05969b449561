#include "frame_data.h"

#include <charconv>

#include "run_state.h"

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
  if (answers(call.service)) data["r"] = call.answer;
  if (call.wroteOuts) data["o"] = {call.outX, call.outY};
  return data;
}

// A value dumped with indent 1, shifted `depth` levels in; JSON text holds no raw newline inside a string.
std::string indented(const json& value, size_t depth) {
  const std::string text = value.dump(1);
  const std::string margin(depth, ' ');
  std::string shifted = margin;
  shifted.reserve(text.size() + text.size() / 8);
  for (const char c : text) {
    shifted += c;
    if (c == '\n') shifted += margin;
  }
  return shifted;
}

// Writes one frame as frameData(frame) dumped with indent 1 and shifted two levels in, straight from the run: this
// is most of what --data costs, and making the JSON values first took three times as long.
class FrameWriter {
 public:
  explicit FrameWriter(std::string& text) : text_(text) {}

  void frame(const LevelRun& run) {
    if (run.objectCount() == 0) {
      line(2, "[]");
      return;
    }
    line(2, "[\n");
    for (size_t i = 0; i < run.objectCount(); ++i) {
      if (i) text_ += ",\n";
      object(run, i);
    }
    text_ += '\n';
    line(2, "]");
  }

 private:
  void object(const LevelRun& run, size_t i) {
    const HostObject& obj = run.object(i);
    line(3, "{\n");
    key(4, "anim");
    number(obj.anim);
    text_ += ",\n";
    key(4, "c");
    const CallList calls = run.calls(i);
    if (calls.size() == 0) {
      text_ += "[]";
    } else {
      text_ += "[\n";
      for (const HostCall& call : calls) {
        if (&call != calls.begin()) text_ += ",\n";
        this->call(call);
      }
      text_ += '\n';
      line(4, "]");
    }
    text_ += ",\n";
    key(4, "dir");
    number(obj.dir);
    text_ += ",\n";
    const std::vector<std::string>& events = run.events(i);
    if (!events.empty()) {
      key(4, "e");
      text_ += indented(json(events), 4).substr(4);
      text_ += ",\n";
    }
    key(4, "m");
    text_ += indented(run.state(i), 4).substr(4);
    text_ += ",\n";
    key(4, "speed");
    number(obj.speed);
    text_ += ",\n";
    key(4, "x");
    number(obj.x);
    text_ += ",\n";
    key(4, "y");
    number(obj.y);
    text_ += '\n';
    line(3, "}");
  }

  void call(const HostCall& call) {
    line(5, "{\n");
    key(6, "a");
    if (call.argCount == 0) {
      text_ += "[]";
    } else {
      text_ += "[\n";
      for (int32_t a = 0; a < call.argCount; ++a) {
        if (a) text_ += ",\n";
        text_.append(7, ' ');
        number(call.args[static_cast<size_t>(a)]);
      }
      text_ += '\n';
      line(6, "]");
    }
    if (call.wroteOuts) {
      text_ += ",\n";
      key(6, "o");
      text_ += "[\n";
      text_.append(7, ' ');
      number(call.outX);
      text_ += ",\n";
      text_.append(7, ' ');
      number(call.outY);
      text_ += '\n';
      line(6, "]");
    }
    if (answers(call.service)) {
      text_ += ",\n";
      key(6, "r");
      number(call.answer);
    }
    text_ += ",\n";
    key(6, "s");
    text_ += '"';
    text_ += serviceName(call.service);
    text_ += "\"\n";
    line(5, "}");
  }

  void line(size_t depth, const char* text) {
    text_.append(depth, ' ');
    text_ += text;
  }
  void key(size_t depth, const char* name) {
    text_.append(depth, ' ');
    text_ += '"';
    text_ += name;
    text_ += "\": ";
  }
  void number(int32_t value) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text_.append(digits, end);
  }

  std::string& text_;
};

}  // namespace

json frameData(const FrameRecord& frame) {
  json objects = json::array();
  for (const ObjectFrame& object : frame) {
    json calls = json::array();
    for (const HostCall& call : object.calls) calls.push_back(callData(call));
    json entry = {{"x", object.x},       {"y", object.y},     {"dir", object.dir}, {"speed", object.speed},
                  {"anim", object.anim}, {"m", object.state}, {"c", std::move(calls)}};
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
  return {{"title", level.title},
          {"width", level.scenery.width()},
          {"height", level.scenery.height()},
          {"timerCoef", level.timerCoef ? json(*level.timerCoef) : json()},
          {"seed", level.seed ? json(*level.seed) : json()},
          {"scenery", sceneryRuns(level.scenery)},
          {"objects", std::move(objects)}};
}

void FrameDataStream::add(const LevelRun& run) {
  text_ = first_ ? "{\n \"frames\": [\n" : ",\n";
  FrameWriter(text_).frame(run);
  out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
  first_ = false;
}

void FrameDataStream::finish(const LevelRun& run) {
  // "frames" sorts first, so the rest of the object follows it.
  const std::string rest = levelData(run).dump(1);
  out_ << (first_ ? "{\n \"frames\": []" : "\n ]") << ",\n" << rest.substr(2) << "\n";
}
