// In the sanitizer builds, a fault the sanitizers find exits with a code of its own, so that a script can tell a
// crash from a refused level (1), a bad command line (2) and a fault the playground caught itself (3). The
// environment's ASAN_OPTIONS and UBSAN_OPTIONS still add to these.

extern "C" {

const char* __asan_default_options() { return "exitcode=4"; }
const char* __ubsan_default_options() { return "exitcode=4"; }

}
