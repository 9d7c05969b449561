#pragma once
// playground LEVEL --settings OBJECT: prints the object's settings as the host's property grid shows them
// (host_settings.h), to carry into the host.

#include <string>

// Throws LevelError as playing a level does.
void printHostSettings(const std::string& level, const std::string& object, const std::string& pluginDir);
