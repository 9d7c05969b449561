/*
 * Checks, reserves, writes and commits the playground's output files, and turns system errors into
 * short reasons. The path checks come first, then an OutputFile is constructed, which makes sure
 * the file exists; only then can checkOutputsReplaceNothing compare identities. After that open()
 * empties the file and commit() closes it and keeps it. Without a commit the destructor removes a
 * file the object created.
 */
#include "output_file.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "level_error.h"

namespace fs = std::filesystem;

namespace {

// A bare name such as "out.json" has no parent, which stands for the current folder.
std::string folderOf(const std::string& path) {
  const fs::path parent = fs::path(path).parent_path();
  return parent.empty() ? "." : parent.string();
}

// Reads errno, so call it straight after the failed operation, before another call can change it.
std::string lastError() { return whyNot(std::error_code(errno, std::generic_category())); }

}  // namespace

// The comparisons are with portable conditions, so codes of the generic category and of the
// system's own both match. A code not listed is given by its number.
std::string whyNot(const std::error_code& error) {
  if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted) return "permission denied";
  if (error == std::errc::read_only_file_system) return "the file system is read-only";
  if (error == std::errc::no_space_on_device) return "the disk is full";
  if (error == std::errc::no_such_file_or_directory) return "a folder on the way is missing";
  if (error == std::errc::not_a_directory) return "a part of the path is a file, not a folder";
  if (error == std::errc::filename_too_long) return "the name is too long";
  return "system error " + std::to_string(error.value());
}

void checkOutputPath(const std::string& path) {
  std::error_code error;
  if (path.empty()) throw LevelError("", "an output file needs a name");
  // The overloads taking an error_code do not throw for a file system error, so a path that cannot
  // be examined counts as no folder here.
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
    throw LevelError(path, "cannot create the folder (" + whyNot(error) + ")");
  }
}

void checkOutputsReplaceNothing(const std::vector<RunFile>& inputs, const std::vector<RunFile>& outputs) {
  // Holds pointers into both parameters, which outlive it. A file without an identity is left out.
  std::vector<std::pair<const RunFile*, FileIdentity>> seen;
  for (const RunFile& input : inputs) {
    if (const auto identity = identityOf(input.path)) seen.emplace_back(&input, *identity);
  }
  // Entries below this index are inputs and later ones outputs, which picks the message. It counts
  // seen, not inputs, because some inputs may have been left out.
  const size_t inputCount = seen.size();
  for (const RunFile& output : outputs) {
    const auto identity = identityOf(output.path);
    if (!identity) continue;
    for (size_t i = 0; i < seen.size(); ++i) {
      if (!(seen[i].second == *identity)) continue;
      const RunFile& other = *seen[i].first;
      throw LevelError(output.role, output.path + " is the same file as " +
                                        (i < inputCount ? other.role + " " + other.path + ", which an output never replaces"
                                                        : "the " + other.role + " output " + other.path));
    }
    // An accepted output joins the list, so the next ones are compared with it too.
    seen.emplace_back(&output, *identity);
  }
}

OutputFile::OutputFile(const std::string& path) : path_(path) {
  std::error_code error;
  // Has to be asked before fopen, which creates the file.
  created_ = !fs::exists(path, error);
  // Appending creates the file without emptying one that is there.
  FILE* file = std::fopen(path.c_str(), "ab");
  if (!file) throw LevelError(path, "cannot create the file (" + lastError() + ")");
  std::fclose(file);
}

std::ostream& OutputFile::open() {
  stream_.open(path_, std::ios::binary | std::ios::trunc);
  if (!stream_) throw LevelError(path_, "cannot write the file (" + lastError() + ")");
  return stream_;
}

OutputFile::~OutputFile() {
  if (committed_) return;
  // Closed before removal, since Windows does not remove a file that is open in the ordinary way.
  stream_.close();
  // Only a plain file of its own making: a device or a file that was there before stays.
  std::error_code error;
  if (created_ && fs::is_regular_file(path_, error)) fs::remove(path_, error);
}

void OutputFile::commit() {
  // Flushing brings out errors still hidden in the buffer, and close can fail as well, so both are
  // tested. A throw leaves committed_ false, and the destructor then cleans up.
  stream_.flush();
  const bool written = static_cast<bool>(stream_);
  stream_.close();
  if (!written || stream_.fail()) throw LevelError(path_, "cannot write the file (is the disk full?)");
  committed_ = true;
}
