// The resources a plug-in file carries: its string table, its icon, and on Windows its version block and manifest.

#include <gtest/gtest.h>

#include <cstring>

#include "plugin_under_test.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace {

// Adds nothing to the base; it gives these tests a suite name of their own to be instantiated
// under.
class Resources : public PluginTest {};

// An icon file and a group icon resource both begin with a count at offset 4 and then a 16- or 14-byte entry per
// image: width, height, colour count, a reserved byte, planes, bits per pixel.
void expectOneSixteenColourImage(const uint8_t* directory) {
  uint16_t count, bitsPerPixel;
  std::memcpy(&count, directory + 4, 2);
  // The first entry starts at byte 6 and its bits per pixel 6 bytes further on, at byte 12. Up to
  // there file and resource entries are laid out alike, so one check serves both. Four bits per
  // pixel agree with the 16 colours.
  std::memcpy(&bitsPerPixel, directory + 6 + 6, 2);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(directory[6], 27) << "width";
  EXPECT_EQ(directory[7], 31) << "height";
  EXPECT_EQ(directory[8], 16) << "colours";
  EXPECT_EQ(bitsPerPixel, 4);
}

#if defined(_WIN32)

HMODULE pluginModule(const PluginUnderTest& plugin) {
  // GetModuleHandleA finds only modules already in the process and does not load them, so this
  // call must come first. The path has to name the same file that was loaded.
  pluginExports(plugin.name);  // loaded and kept loaded
  std::string path = std::string(MVX_PLUGIN_DIR) + "/" + plugin.name + ".mvx";
  return GetModuleHandleA(path.c_str());
}

std::u16string loadString(HMODULE module, uint32_t id) {
  wchar_t buffer[256];
  // LoadStringW returns 0 for a missing id, which becomes an empty string; that is what the absent
  // ids are compared with. The buffer holds up to 255 characters and a terminator, and a longer
  // text would be cut.
  const int length = LoadStringW(module, id, buffer, 256);
  return std::u16string(reinterpret_cast<const char16_t*>(buffer), length > 0 ? length : 0);
}

TEST_P(Resources, StringTableHoldsExactlyItsTexts) {
  HMODULE module = pluginModule(GetParam());
  ASSERT_NE(module, nullptr);
  for (const auto& [id, text] : GetParam().strings) {
    // The expected text is widened one char at a time, which is right only for ASCII.
    EXPECT_EQ(loadString(module, id), std::u16string(text.begin(), text.end())) << id;
  }
  for (uint32_t id : GetParam().absentStrings) EXPECT_EQ(loadString(module, id), u"") << id;
  // Windows stores strings in blocks of 16, and block id / 16 + 1 holds a given id: string 1000 is
  // in block 63. Type 6 is a string table and 1033 is the language the block must be filed under.
  EXPECT_NE(FindResourceExW(module, MAKEINTRESOURCEW(6), MAKEINTRESOURCEW(1000 / 16 + 1), 1033), nullptr)
      << "the string table is in English (United States)";
}

TEST_P(Resources, IconGroupHasOneSixteenColourImage) {
  HMODULE module = pluginModule(GetParam());
  // Type 14 is the group icon, the directory that lists the images, and not the image data itself.
  HRSRC group = FindResourceW(module, MAKEINTRESOURCEW(101), MAKEINTRESOURCEW(14));
  ASSERT_NE(group, nullptr);
  const auto* bytes = static_cast<const uint8_t*>(LockResource(LoadResource(module, group)));
  ASSERT_NE(bytes, nullptr);
  expectOneSixteenColourImage(bytes);
  EXPECT_NE(LoadIconW(module, MAKEINTRESOURCEW(101)), nullptr);
}

