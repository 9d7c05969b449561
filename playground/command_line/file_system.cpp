/*
 * Wraps the system's calls for writing, moving and removing files in two parallel sets, one for
 * Windows and one for POSIX, of which one is compiled. A file object is opened by createNew or
 * openExisting, then written, flushed and closed, and its destructor closes what a failure left
 * open. Failures pass through lastSystemError, which must run before another system call
 * overwrites the error it reads. On both systems they come out as errno values where one fits, so
 * callers need not know the system.
 */
#include "file_system.h"

#include <cerrno>
#include <filesystem>

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Shared by both versions of temporaryName and never set back, so no two calls in one process get
// the same number. It is a plain integer: the calls must come from one thread at a time.
unsigned long long nextTemporary = 0;

// The generic category is what lets a caller compare the result with std::errc, as in EEXIST with
// std::errc::file_exists.
std::error_code fromErrno(int value) { return {value, std::generic_category()}; }

}  // namespace

#if defined(_WIN32)

namespace {

// Windows' errors that mean what an errno value means, so that one set of words describes both; any other
// keeps its Windows number.
std::error_code fromWindows(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return fromErrno(ENOENT);
    case ERROR_ACCESS_DENIED: return fromErrno(EACCES);
    case ERROR_WRITE_PROTECT: return fromErrno(EROFS);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return fromErrno(ENOSPC);
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return fromErrno(EEXIST);
    case ERROR_FILENAME_EXCED_RANGE: return fromErrno(ENAMETOOLONG);
    case ERROR_DIRECTORY: return fromErrno(ENOTDIR);
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return fromErrno(EBUSY);
    case ERROR_TOO_MANY_OPEN_FILES: return fromErrno(EMFILE);
    case ERROR_NOT_READY:
    case ERROR_CRC:
    case ERROR_IO_DEVICE: return fromErrno(EIO);
    case ERROR_INVALID_NAME: return fromErrno(EINVAL);
    case ERROR_DIR_NOT_EMPTY: return fromErrno(ENOTEMPTY);
    // The category changes along with the number: under the generic one, a Windows number would be
    // read as some unrelated errno value.
    default: return {static_cast<int>(error), std::system_category()};
  }
}

// The first call only measures, the second fills the buffer. The length is passed explicitly, so
// no terminator is counted; the string brings its own. Paths are taken to be in the ANSI code
// page, the same one throughLinks converts back to.
std::wstring wide(const std::string& path) {
  const int length = MultiByteToWideChar(CP_ACP, 0, path.data(), static_cast<int>(path.size()), nullptr, 0);
  std::wstring text(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, path.data(), static_cast<int>(path.size()), text.data(), length);
  return text;
}

// The handle needs DELETE access, which createNew asks for and openExisting does not. The mark
// only takes effect when the file is closed, so until then it can be taken off again.
bool setDeleteOnClose(HANDLE handle, bool deleted) {
  FILE_DISPOSITION_INFO disposition{static_cast<BOOLEAN>(deleted)};
  return SetFileInformationByHandle(handle, FileDispositionInfo, &disposition, sizeof disposition);
}

}  // namespace

std::error_code lastSystemError() { return fromWindows(GetLastError()); }

// A file from createNew that still carries its deletion mark disappears with this close; only
// close() takes the mark off.
WrittenFile::~WrittenFile() {
  if (isOpen()) CloseHandle(handle_);
}

bool WrittenFile::isOpen() const { return handle_ != INVALID_HANDLE_VALUE; }

