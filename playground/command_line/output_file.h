#pragma once
// A file the playground writes. It is opened only once every output has been checked, so that a fault found before
// the first frame leaves every file as it was; one the playground created itself is removed again when the run
// fails later. Nothing is renamed or replaced, so a device such as /dev/null stays what it is.

#include <fstream>
#include <string>

class OutputFile {
 public:
  // Throws LevelError naming the path when the file cannot be opened.
  explicit OutputFile(const std::string& path);
  ~OutputFile();  // removes the file it created unless committed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  std::ostream& stream() { return stream_; }
  // Throws LevelError when writing failed.
  void commit();

 private:
  std::string path_;
  bool created_;
  std::ofstream stream_;
  bool committed_ = false;
};

// Checks that `path` names a file in an existing folder and not a folder itself; throws LevelError if not.
void checkOutputPath(const std::string& path);
// Throws LevelError when a file is where the folder should be.
void checkOutputFolder(const std::string& path);
// Creates the folder and its parents unless they exist; throws LevelError when it cannot.
void makeOutputFolder(const std::string& path);
