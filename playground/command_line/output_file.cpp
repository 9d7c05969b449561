#include "output_file.h"

#include <cstdio>
#include <filesystem>

#include "level_error.h"

namespace fs = std::filesystem;

namespace {

std::string folderOf(const std::string& path) {
  const fs::path parent = fs::path(path).parent_path();
  return parent.empty() ? "." : parent.string();
}

}  // namespace

void checkOutputPath(const std::string& path) {
  std::error_code error;
  if (path.empty()) throw LevelError("", "an output file needs a name");
  if (fs::is_directory(path, error)) throw LevelError(path, "is a folder; give a file name");
  const std::string folder = folderOf(path);
  if (!fs::is_directory(folder, error)) throw LevelError(path, "the folder " + folder + " does not exist");
}

void checkOutputFolder(const std::string& path) {
  std::error_code error;
  if (fs::exists(path, error) && !fs::is_directory(path, error)) {
    throw LevelError(path, "is a file, not a folder for the pictures");
  }
}

void makeOutputFolder(const std::string& path) {
  checkOutputFolder(path);
  std::error_code error;
  if (fs::is_directory(path, error)) return;
  if (!fs::create_directories(path, error) && !fs::is_directory(path, error)) {
    throw LevelError(path, "cannot create the folder (" + error.message() + ")");
  }
}

OutputFile::OutputFile(const std::string& path) : path_(path) {
  std::error_code error;
  created_ = !fs::exists(path, error);
  stream_.open(path, std::ios::binary | std::ios::trunc);
  if (!stream_) throw LevelError(path, "cannot create the file");
}

OutputFile::~OutputFile() {
  if (committed_) return;
  stream_.close();
  // Only a plain file of its own making: a device or a file that was there before stays.
  std::error_code error;
  if (created_ && fs::is_regular_file(path_, error)) fs::remove(path_, error);
}

void OutputFile::commit() {
  stream_.flush();
  const bool written = static_cast<bool>(stream_);
  stream_.close();
  if (!written || stream_.fail()) throw LevelError(path_, "cannot write the file (is the disk full?)");
  committed_ = true;
}
