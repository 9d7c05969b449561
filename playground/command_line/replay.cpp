/*
 * Puts a level into the live page, a ready HTML file with an empty slot for it. The page is found
 * or named by the caller, readLivePage checks that it has the slot, embeddableLevel makes the
 * level's text independent of other files, and writePageWithLevel copies the page with the text in
 * the slot. The slot is recognised by its exact characters, so the page and the constants here
 * must agree.
 */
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
// The part of kEmptySlot before "null"; the two must stay alike, as its length tells where the
// level goes.
constexpr const char* kSlotStart = R"(<script type="application/json" id="embedded-level">)";

// In order of preference: beside the program first, then the build's page folder when one is
// defined.
std::vector<std::string> pagePlaces(const std::string& selfDirectory) {
  std::vector<std::string> places{selfDirectory + "/" + kPageName};
#if defined(PLAYGROUND_PAGE_DIR)
  places.push_back(std::string(PLAYGROUND_PAGE_DIR) + "/" + kPageName);
#endif
  return places;
}

}  // namespace

std::string findLivePage(const std::string& selfDirectory) {
  for (const std::string& place : pagePlaces(selfDirectory)) {
    // Opening the file is the test, so a page that is there but cannot be read is passed over.
    if (std::ifstream(place, std::ios::binary)) return place;
  }
  return {};
}

std::string missingPageMessage(const std::string& selfDirectory) {
  std::string places;
  for (const std::string& place : pagePlaces(selfDirectory)) places += (places.empty() ? "" : " or ") + place;
  return std::string("the live page ") + kPageName + " is not built (looked for " + places +
         "); build it from the source tree with: cmake --workflow --preset page";
}

std::string embeddableLevel(const Level& level, const std::string& text) {
  // Parsed even when the text is returned as it stands, to learn whether the scenery comes from a
  // picture.
  nlohmann::json document = parseStrictJson(text);
  // The page's own JSON reader takes no byte order mark.
  if (!document.at("scenery").contains("picture")) return text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? text.substr(3) : text;
  const CollisionMap& map = level.scenery;
  nlohmann::json art = nlohmann::json::array();
  for (int32_t y = 0; y < map.height(); ++y) {
    // One character a pixel: a row of four whose middle two are solid becomes ".##.".
    std::string row(static_cast<size_t>(map.width()), '.');
    for (int32_t x = 0; x < map.width(); ++x) {
      if (map.isSolid(x, y)) row[static_cast<size_t>(x)] = '#';
    }
    art.push_back(std::move(row));
  }
  // Replaces the whole scenery object, so the reference to the picture goes and the page needs no
  // second file.
  document["scenery"] = {{"art", std::move(art)}};
  return document.dump(1) + "\n";
}

std::string readLivePage(const std::string& path) {
  std::string page = readInputFile({path, "live page", path, false}, kMaxPageBytes);
  if (page.find(kEmptySlot) == std::string::npos) throw LevelError(path, "the live page has no place for a level: rebuild it");
  return page;
}

// Writes the level as one JSON string, not as an object, so the page's script gets back the text
// exactly. "<", ">" and "&" are escaped as well: a "</script>" within the level would otherwise
// end the element early.
void writePageWithLevel(std::ostream& out, const std::string& page, const std::string& levelText) {
  const size_t slot = page.find(kEmptySlot);
  if (slot == std::string::npos) throw LevelError("", "the live page has no place for a level: rebuild it");
  const size_t start = slot + std::string(kSlotStart).size();
  out.write(page.data(), static_cast<std::streamsize>(start));
  out << '"';
  size_t plain = 0;  // the start of the run of characters that go as they are
  const auto flush = [&](size_t end) { out.write(levelText.data() + plain, static_cast<std::streamsize>(end - plain)); };
  for (size_t i = 0; i < levelText.size(); ++i) {
    const char c = levelText[i];
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && c != '"' && c != '\\' && c != '<' && c != '>' && c != '&') continue;
    flush(i);
    plain = i + 1;
    if (c == '"') out << "\\\"";
    else if (c == '\\') out << "\\\\";
    else if (c == '\n') out << "\\n";
    else if (c == '\r') out << "\\r";
    else if (c == '\t') out << "\\t";
    else {
      char code[8];
      // Six characters and the closing zero fit into the eight.
      std::snprintf(code, sizeof code, "\\u%04x", byte);
      out << code;
    }
  }
  flush(levelText.size());
  out << '"';
  // Skips the slot's "null", which the string has replaced, and goes on with the closing tag.
  const size_t rest = start + std::string("null").size();
  out.write(page.data() + rest, static_cast<std::streamsize>(page.size() - rest));
}

// The same page as a string in memory, for a caller that has no stream.
std::string pageWithLevel(const std::string& page, const std::string& levelText) {
  std::ostringstream out;
  writePageWithLevel(out, page, levelText);
  return out.str();
}
