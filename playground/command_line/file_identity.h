#pragma once
// Which file a path names, however it is spelled and through whatever links: the device and inode on Linux, the
// volume and file index on Windows (Wine gives the same index to hard links and symbolic links of one file).

#include <cstdint>
#include <optional>
#include <string>

struct FileIdentity {
  uint64_t volume;
  uint64_t file;
  bool operator==(const FileIdentity& other) const { return volume == other.volume && file == other.file; }
};

// None when nothing is there, or the system gives the path no identity (a device under Wine).
std::optional<FileIdentity> identityOf(const std::string& path);
