/*
 * Adds the recorded frames to the level's data and puts the resulting JSON into the page's script.
 */
#include "replay.h"

using nlohmann::json;

json ReplayRecorder::data() const {
  json data = levelData(level_);
  data["frames"] = frames_;
  return data;
}

// Bytes that are not valid UTF-8 become replacement characters instead of making dump() throw.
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
  // Only the first marker is replaced; a page without one comes back unchanged.
  if (at != std::string::npos) page.replace(at, marker.size(), escaped);
  return page;
}
