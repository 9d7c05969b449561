#pragma once
// Whether a block the plug-in allocated is still allocated.

// True when ptr is the start of an allocated block of the C library's heap, the heap the plug-ins' operator new
// and malloc draw from (msvcrt's own heap, not the process heap this host uses).
bool isLiveCrtBlock(const void* ptr);
