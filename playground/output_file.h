#pragma once
// A file the playground writes: written beside its place under a temporary name and put in place only when the
// whole of it has been written, so that a failed run leaves no half-written output and an older file stays whole.

#include <fstream>
#include <string>

class OutputFile {
 public:
  // Throws LevelError naming the path when its folder does not exist or the file cannot be created.
  explicit OutputFile(const std::string& path);
  ~OutputFile();  // removes the temporary file unless committed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  std::ostream& stream() { return stream_; }
  // Throws LevelError when writing failed or the file cannot be put in place.
  void commit();

 private:
  std::string path_;
  std::string temporary_;
  std::ofstream stream_;
  bool committed_ = false;
};

// Checks that `path` names a file in an existing folder and not a folder itself; throws LevelError if not.
void checkOutputPath(const std::string& path);
// Creates the folder and its parents unless they exist; throws LevelError when it cannot, or a file is in the way.
void makeOutputFolder(const std::string& path);
