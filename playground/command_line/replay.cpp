#include "replay.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "input_file.h"
#include "level_error.h"
#include "strict_json.h"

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
  nlohmann::json document = parseStrictJson(text);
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

std::string readLivePage(const std::string& path) {
  std::string page = readInputFile({path, "live page", path, false}, kMaxPageBytes);
  if (page.find(kEmptySlot) == std::string::npos) throw LevelError(path, "the live page has no place for a level: rebuild it");
  return page;
}

void writePageWithLevel(std::ostream& out, const std::string& page, const std::string& levelText) {
  const size_t slot = page.find(kEmptySlot);
  if (slot == std::string::npos) throw LevelError("", "the live page has no place for a level: rebuild it");
  const size_t start = slot + std::string(kSlotStart).size();
  out.write(page.data(), static_cast<std::streamsize>(start));
  std::string escaped = "\"";
  for (const char c : levelText) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"') escaped += "\\\"";
    else if (c == '\\') escaped += "\\\\";
    else if (c == '\n') escaped += "\\n";
    else if (c == '\r') escaped += "\\r";
    else if (c == '\t') escaped += "\\t";
    else if (byte < 0x20 || c == '<' || c == '>' || c == '&') {
      char code[8];
      std::snprintf(code, sizeof code, "\\u%04x", byte);
      escaped += code;
    } else {
      escaped += c;
    }
    if (escaped.size() >= 1 << 16) {
      out.write(escaped.data(), static_cast<std::streamsize>(escaped.size()));
      escaped.clear();
    }
  }
  escaped += '"';
  out.write(escaped.data(), static_cast<std::streamsize>(escaped.size()));
  const size_t rest = start + std::string("null").size();
  out.write(page.data() + rest, static_cast<std::streamsize>(page.size() - rest));
}

std::string pageWithLevel(const std::string& page, const std::string& levelText) {
  std::ostringstream out;
  writePageWithLevel(out, page, levelText);
  return out.str();
}
