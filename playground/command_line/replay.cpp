#include "replay.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "level_error.h"

namespace {

constexpr const char* kPageName = "playground.html";
constexpr const char* kEmptySlot = R"(<script type="application/json" id="embedded-level">null</script>)";
constexpr const char* kSlotStart = R"(<script type="application/json" id="embedded-level">)";

std::vector<std::string> pagePlaces(const std::string& selfDirectory) {
  std::vector<std::string> places{selfDirectory + "/" + kPageName};
#if defined(PLAYGROUND_DIST_DIR)
  places.push_back(std::string(PLAYGROUND_DIST_DIR) + "/" + kPageName);
#endif
  return places;
}

}  // namespace

std::string findLivePage(const std::string& selfDirectory) {
  for (const std::string& place : pagePlaces(selfDirectory)) {
    if (std::ifstream(place, std::ios::binary)) return place;
  }
  return {};
}

std::string missingPageMessage(const std::string& selfDirectory) {
  std::string places;
  for (const std::string& place : pagePlaces(selfDirectory)) places += (places.empty() ? "" : " or ") + place;
  return std::string("the live page ") + kPageName + " is not built (looked for " + places +
         "); build it from the source tree with: cmake --workflow --preset wasm";
}

std::string embeddableLevel(const Level& level, const std::string& text) {
  nlohmann::json document = nlohmann::json::parse(text);
  if (!document.at("scenery").contains("picture")) return text;
  const CollisionMap& map = level.scenery;
  nlohmann::json art = nlohmann::json::array();
  for (int32_t y = 0; y < map.height(); ++y) {
    std::string row(static_cast<size_t>(map.width()), '.');
    for (int32_t x = 0; x < map.width(); ++x) {
      if (map.isSolid(x, y)) row[static_cast<size_t>(x)] = '#';
    }
    art.push_back(std::move(row));
  }
  document["scenery"] = {{"art", std::move(art)}};
  return document.dump(1) + "\n";
}

std::string pageWithLevel(const std::string& page, const std::string& levelText) {
  const size_t slot = page.find(kEmptySlot);
  if (slot == std::string::npos) throw LevelError("", "the live page has no place for a level: rebuild it");
  const std::string quoted = nlohmann::json(levelText).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::string escaped;
  escaped.reserve(quoted.size() + quoted.size() / 16);
  for (const char c : quoted) {
    if (c == '<') escaped += "\\u003c";
    else if (c == '>') escaped += "\\u003e";
    else if (c == '&') escaped += "\\u0026";
    else escaped += c;
  }
  const std::string start = kSlotStart;
  std::string result = page;
  result.replace(slot + start.size(), std::string("null").size(), escaped);
  return result;
}
