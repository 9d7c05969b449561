/*
 * Writes an output file under a temporary name in the target's own folder and renames it over the
 * target on commit. The constructor checks the path and opens the temporary file, callers write
 * through stream(), and commit() flushes, closes and renames. Until commit() has succeeded the
 * destructor deletes the temporary file, so the target itself is touched only by the rename.
 */
#include "output_file.h"

#include <cstdio>
#include <filesystem>

#if defined(_WIN32)
#include <windows.h>
#endif

#include "level_error.h"

namespace fs = std::filesystem;

namespace {

std::string folderOf(const std::string& path) {
  const fs::path parent = fs::path(path).parent_path();
  // A bare name such as "a.json" has an empty parent path, which names no folder, so the current
  // one stands in.
  return parent.empty() ? "." : parent.string();
}

bool replace(const std::string& from, const std::string& to) {
#if defined(_WIN32)
  // On Windows std::rename refuses an existing target, so an older file is replaced through this
  // flag; a POSIX rename replaces it by itself.
  return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
#else
  return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

}  // namespace

void checkOutputPath(const std::string& path) {
  std::error_code error;
  if (path.empty()) throw LevelError("", "an output file needs a name");
  if (fs::is_directory(path, error)) throw LevelError(path, "is a folder; give a file name");
  const std::string folder = folderOf(path);
  if (!fs::is_directory(folder, error)) throw LevelError(path, "the folder " + folder + " does not exist");
}

void makeOutputFolder(const std::string& path) {
  std::error_code error;
  if (fs::is_directory(path, error)) return;
  if (fs::exists(path, error)) throw LevelError(path, "is a file, not a folder for the pictures");
  if (!fs::create_directories(path, error) && !fs::is_directory(path)) {
    throw LevelError(path, "cannot create the folder (" + error.message() + ")");
  }
}

OutputFile::OutputFile(const std::string& path) : path_(path) {
  checkOutputPath(path);
  const fs::path target(path);
  // "out/a.json" is written as "out/.a.json.partial"; staying in the same folder keeps the rename
  // within one file system.
  temporary_ = (target.parent_path() / ("." + target.filename().string() + ".partial")).string();
  stream_.open(temporary_, std::ios::binary | std::ios::trunc);
  if (!stream_) throw LevelError(path, "cannot create the file");
}

OutputFile::~OutputFile() {
  if (committed_) return;
  stream_.close();
  std::remove(temporary_.c_str());
}

void OutputFile::commit() {
  stream_.flush();
  // Read after the flush, so that an error in writing the last buffered bytes counts too; close()
  // reports its own failure through fail().
  const bool written = static_cast<bool>(stream_);
  stream_.close();
  if (!written || stream_.fail()) throw LevelError(path_, "cannot write the file (is the disk full?)");
  if (!replace(temporary_, path_)) throw LevelError(path_, "cannot put the file in place");
  // Set last: a throw above leaves it false, and the destructor then removes the temporary file.
  committed_ = true;
}
