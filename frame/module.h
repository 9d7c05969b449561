#pragma once
// The plug-in's own module: its handle and the resources it carries.

#include <cstdint>

#include "plugin_name.h"

inline namespace PLUGIN_NAMESPACE {

// Kept when the library is attached to the host's process.
void* moduleHandle();

// Copies the display name (string 1000) into buffer, cut to capacity characters with its terminating zero.
void loadDisplayName(char16_t* buffer, int32_t capacity);

// The plug-in's icon 101, or null.
void* loadIcon();

constexpr uint32_t kDisplayNameStringId = 1000;
constexpr uint32_t kIconResourceId = 101;

}  // namespace PLUGIN_NAMESPACE
