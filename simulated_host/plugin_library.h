#pragma once
// Loads a movement plug-in and reaches it only through its seven exports: the native build of a plug-in with
// dlopen on Linux, the real .mvx with LoadLibraryW on Windows (where the export ordinals are checked as well), and in
// the WebAssembly build, where all plug-ins are linked into the program, the table of linked plug-ins.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CMvt;

// The exports, plain __cdecl functions.
struct PluginExports {
  int32_t (*GetNumberOfMvts)();
  void (*GetMvtName)(int32_t index, char16_t* buffer, int32_t capacity);
  uint32_t (*GetMvtID)(int32_t index);
  void* (*GetMvtIcon)(int32_t index);
  CMvt* (*CreateMvt)(uint32_t id);
  const char16_t* (*GetMvtHelpFileName)(int32_t index);
  int32_t (*IsUnicode)();
};

class PluginLibrary {
 public:
  // Null, with the reason in error, when the library cannot be loaded or lacks an export.
  static std::unique_ptr<PluginLibrary> open(const std::string& path, std::string& error);
  ~PluginLibrary();
  PluginLibrary(const PluginLibrary&) = delete;
  PluginLibrary& operator=(const PluginLibrary&) = delete;

  const PluginExports& exports() const { return exports_; }

 private:
  explicit PluginLibrary(void* handle) : handle_(handle) {}
  void* handle_;
  PluginExports exports_{};
};

// The plug-ins a folder holds, by name, sorted: its .so or .mvx files; in the WebAssembly build, the linked-in ones.
std::vector<std::string> pluginsIn(const std::string& dir);

// Where the build puts a plug-in: dir/name.so natively, dir/name.mvx on Windows; dir/name in the WebAssembly build,
// where only the name counts.
std::string pluginPath(const std::string& dir, const std::string& name);
