#pragma once
// A file a level is read from or names (the level itself, its picture, the page template): read once, whole, and
// only when it is a regular file of at most the given size. A folder, a FIFO, a device or a socket is refused by
// name before a byte is read, so that nothing can make the loader wait for input or read without end.

#include <cstddef>
#include <string>

struct InputFile {
  std::string path;
  const char* kind;     // "level file", "picture"
  std::string where;    // where the fault is reported: the level's path, or a key path
  bool namesPath;       // the message names `path` itself ("scenery.picture: a.png is a folder, ...")
};

// Throws LevelError at `file.where`: "cannot open the level file", "is a FIFO, not a level file",
// "is 40000000 bytes; a level file is at most 33554432 bytes".
std::string readInputFile(const InputFile& file, size_t maxBytes);
