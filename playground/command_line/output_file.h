#pragma once
// A file the playground writes. It is reserved first (created when it is not there, left untouched when it is),
// so that its identity can be compared with the inputs' and the other outputs' before a byte is written; it is
// emptied and opened only once every output has been checked, so that a fault found before the first frame leaves
// every file as it was. One the playground created itself is removed again when the run fails. Nothing is renamed
// or replaced, so a device such as /dev/null stays what it is.

#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "file_identity.h"

class OutputFile {
 public:
  // Throws LevelError naming the path when the file cannot be created or opened for writing.
  explicit OutputFile(const std::string& path);
  ~OutputFile();  // removes the file it created unless committed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  const std::string& path() const { return path_; }
  // Empties the file and opens it for writing. Throws LevelError when it cannot.
  std::ostream& open();
  std::ostream& stream() { return stream_; }
  // Throws LevelError when writing failed.
  void commit();

 private:
  std::string path_;
  bool created_;
  std::ofstream stream_;
  bool committed_ = false;
};

// A file the run reads or writes, and what it is to the run: "the level", "--data".
struct RunFile {
  std::string role;
  std::string path;
};

// Throws LevelError when an output is the same file as an input or as another output, by identity: through links,
// "./" or another spelling of the path, or another case on Windows. Outputs that are not there yet cannot be either.
void checkOutputsReplaceNothing(const std::vector<RunFile>& inputs, const std::vector<RunFile>& outputs);

// Checks that `path` names a file in an existing folder and not a folder itself; throws LevelError if not.
void checkOutputPath(const std::string& path);
// Throws LevelError when a file is where the folder should be.
void checkOutputFolder(const std::string& path);
// Creates the folder and its parents unless they exist; throws LevelError when it cannot.
void makeOutputFolder(const std::string& path);
// Why the last file operation failed, in the playground's words: "permission denied", "the disk is full".
std::string whyNot(const std::error_code& error);
