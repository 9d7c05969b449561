#pragma once
// The files and folders the playground writes, whole or absent. An output's bytes go into a new file beside its
// target, under a name no other run uses, created only if nothing is there; it is moved into the target's place,
// replacing what was there in one step, only once every byte is written, flushed to the disk and the file closed,
// each step checked. Until then the target is as it was, and a run that fails or is stopped leaves it so: the
// new file is removed (interrupt_cleanup.h). Runs that write one target at once each move a whole file there, and
// the last one stays. A target that is a device such as /dev/null is written in place, as nothing can be moved
// over it; a target that is a link to a file is written where the link points, and the link stays.

#include <cstddef>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "file_identity.h"
#include "file_system.h"
#include "interrupt_cleanup.h"

class OutputFile {
 public:
  // How the bytes reach the disk before the file is moved into place: by flushing the file itself as it is
  // closed, or with everything on its file system at once (flushFileSystem), which the owner of many files calls
  // before it commits them. Where a system cannot do the latter, the file is flushed itself.
  enum class Flush { Itself, WithFileSystem };

  // Creates the new file; throws LevelError naming `path`, with the reason, when it cannot.
  explicit OutputFile(const std::string& path, Flush flush = Flush::Itself);
  ~OutputFile();  // removes the new file unless committed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  const std::string& path() const { return path_; }
  // A failed write is kept, and reported by check() or finish(), so that a caller may write on and look once.
  void write(const char* bytes, size_t length);
  // Throws LevelError when a write so far failed.
  void check() const;
  // Flushes and closes the file; throws LevelError when a write, the flush or the close failed.
  void finish();
  // Moves the finished file into the target's place; throws LevelError when it cannot.
  void commit();

 private:
  [[noreturn]] void fail(const char* what, const std::error_code& error) const;

  std::string path_;
  std::string target_;     // where the file goes: the path, or the file a link there points to
  std::string temporary_;  // the new file; empty for a device, written in place
  Flush flush_;
  WrittenFile file_;
  std::error_code writeError_;
  std::optional<interrupt_cleanup::Entry> entry_;
};

// A stream of text into an output file, in blocks; its failures are the file's.
class OutputStream : public std::ostream {
 public:
  explicit OutputStream(OutputFile& file);
  ~OutputStream() override;
  // Writes what the stream holds into the file; then OutputFile::finish.
  void finish();

 private:
  class Buffer;
  std::unique_ptr<Buffer> buffer_;
  OutputFile& file_;
};

// The folder an output's files go into, created with the folders on its way when it is not there. Those it created
// are removed again unless kept, when they are empty, and when the run is stopped.
class OutputFolder {
 public:
  // Throws LevelError naming `path` when it cannot be created.
  explicit OutputFolder(const std::string& path);
  ~OutputFolder();
  OutputFolder(const OutputFolder&) = delete;
  OutputFolder& operator=(const OutputFolder&) = delete;
  void keep();

 private:
  void removeCreated();

  std::vector<std::pair<std::string, interrupt_cleanup::Entry>> created_;  // outermost first
};

// A file the run reads or writes, and what it is to the run: "the level", "--data". An output known not to be
// there (`absent`) is compared by its folder and name without a look at the disk.
struct RunFile {
  std::string role;
  std::string path;
  bool absent = false;
};

// Throws LevelError when an output is the same file as an input or as another output, by identity: through links,
// "./" or another spelling of the path, or another case on Windows. An output that is not there yet is the same
// as another that is not there when both name one place in one folder.
void checkOutputsReplaceNothing(const std::vector<RunFile>& inputs, const std::vector<RunFile>& outputs);

// The files a run plans to write into one folder, as outputs: those that are there found by one look at the
// folder rather than a question a file, the others known to be absent.
std::vector<RunFile> filesInFolder(const std::string& role, const std::string& folder,
                                   const std::vector<std::string>& planned);

// Checks that `path` names a file in an existing folder and not a folder itself; throws LevelError if not.
void checkOutputPath(const std::string& path);
// Throws LevelError when a file is where the folder should be.
void checkOutputFolder(const std::string& path);
// Why a file operation failed, in the playground's words: "permission denied", "the disk is full".
std::string whyNot(const std::error_code& error);
