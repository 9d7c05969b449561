// Only the engine's own code is instrumented in the checked build; the playground core and the plug-ins it trades
// containers with are not, so the container annotations of the two halves disagree and would report overflows that
// are not there. Every other check stays on.
//
// Every allocation would otherwise record its call stack, which under WebAssembly is read from a JavaScript
// Error's text: that took 98 % of the checked engine's time (its figures' tests ran 4 minutes instead of 5 s).
// Faults are found as before and reported with the stack of the access; a report names the block's allocation
// and release sites only with malloc_context_size raised here again.
extern "C" const char* __asan_default_options() { return "detect_container_overflow=0:malloc_context_size=0"; }
