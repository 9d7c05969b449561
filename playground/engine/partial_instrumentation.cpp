// Only the engine's own code is instrumented in the checked build; the playground core and the plug-ins it trades
// containers with are not, so the container annotations of the two halves disagree and would report overflows that
// are not there. Every other check stays on.
extern "C" const char* __asan_default_options() { return "detect_container_overflow=0"; }