std::error_code WrittenFile::createNew(const std::string& path) {
  // CREATE_NEW makes the check and the creation one step: a name already taken comes back as
  // EEXIST. DELETE access is there for the mark set below.
  handle_ = CreateFileW(wide(path).c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                        CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (!isOpen()) return lastSystemError();
  // Without it a forced end would leave the file; a system that does not take it still gets a whole file.
  markedForDeletion_ = setDeleteOnClose(handle_, true);
  return {};
}

std::error_code WrittenFile::openExisting(const std::string& path) {
  // No DELETE access and no mark here, so closing leaves the file where it is. OPEN_EXISTING does
  // not shorten it either.
  handle_ = CreateFileW(wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
  return isOpen() ? std::error_code() : lastSystemError();
}

std::error_code WrittenFile::write(const char* bytes, size_t length) {
  while (length > 0) {
    // WriteFile counts in 32 bits, so a longer buffer goes in pieces of at most 1 GiB: 2.5 GiB
    // takes writes of 1, 1 and 0.5 GiB.
    const DWORD wanted = static_cast<DWORD>(length < (size_t{1} << 30) ? length : size_t{1} << 30);
    DWORD written = 0;
    if (!WriteFile(handle_, bytes, wanted, &written, nullptr)) return lastSystemError();
    // A write that succeeds without taking a byte would otherwise keep this loop going for ever.
    if (written == 0) return fromErrno(EIO);
    bytes += written;
    length -= written;
  }
  return {};
}

std::error_code WrittenFile::flushToDisk() {
  return FlushFileBuffers(handle_) ? std::error_code() : lastSystemError();
}

std::error_code WrittenFile::close() {
  std::error_code error;
  // The mark has to go before the handle does, as closing would carry out the deletion. If this
  // fails, its error is the one reported, whatever CloseHandle answers after it.
  if (markedForDeletion_ && !setDeleteOnClose(handle_, false)) error = lastSystemError();
  markedForDeletion_ = false;
  if (!CloseHandle(handle_) && !error) error = lastSystemError();
  // Tells the destructor that there is nothing left to close.
  handle_ = INVALID_HANDLE_VALUE;
  return error;
}

// Another run moving its file over the same target at that moment, or a program reading it, makes the system
// refuse for a while: tried again for up to a second.
std::error_code replaceFile(const std::string& from, const std::string& to) {
  const std::wstring source = wide(from), target = wide(to);
  // Attempts 0 to 100 with 10 ms between them make 101 tries in about a second. Access denied can
  // also be a lasting refusal, such as a read-only target, which is then reported only after that
  // second.
  for (int attempt = 0;; ++attempt) {
    if (MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return {};
    const DWORD error = GetLastError();
    const bool busy = error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
    if (!busy || attempt == 100) return fromWindows(error);
    Sleep(10);
  }
}

void removeFile(const std::string& path) { DeleteFileW(wide(path).c_str()); }

std::error_code removeFolder(const std::string& path) {
  return RemoveDirectoryW(wide(path).c_str()) ? std::error_code() : lastSystemError();
}

std::error_code createFolder(const std::string& path) {
  return CreateDirectoryW(wide(path).c_str(), nullptr) ? std::error_code() : lastSystemError();
}

std::error_code flushFileSystem(const std::string&) { return {}; }

// The system's own name of the file the path opens, which is where its links lead.
std::string throughLinks(const std::string& path) {
  // Asking for no access is enough to query the name, and the backup flag is what allows a folder
  // to be opened.
  const HANDLE handle = CreateFileW(wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return path;
  std::wstring final(GetFinalPathNameByHandleW(handle, nullptr, 0, FILE_NAME_NORMALIZED), L'\0');
  const DWORD length = GetFinalPathNameByHandleW(handle, final.data(), static_cast<DWORD>(final.size()), FILE_NAME_NORMALIZED);
  CloseHandle(handle);
  // The measuring call counts the terminator and the second does not, so a name of 20 characters
  // gives a size of 21 and a length of 20. A length of 0, or one not below the size, means
  // failure, and the path is returned as it came.
  if (length == 0 || length >= final.size()) return path;
  const int bytes = WideCharToMultiByte(CP_ACP, 0, final.data(), static_cast<int>(length), nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_ACP, 0, final.data(), static_cast<int>(length), narrow.data(), bytes, nullptr, nullptr);
  return narrow;
}

bool isDevice(const std::string& path) {
  const HANDLE handle = CreateFileW(wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const DWORD type = GetFileType(handle);
  CloseHandle(handle);
  // Consoles and NUL are character devices; files and folders on a disk have another type.
  return type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE;
}

// Looks at the read-only attribute alone; a path with nothing there answers false.
bool mayWrite(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(wide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_READONLY);
}

std::string temporaryName(const std::string& folder) {
  // The process id keeps runs apart and the count keeps one run's files apart: the third name made
  // by process 812 ends in .playground-812-2.tmp.
  return folder + "\\.playground-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(nextTemporary++) +
         ".tmp";
}

#else

std::error_code lastSystemError() { return fromErrno(errno); }

WrittenFile::~WrittenFile() {
  if (isOpen()) ::close(fd_);
}

bool WrittenFile::isOpen() const { return fd_ >= 0; }

std::error_code WrittenFile::createNew(const std::string& path) {
  // With O_EXCL even a dangling link at the path counts as taken. The umask narrows 0666 as usual,
  // and O_CLOEXEC keeps the descriptor out of programs started later.
  fd_ = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  return isOpen() ? std::error_code() : lastSystemError();
}

std::error_code WrittenFile::openExisting(const std::string& path) {
  fd_ = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  return isOpen() ? std::error_code() : lastSystemError();
}

std::error_code WrittenFile::write(const char* bytes, size_t length) {
  while (length > 0) {
    const ssize_t written = ::write(fd_, bytes, length);
    // Interrupted before a byte was taken: the same piece is tried again.
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return lastSystemError();
    if (written == 0) return fromErrno(EIO);
    // A write may take only part: of 10,000 bytes with 4,096 taken, the next round offers the
    // other 5,904.
    bytes += written;
    length -= static_cast<size_t>(written);
  }
  return {};
}

std::error_code WrittenFile::flushToDisk() { return fsync(fd_) == 0 ? std::error_code() : lastSystemError(); }

std::error_code WrittenFile::close() {
  // Linux closes the descriptor even when close fails, so it is never closed twice.
  const int result = ::close(fd_);
  fd_ = -1;
  return result == 0 ? std::error_code() : lastSystemError();
}

std::error_code replaceFile(const std::string& from, const std::string& to) {
  // A link at `to` is itself replaced, not the file it leads to; throughLinks gives that file's
  // path. Both names must be on one file system.
  return rename(from.c_str(), to.c_str()) == 0 ? std::error_code() : lastSystemError();
}

// Called from the stop signal's handler, so it must keep to async-signal-safe calls and allocate
// nothing.
void removeFile(const std::string& path) { unlink(path.c_str()); }

std::error_code removeFolder(const std::string& path) {
  return rmdir(path.c_str()) == 0 ? std::error_code() : lastSystemError();
}

std::error_code createFolder(const std::string& path) {
  return mkdir(path.c_str(), 0777) == 0 ? std::error_code() : lastSystemError();
}

std::error_code flushFileSystem(const std::string& folder) {
  // syncfs takes any descriptor on the file system, so the folder opened for reading will do.
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return lastSystemError();
  // The error is taken before the descriptor is closed, since closing may change errno.
  const std::error_code error = syncfs(fd) == 0 ? std::error_code() : lastSystemError();
  ::close(fd);
  return error;
}

std::string throughLinks(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path at = path;
  // The limit ends a circle of links. A missing path is no link, so a dangling link yields the
  // place it points to.
  for (int hop = 0; hop < 40 && fs::is_symlink(at, error); ++hop) {
    const fs::path next = fs::read_symlink(at, error);
    if (error) break;
    // A relative target counts from the link's own folder: out/latest pointing to run7 leads to
    // out/run7.
    at = next.is_absolute() ? next : at.parent_path() / next;
  }
  return at.string();
}

bool isDevice(const std::string& path) {
  struct stat status;
  // stat follows links, so a link to a device counts as one.
  return stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode);
}

bool mayWrite(const std::string& path) { return access(path.c_str(), W_OK) == 0; }

std::string temporaryName(const std::string& folder) {
  return folder + "/.playground-" + std::to_string(getpid()) + "-" + std::to_string(nextTemporary++) + ".tmp";
}

#endif
