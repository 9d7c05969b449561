#pragma once
// The --out FILE.json of a question about a level (--tune, --jump-target): begun before any work, so that a file
// that would replace the level or its picture is refused first, and written whole once the answer is there.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "level.h"
#include "output_file.h"

class ReportFile {
 public:
  // None when `path` is empty. Throws LevelError as the outputs of a play do.
  ReportFile(const std::string& path, const Level& level, const std::string& levelPath);
  // Writes the report and says so; nothing when there is no file.
  void write(const nlohmann::json& report);

 private:
  std::string path_;
  std::optional<OutputFile> file_;
};
