/*
 * Opens a plug-in through one of three platform back ends that share the same helpers:
 * openLibrary, findExport and closeLibrary. PluginLibrary::open loads the library, looks up each
 * entry of kExports and stores the pointers only once all are found. The resulting object owns the
 * handle and closes it on destruction. pluginsIn lists names without extension, in the form
 * pluginPath takes to build a path for open.
 */
#include "plugin_library.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#if defined(_WIN32)
#include <windows.h>
#elif defined(__EMSCRIPTEN__)
#include "linked_plugins.h"
#else
#include <dlfcn.h>
#endif

namespace {

struct ExportEntry {
  const char* name;
  int ordinal;
};

// The order must be that of the fields of PluginExports, since open copies the pointers across by
// position.
constexpr ExportEntry kExports[] = {
    {"GetNumberOfMvts", 2}, {"GetMvtName", 3}, {"GetMvtID", 4},   {"GetMvtIcon", 5},
    {"CreateMvt", 6},       {"GetMvtHelpFileName", 7}, {"IsUnicode", 8},
};

#if defined(_WIN32)
void* openLibrary(const std::string& path, std::string& error) {
  std::wstring wide(path.begin(), path.end());
  HMODULE module = LoadLibraryW(wide.c_str());
  if (!module) error = path + ": LoadLibraryW failed with error " + std::to_string(GetLastError());
  return module;
}

void* findExport(void* handle, const ExportEntry& entry, std::string& error) {
  auto module = static_cast<HMODULE>(handle);
  FARPROC byName = GetProcAddress(module, entry.name);
  FARPROC byOrdinal = GetProcAddress(module, MAKEINTRESOURCEA(entry.ordinal));
  // Both lookups must give the same address. If the name is missing, the result is null whatever
  // the ordinal finds.
  if (!byName) error = std::string("no export ") + entry.name;
  else if (byName != byOrdinal) error = std::string(entry.name) + " is not at ordinal " + std::to_string(entry.ordinal);
  return byName == byOrdinal ? reinterpret_cast<void*>(byName) : nullptr;
}

void closeLibrary(void* handle) { FreeLibrary(static_cast<HMODULE>(handle)); }
#elif defined(__EMSCRIPTEN__)
// The path's last part names the plug-in; its exports are in the table it registered.
void* openLibrary(const std::string& path, std::string& error) {
  const size_t slash = path.find_last_of('/');
  const LinkedPlugin* plugin = findLinkedPlugin(slash == std::string::npos ? path : path.substr(slash + 1));
  if (!plugin) error = path + ": no plug-in of that name is linked in";
  // The handle points into the registry, which keeps ownership, so closeLibrary has nothing to
  // release here. The const removed for the void pointer is put back in findExport.
  return const_cast<LinkedPlugin*>(plugin);
}

void* findExport(void* handle, const ExportEntry& entry, std::string& error) {
  const PluginExports& exports = static_cast<const LinkedPlugin*>(handle)->exports;
  void* symbol = nullptr;
  switch (entry.ordinal) {
    case 2: symbol = reinterpret_cast<void*>(exports.GetNumberOfMvts); break;
    case 3: symbol = reinterpret_cast<void*>(exports.GetMvtName); break;
    case 4: symbol = reinterpret_cast<void*>(exports.GetMvtID); break;
    case 5: symbol = reinterpret_cast<void*>(exports.GetMvtIcon); break;
    case 6: symbol = reinterpret_cast<void*>(exports.CreateMvt); break;
    case 7: symbol = reinterpret_cast<void*>(exports.GetMvtHelpFileName); break;
    case 8: symbol = reinterpret_cast<void*>(exports.IsUnicode); break;
  }
  if (!symbol) error = std::string("no export ") + entry.name;
  return symbol;
}

void closeLibrary(void*) {}
#else
void* openLibrary(const std::string& path, std::string& error) {
  // RTLD_NOW makes an unresolved function fail here and not at its first call; RTLD_LOCAL keeps
  // the exports, named alike in each plug-in, out of the symbol lookup of libraries loaded later.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) error = dlerror();
  return handle;
}

void* findExport(void* handle, const ExportEntry& entry, std::string& error) {
  void* symbol = dlsym(handle, entry.name);
  if (!symbol) error = std::string("no export ") + entry.name;
  return symbol;
}

void closeLibrary(void* handle) { dlclose(handle); }
#endif

}  // namespace

std::unique_ptr<PluginLibrary> PluginLibrary::open(const std::string& path, std::string& error) {
  void* handle = openLibrary(path, error);
  if (!handle) return nullptr;
  // From here the object owns the handle, so the early return below also closes the library. The
  // constructor is private, which rules out std::make_unique.
  std::unique_ptr<PluginLibrary> library(new PluginLibrary(handle));
  void* found[std::size(kExports)];
  for (size_t i = 0; i < std::size(kExports); ++i) {
    found[i] = findExport(handle, kExports[i], error);
    if (!found[i]) return nullptr;
  }
  // Stops the build if a field is added to PluginExports without an entry in kExports, or the
  // reverse.
  static_assert(sizeof(PluginExports) == sizeof found);
  std::memcpy(&library->exports_, found, sizeof found);
  return library;
}

// Where this unloads the library, pointers taken from exports() must not be called afterwards.
PluginLibrary::~PluginLibrary() { closeLibrary(handle_); }

std::string pluginPath(const std::string& dir, const std::string& name) {
#if defined(_WIN32)
  return dir + "/" + name + ".mvx";
#elif defined(__EMSCRIPTEN__)
  return dir + "/" + name;
#else
  return dir + "/" + name + ".so";
#endif
}

std::vector<std::string> pluginsIn(const std::string& dir) {
  std::vector<std::string> names;
#if defined(__EMSCRIPTEN__)
  static_cast<void>(dir);  // the engine's plug-ins are linked into it, not found in a folder
  for (const LinkedPlugin& plugin : linkedPlugins()) names.push_back(plugin.name);
#else
  // pluginPath gives "./.so" here, and dropping the first two characters leaves the extension, so
  // the two functions cannot disagree on it.
  const std::string extension = pluginPath(".", "").substr(2);  // ".so" or ".mvx"
  std::error_code error;
  // With an error code, a folder that cannot be opened yields an empty list instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    const std::string file = entry.path().filename().string();
    // The strict size comparison skips a file named just ".so", which would give an empty name.
    if (entry.is_regular_file(error) && file.size() > extension.size() &&
        file.compare(file.size() - extension.size(), extension.size(), extension) == 0) {
      names.push_back(file.substr(0, file.size() - extension.size()));
    }
  }
#endif
  // Neither folder iteration nor registration has a fixed order.
  std::sort(names.begin(), names.end());
  return names;
}
