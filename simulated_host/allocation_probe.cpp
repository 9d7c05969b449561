/*
 * Routes the replaced operator new forms through one counter over malloc, and lets an armed
 * countdown make one nothrow allocation return null. Plain new is counted but neither uses up the
 * countdown nor is failed by it.
 */
#include "allocation_probe.h"

#include <cstdlib>
#include <new>

namespace {
int64_t allocations = 0;
int32_t successesLeft = -1;  // negative: no failure armed

void* allocate(std::size_t size, bool mayFail) {
  ++allocations;
  // After failAfter(2), two nothrow requests bring the count to 0; the third finds 0, returns null
  // and leaves -1, which is unarmed.
  if (mayFail && successesLeft >= 0 && successesLeft-- == 0) return nullptr;
  // malloc(0) may return null, which would read as a failure.
  return std::malloc(size ? size : 1);
}
}  // namespace

namespace allocation_probe {
int64_t allocationCount() { return allocations; }
void failAfter(int32_t successes) { successesLeft = successes; }
void disarm() { successesLeft = -1; }
}  // namespace allocation_probe

void* operator new(std::size_t size) {
  void* memory = allocate(size, false);
  if (!memory) throw std::bad_alloc();
  return memory;
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size, true); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size, true); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
