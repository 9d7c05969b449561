/*
 * Opens the --out file only when a path is given, after checking it against the level and its
 * picture; write then streams the JSON, finishes the stream, commits the file and prints its path.
 */
#include "report_file.h"

#include <cstdio>
#include <vector>

ReportFile::ReportFile(const std::string& path, const Level& level, const std::string& levelPath) : path_(path) {
  if (path.empty()) return;
  checkOutputPath(path);
  std::vector<RunFile> inputs{{"the level", levelPath}};
  if (!level.picture.empty()) inputs.push_back({"its picture", level.picture});
  checkOutputsReplaceNothing(inputs, {{"--out", path}});
  file_.emplace(path);
}

void ReportFile::write(const nlohmann::json& report) {
  if (!file_) return;
  OutputStream stream(*file_);
  stream << report.dump(1) << '\n';
  stream.finish();
  file_->commit();
  std::printf("wrote %s\n", path_.c_str());
}
