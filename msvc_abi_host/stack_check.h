#pragma once
// The stack pointer around a group of calls. A member declared with more or fewer arguments than the plug-in's
// function pops leaves ESP off by four bytes a word; code built for this ABI would then run on with a shifted stack.
// Both marks are inlined into the function that makes the calls, and the readings live in globals, so nothing
// between them depends on where ESP points. The end puts ESP back where the compiler expects it (the value at the
// start of the group: both marks stand at statement level in the same function, where nothing is pushed), so a
// mismatch is reported and the run goes on. Groups may nest (a helper with a group of its own, called inside
// another): the outermost group measures, the inner ones answer 0.

#include <stdint.h>

extern uint32_t stackAtGroupStart;
extern int32_t stackDrift;
extern int32_t openCallGroups;

[[gnu::always_inline]] inline void beginCallGroup() {
  if (openCallGroups++ == 0) asm volatile("movl %%esp, %0" : "=m"(stackAtGroupStart) : : "memory");
}

// Bytes ESP moved since the outermost beginCallGroup: 0 when every call popped what it was given.
[[gnu::always_inline]] inline int32_t endCallGroup() {
  if (--openCallGroups != 0) return 0;
  asm volatile(
      "movl %%esp, %%eax\n\t"
      "subl %1, %%eax\n\t"
      "movl %%eax, %0\n\t"
      "movl %1, %%esp"
      : "=m"(stackDrift)
      : "m"(stackAtGroupStart)
      : "eax", "memory");
  return stackDrift;
}
