#pragma once
// The replay: a level's frames as JSON data, and the page that shows them, one self-contained HTML file.

#include <string>

#include <nlohmann/json.hpp>

#include "frame_data.h"
#include "level.h"
#include "level_run.h"

// The page with its script and style; its data goes where it says /*REPLAY_DATA*/null.
extern const char* const kReplayPage;

// Gathers the frames as they are made; the page holds them all.
class ReplayRecorder {
 public:
  explicit ReplayRecorder(const Level& level) : level_(level) {}
  void add(const FrameRecord& frame) { frames_.push_back(frameData(frame)); }
  // The level's data (see frame_data.h) with the frames added so far.
  nlohmann::json data() const;

 private:
  const Level& level_;
  nlohmann::json frames_ = nlohmann::json::array();
};

std::string replayPage(const nlohmann::json& data);
