/*
 * Asks the system for a path's volume and file numbers, so two paths can be compared by the file
 * they reach.
 */
#include "file_identity.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/stat.h>
#endif

std::optional<FileIdentity> identityOf(const std::string& path) {
#if defined(_WIN32)
  // No access asked for: enough to read the identity of any file or folder, even one opened elsewhere.
  const HANDLE handle = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION information;
  // The result is kept so that the handle is closed on success and failure alike.
  const bool known = GetFileInformationByHandle(handle, &information);
  CloseHandle(handle);
  if (!known) return std::nullopt;
  // The two 32-bit halves form one index: high 1 and low 2 give 0x100000002.
  return FileIdentity{information.dwVolumeSerialNumber,
                      uint64_t{information.nFileIndexHigh} << 32 | information.nFileIndexLow};
#else
  struct stat status;
  // stat follows symbolic links, so a link yields its target's identity and a dangling one yields
  // none.
  if (stat(path.c_str(), &status) != 0) return std::nullopt;
  return FileIdentity{static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino)};
#endif
}
