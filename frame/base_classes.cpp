#include "mvt.h"
#include "run_mvt.h"

#include <new>

// The plug-ins' definition and runtime objects own nothing, so freeing the memory is all a disposal needs.
void* CMvt::DeletingDestructor(uint32_t flags) {
  if (flags & 1) ::operator delete(this);
  return this;
}

void* CRunMvt::DeletingDestructor(uint32_t flags) {
  if (flags & 1) ::operator delete(this);
  return this;
}
