/*
 * Reads a whole regular file into a string under a size limit, with separate opening code for
 * Windows and POSIX that meets in readAll. readInputFile opens the file, checks its type and
 * claimed size through the open handle, then passes readAll a small function that fetches bytes.
 * Refusals are thrown as LevelError, and the handle belongs to a local object, so a throw closes
 * it too.
 */
#include "input_file.h"

#include <algorithm>
#include <memory>

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "level_error.h"

namespace {

[[noreturn]] void refuse(const InputFile& file, const std::string& what) {
  throw LevelError(file.where, (file.namesPath ? file.path + " " : "") + what);
}

[[noreturn]] void cannotOpen(const InputFile& file) {
  throw LevelError(file.where, std::string("cannot open the ") + file.kind + (file.namesPath ? " " + file.path : ""));
}

void checkSize(const InputFile& file, unsigned long long size, size_t maxBytes) {
  if (size > maxBytes) {
    refuse(file, "is " + std::to_string(size) + " bytes; a " + file.kind + " is at most " + std::to_string(maxBytes) +
                     " bytes");
  }
}

// Reads to the end, in as few calls as the size the file claims allows; a file that grows while it is read is held
// to the same bound. `readSome(buffer, length)` answers the bytes read, 0 at the end, or -1 on failure.
template <typename ReadSome>
std::string readAll(const InputFile& file, unsigned long long claimed, size_t maxBytes, ReadSome readSome) {
  checkSize(file, claimed, maxBytes);
  // The spare byte lets a file of the claimed size be read, and its end be seen, without growing
  // the buffer. It also keeps the buffer from being empty, as a read of length 0 would look like
  // the end.
  std::string bytes(static_cast<size_t>(claimed) + 1, '\0');
  size_t total = 0;
  for (;;) {
    // The cap is one byte over the limit, so that an overlong file can be noticed by checkSize.
    // With a limit of 100, a size of 64 grows to 101, not 128. A full buffer can always grow here,
    // since a total above the limit has already thrown.
    if (total == bytes.size()) bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
    const long got = readSome(&bytes[total], bytes.size() - total);
    if (got < 0) refuse(file, "cannot be read");
    if (got == 0) break;
    total += static_cast<size_t>(got);
    checkSize(file, total, maxBytes);
  }
  bytes.resize(total);
  return bytes;
}

#if defined(_WIN32)

struct HandleCloser {
  void operator()(void* handle) const { CloseHandle(handle); }
};

#else

// Closes on every way out, throws included. A copy would close the same descriptor twice.
struct Descriptor {
  int fd;
  ~Descriptor() { close(fd); }
};

void refuseSpecial(const InputFile& file, mode_t mode) {
  if (S_ISDIR(mode)) refuse(file, std::string("is a folder, not a ") + file.kind);
  if (S_ISFIFO(mode)) refuse(file, std::string("is a pipe (FIFO), not a ") + file.kind);
  if (S_ISCHR(mode) || S_ISBLK(mode)) refuse(file, std::string("is a device, not a ") + file.kind);
  if (S_ISSOCK(mode)) refuse(file, std::string("is a socket, not a ") + file.kind);
  if (!S_ISREG(mode)) refuse(file, std::string("is not a regular file, so not a ") + file.kind);
}

#endif

}  // namespace

std::string readInputFile(const InputFile& file, size_t maxBytes) {
#if defined(_WIN32)
  // Backup semantics let a folder open, so that it is named as one.
  const HANDLE opened = CreateFileA(file.path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  // Tested before the unique_ptr takes over: INVALID_HANDLE_VALUE is not null, so the deleter
  // would try to close it.
  if (opened == INVALID_HANDLE_VALUE) cannotOpen(file);
  const std::unique_ptr<void, HandleCloser> handle(opened);
  // The cases need no break because refuse does not return.
  switch (GetFileType(handle.get())) {
    case FILE_TYPE_DISK: break;
    case FILE_TYPE_CHAR: refuse(file, std::string("is a device, not a ") + file.kind);
    case FILE_TYPE_PIPE: refuse(file, std::string("is a pipe (FIFO), not a ") + file.kind);
    default: refuse(file, std::string("is not a regular file, so not a ") + file.kind);
  }
  BY_HANDLE_FILE_INFORMATION information;
  if (!GetFileInformationByHandle(handle.get(), &information)) cannotOpen(file);
  if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) refuse(file, std::string("is a folder, not a ") + file.kind);
  const unsigned long long claimed =
      static_cast<unsigned long long>(information.nFileSizeHigh) << 32 | information.nFileSizeLow;
  return readAll(file, claimed, maxBytes, [&](char* buffer, size_t length) -> long {
    DWORD got = 0;
    // At most 16 MiB a call, so the length fits a DWORD and the count fits Windows' 32-bit long;
    // readAll loops for the rest.
    const DWORD wanted = static_cast<DWORD>(std::min<size_t>(length, size_t{1} << 24));
    return ReadFile(handle.get(), buffer, wanted, &got, nullptr) ? static_cast<long>(got) : -1;
  });
#else
  // Without O_NONBLOCK, opening a FIFO would wait for a writer.
  const int fd = open(file.path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    struct stat status;
    // Some special files, such as sockets, cannot be opened at all; stat looks at them without
    // opening, so that the message can still name the kind. A regular file falls through to
    // cannotOpen.
    if (stat(file.path.c_str(), &status) == 0) refuseSpecial(file, status.st_mode);
    cannotOpen(file);
  }
  const Descriptor descriptor{fd};
  struct stat status;
  // Asks about the open descriptor, not the path, so the type and size belong to the file that is
  // read even if the path is replaced meanwhile.
  if (fstat(fd, &status) != 0) cannotOpen(file);
  refuseSpecial(file, status.st_mode);
  return readAll(file, static_cast<unsigned long long>(status.st_size), maxBytes, [&](char* buffer, size_t length) {
    return static_cast<long>(read(fd, buffer, length));
  });
#endif
}
