#pragma once
// A plug-in's string resources, as the host's property grid shows them: read from the loaded .mvx on Windows; in
// the native build, from the same string tables the Windows build compiles into each plug-in.

#include <cstdint>
#include <string>

class CMvt;

// UTF-8; empty when the plug-in has no such string.
std::string pluginString(CMvt& definition, const std::string& plugin, uint32_t id);
