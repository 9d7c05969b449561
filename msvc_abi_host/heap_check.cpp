#include "heap_check.h"

#include "win32.h"

// Walking the heap reads only the heap's own bookkeeping, under its lock, and never dereferences ptr, so it is
// safe on a freed block, where HeapSize or _msize would read a header that is no longer there. A block counts as
// live only when an entry starts exactly at ptr and is marked busy; a freed block is either merged into a free
// entry or listed without the busy mark. Nothing allocates from this heap between the call under test and the
// walk (the host allocates from the process heap), so the block cannot have been handed out again. A heap that
// kept blocks where the walk cannot see them would make a live block look freed, so the check that an explicit
// destructor call leaves the block allocated would fail rather than pass wrongly.
bool isLiveCrtBlock(const void* ptr) {
  Handle heap = reinterpret_cast<Handle>(_get_heap_handle());
  ProcessHeapEntry entry{};
  bool live = false;
  HeapLock(heap);
  while (HeapWalk(heap, &entry)) {
    if (entry.data == ptr) live = (entry.flags & kHeapEntryBusy) != 0;
  }
  HeapUnlock(heap);
  return live;
}
