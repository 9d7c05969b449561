/*
 * Declares the system calls by hand with C linkage; the calling conventions must match the DLLs,
 * __stdcall for KERNEL32 and __cdecl for the C library, or the stack would be off after a call.
 */
#pragma once
// The few system functions this host imports: KERNEL32 and the C library's DLL, nothing else.

#include <stddef.h>
#include <stdint.h>

extern "C" {
using Handle = void*;

// HeapWalk fills this in, so the layout must match the system's PROCESS_HEAP_ENTRY: 28 bytes in a
// 32-bit program. A walk starts with data set to null.
struct ProcessHeapEntry {
  void* data;
  uint32_t dataSize;
  uint8_t overhead;
  uint8_t regionIndex;
  uint16_t flags;
  uint32_t blockOrRegion[4];
};
// Set in flags when the entry is an allocated block.
constexpr uint16_t kHeapEntryBusy = 0x0004;
constexpr uint32_t kStdOutputHandle = static_cast<uint32_t>(-11);

__declspec(dllimport) void __stdcall ExitProcess(uint32_t exitCode);
__declspec(dllimport) int __stdcall FreeLibrary(Handle module);
// An ordinal is passed as a pointer whose high word is zero.
__declspec(dllimport) void* __stdcall GetProcAddress(Handle module, const char* nameOrOrdinal);
__declspec(dllimport) Handle __stdcall GetProcessHeap();
__declspec(dllimport) Handle __stdcall GetStdHandle(uint32_t which);
__declspec(dllimport) void* __stdcall HeapAlloc(Handle heap, uint32_t flags, size_t bytes);
__declspec(dllimport) int __stdcall HeapFree(Handle heap, uint32_t flags, void* block);
// Keeps other threads off the heap during a walk; each successful lock needs a HeapUnlock.
__declspec(dllimport) int __stdcall HeapLock(Handle heap);
__declspec(dllimport) int __stdcall HeapUnlock(Handle heap);
// Zero means the end of the heap as well as an error.
__declspec(dllimport) int __stdcall HeapWalk(Handle heap, ProcessHeapEntry* entry);
__declspec(dllimport) Handle __stdcall LoadLibraryW(const wchar_t* path);
__declspec(dllimport) int __stdcall WriteFile(Handle file, const void* bytes, uint32_t count, uint32_t* written,
                                              void* overlapped);

// The C library's heap as an integer, to be cast to Handle for the heap functions.
__declspec(dllimport) intptr_t __cdecl _get_heap_handle();
__declspec(dllimport) double __cdecl cos(double radians);
__declspec(dllimport) double __cdecl sin(double radians);
__declspec(dllimport) void __cdecl free(void* block);
__declspec(dllimport) int __cdecl memcmp(const void* a, const void* b, size_t bytes);
__declspec(dllimport) void* __cdecl memcpy(void* to, const void* from, size_t bytes);
__declspec(dllimport) void* __cdecl memset(void* to, int byte, size_t bytes);
}
