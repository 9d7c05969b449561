#include "strict_json.h"

#include <set>
#include <vector>

#include "level_error.h"

using nlohmann::json;

namespace {

// Where the parser is: the open objects and lists, each with the key or index of the member being read.
class PathTracker {
 public:
  bool onEvent(json::parse_event_t event, const json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start:
        enterMember();
        open_.push_back({true, {}, {}, 0});
        break;
      case json::parse_event_t::array_start:
        enterMember();
        open_.push_back({false, {}, {}, 0});
        break;
      case json::parse_event_t::object_end:
      case json::parse_event_t::array_end:
        open_.pop_back();
        break;
      case json::parse_event_t::key: {
        Open& object = open_.back();
        object.key = parsed.get<std::string>();
        if (!object.keys.insert(object.key).second) {
          throw LevelError(pathOfOpen(), "the key \"" + object.key + "\" is given twice");
        }
        break;
      }
      case json::parse_event_t::value:
        enterMember();
        break;
    }
    return true;
  }

 private:
  struct Open {
    bool object;
    std::string key;
    std::set<std::string> keys;
    size_t items;  // in a list: the members begun so far
  };

  void enterMember() {
    if (!open_.empty() && !open_.back().object) ++open_.back().items;
  }

  // The path of the innermost open object.
  std::string pathOfOpen() const {
    std::string path;
    for (size_t i = 0; i + 1 < open_.size(); ++i) {
      if (open_[i].object) path += (path.empty() ? "" : ".") + open_[i].key;
      else path += "[" + std::to_string(open_[i].items - 1) + "]";
    }
    return path;
  }

  std::vector<Open> open_;
};

// "[json.exception.parse_error.101] parse error at line 3, column 5: ..." without the library's tag.
std::string withoutTag(const std::string& message) {
  const size_t end = message.rfind("] ", message.find(' '));
  return !message.empty() && message.front() == '[' && end != std::string::npos ? message.substr(end + 2) : message;
}

}  // namespace

json parseStrictJson(const std::string& text) {
  PathTracker tracker;
  try {
    return json::parse(text, [&](int, json::parse_event_t event, json& parsed) {
      return tracker.onEvent(event, parsed);
    });
  } catch (const json::parse_error& error) {
    throw LevelError("", withoutTag(error.what()));
  }
}