std::u16string versionString(const std::vector<uint8_t>& block, const char* name) {
  // The key is language 040C followed by code page 04B0, which is 1200 in decimal: the same pair
  // the Translation entry is checked for below.
  std::string query = std::string("\\StringFileInfo\\040C04B0\\") + name;
  std::wstring wide(query.begin(), query.end());
  void* text = nullptr;
  UINT length = 0;
  // The marker keeps a missing entry apart from real text, so the failure message shows which of
  // the two it was.
  if (!VerQueryValueW(block.data(), wide.c_str(), &text, &length) || length == 0) return u"<absent>";
  return std::u16string(static_cast<const char16_t*>(text));
}

TEST_P(Resources, VersionBlockNamesThePlugin) {
  std::string path = std::string(MVX_PLUGIN_DIR) + "/" + GetParam().name + ".mvx";
  std::wstring widePath(path.begin(), path.end());
  const DWORD size = GetFileVersionInfoSizeW(widePath.c_str(), nullptr);
  ASSERT_GT(size, 0u);
  // VerQueryValueW returns pointers into this block, so it must stay alive and unchanged while
  // fixed and translation are in use.
  std::vector<uint8_t> block(size);
  ASSERT_TRUE(GetFileVersionInfoW(widePath.c_str(), 0, size, block.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwFileVersionLS, 0x00000001u);
  EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwProductVersionLS, 0x00000001u);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_DLL));
  EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS__WINDOWS32));
  EXPECT_TRUE(fixed->dwFileFlags & VS_FF_SPECIALBUILD);

  const std::u16string name(GetParam().name.begin(), GetParam().name.end());
  EXPECT_EQ(versionString(block, "FileDescription"), name);
  EXPECT_EQ(versionString(block, "InternalName"), name);
  EXPECT_EQ(versionString(block, "ProductName"), name);
  EXPECT_EQ(versionString(block, "OriginalFilename"), name + u".mvx");
  EXPECT_EQ(versionString(block, "FileVersion"), u"1.0.0.1");

  uint16_t* translation = nullptr;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                             &length));
  // The length is in bytes, so 4 covers the two 16-bit words read next.
  ASSERT_GE(length, 4u);
  EXPECT_EQ(translation[0], 0x040C) << "French";
  EXPECT_EQ(translation[1], 1200) << "UTF-16";
}

TEST_P(Resources, ManifestAsksForTheCallersLevel) {
  HMODULE module = pluginModule(GetParam());
  HRSRC manifest = FindResourceW(module, MAKEINTRESOURCEW(2), MAKEINTRESOURCEW(24));
  ASSERT_NE(manifest, nullptr);
  const char* text = static_cast<const char*>(LockResource(LoadResource(module, manifest)));
  // Resource data need not end in a null, so the length comes from SizeofResource.
  const std::string xml(text, SizeofResource(module, manifest));
  EXPECT_NE(xml.find("requestedExecutionLevel level=\"asInvoker\""), std::string::npos) << xml;
}

TEST_P(Resources, ModuleHandleIsTheLoadedLibrary) {
  DefinitionPtr definition = createDefinition(GetParam().name);
  EXPECT_EQ(definition->GetModule(), pluginModule(GetParam()));
}

#else

// The native build stands in for the resource loader with the same icon file bytes.
TEST_P(Resources, IconIsOneSixteenColourImage) {
  const auto* icon = static_cast<const uint8_t*>(pluginExports(GetParam().name).GetMvtIcon(0));
  ASSERT_NE(icon, nullptr);
  expectOneSixteenColourImage(icon);
}

TEST_P(Resources, ModuleHandleIsTheLoadedLibrary) {
  DefinitionPtr definition = createDefinition(GetParam().name);
  ASSERT_NE(definition->GetModule(), nullptr);
  DefinitionPtr other = createDefinition(pluginsUnderTest().back().name);
  // Handles must be equal exactly when the plug-ins are the same. For the last plug-in in the list
  // both definitions come from one library; for the others the handles must differ.
  EXPECT_EQ(definition->GetModule() == other->GetModule(), GetParam().name == pluginsUnderTest().back().name);
}

#endif

INSTANTIATE_TEST_SUITE_P(Plugins, Resources, testing::ValuesIn(pluginsUnderTest()), pluginTestName);

}  // namespace
