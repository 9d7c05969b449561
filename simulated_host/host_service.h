#pragma once
// The six host runtime services by name, for every host of the project that records, counts or replays them.

#include <cstddef>

enum class HostService { SetAnimation, DirFromMask, MoveObject, Approach, Settle, TestPosition };

constexpr size_t kHostServiceCount = 6;

constexpr const char* serviceName(HostService service) {
  switch (service) {
    case HostService::SetAnimation: return "SetAnimation";
    case HostService::DirFromMask: return "DirFromMask";
    case HostService::MoveObject: return "MoveObject";
    case HostService::Approach: return "Approach";
    case HostService::Settle: return "Settle";
    case HostService::TestPosition: return "TestPosition";
  }
  return "?";
}

// The services whose answer the movement reads.
constexpr bool answers(HostService service) {
  return service == HostService::DirFromMask || service == HostService::Approach ||
         service == HostService::TestPosition;
}

static_assert(static_cast<size_t>(HostService::TestPosition) + 1 == kHostServiceCount);
