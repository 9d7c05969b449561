#pragma once
// The few file operations the playground's outputs need, with every failure answered as an error code (errno's
// values, which Windows' errors are translated into where one means the same) rather than hidden: a file created
// exclusively and written, flushed and closed with each step checked; a file moved over another in one step.

#include <cstddef>
#include <string>
#include <system_error>

class WrittenFile {
 public:
  WrittenFile() = default;
  ~WrittenFile();  // closes a file still open, without a word: a caller that cares calls close()
  WrittenFile(const WrittenFile&) = delete;
  WrittenFile& operator=(const WrittenFile&) = delete;

  // A new file at `path`, created only when nothing is there. On Windows it is marked to be deleted when closed
  // until close() keeps it, so that a run ended by force leaves nothing.
  std::error_code createNew(const std::string& path);
  // A file that is there already, written in place: a device such as /dev/null.
  std::error_code openExisting(const std::string& path);
  std::error_code write(const char* bytes, size_t length);
  // Waits until what was written is on the disk.
  std::error_code flushToDisk();
  std::error_code close();
  bool isOpen() const;

 private:
#if defined(_WIN32)
  void* handle_ = reinterpret_cast<void*>(-1);
  bool markedForDeletion_ = false;
#else
  int fd_ = -1;
#endif
};

// Puts `from` in the place of `to`, replacing what is there, in one step: no moment has `to` half written.
std::error_code replaceFile(const std::string& from, const std::string& to);
// Both tidy up after a failure that is reported already, and may be called from a signal handler.
void removeFile(const std::string& path);
// Fails with std::errc::directory_not_empty for a folder that holds anything.
std::error_code removeFolder(const std::string& path);
// Creates one folder, whose parent is there.
std::error_code createFolder(const std::string& path);
// Waits until everything written on the file system that holds `folder` is on its disk. Where the system has no
// such call (Windows), each file is flushed as it is closed instead, and this does nothing.
std::error_code flushFileSystem(const std::string& folder);
constexpr bool kFlushesFileSystemAtOnce =
#if defined(_WIN32)
    false;
#else
    true;
#endif

// Where a path leads through links (symbolic links, or reparse points on Windows): the path itself when it is no
// link; natively also when nothing is there yet at the link's end.
std::string throughLinks(const std::string& path);
// A path that is there and is neither a plain file nor a folder: a device, a FIFO.
bool isDevice(const std::string& path);
// Whether a file that is there may be written by this process.
bool mayWrite(const std::string& path);
// A name for a new file in `folder` that no other process makes: the process's id and a count.
std::string temporaryName(const std::string& folder);

// The error that the last failed system call of this thread left.
std::error_code lastSystemError();
