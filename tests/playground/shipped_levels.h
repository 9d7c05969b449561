#pragma once
// The level files the repository ships, for the tests that play every one of them.

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

// The .json files in the folders, and with `recursive` in their subfolders too, sorted.
inline std::vector<std::string> levelFilesIn(std::initializer_list<const char*> folders, bool recursive = false) {
  std::vector<std::string> paths;
  const auto keep = [&](const std::filesystem::directory_entry& entry) {
    if (entry.path().extension() == ".json") paths.push_back(entry.path().string());
  };
  for (const char* folder : folders) {
    if (recursive) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) keep(entry);
    } else {
      for (const auto& entry : std::filesystem::directory_iterator(folder)) keep(entry);
    }
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}
