// The whole runtime this host needs, in place of a C runtime: the entry point, operator new and delete on the
// process heap, and the two symbols the compiler expects of any runtime. The host builds no static objects that
// need constructing, so the entry point has nothing to run before hostMain.

#include "output.h"
#include "win32.h"

int hostMain();

extern "C" {
// Referenced by every object file that uses floating point.
int _fltused = 0;

// Called through a vtable slot whose function has no body: a broken object, so the run stops.
int __cdecl _purecall() {
  printLine("pure virtual function called");
  ExitProcess(3);
  return 0;
}

void __cdecl mainCRTStartup() { ExitProcess(static_cast<uint32_t>(hostMain())); }
}

// The host's own allocations stay off the C library's heap, which the disposal checks walk.
void* operator new(size_t bytes) {
  void* memory = HeapAlloc(GetProcessHeap(), 0, bytes ? bytes : 1);
  if (!memory) {
    printLine("out of memory");
    ExitProcess(3);
  }
  return memory;
}
void* operator new[](size_t bytes) { return operator new(bytes); }
void operator delete(void* memory) noexcept {
  if (memory) HeapFree(GetProcessHeap(), 0, memory);
}
void operator delete[](void* memory) noexcept { operator delete(memory); }
void operator delete(void* memory, size_t) noexcept { operator delete(memory); }
void operator delete[](void* memory, size_t) noexcept { operator delete(memory); }
