#pragma once
// What a run has made and not yet kept, removed when the run is stopped: the temporary files its outputs are
// written in and the folders it created for them. Natively SIGINT, SIGTERM and SIGHUP remove them, in a handler
// that makes only async-signal-safe calls, and then end the process by the same signal, as if it had not been
// caught; on Windows the console's control handler does the same for Ctrl-C, Ctrl-Break and closing the console.
// A run that fails removes them itself, as its outputs' destructors run.
//
// Only one thread changes the list at a time (the command line's main thread).

#include <cstddef>
#include <string>

#if !defined(_WIN32)
#include <signal.h>
#endif

namespace interrupt_cleanup {

// Installs the handlers, once; a signal the process was started ignoring (as nohup does) stays ignored.
void install();

using Entry = size_t;
// Files are removed before folders, and folders the other way round from the order they were added in, so that a
// folder inside another goes first.
Entry addFile(const std::string& path);
Entry addFolder(const std::string& path);
// The entry is kept, or its owner removed it.
void forget(Entry entry);

// Whether Ctrl-C's cleanup has begun. Only on Windows can a thread see it, as the control handler runs beside the
// main thread: a file that thread closes then (which keeps it) is for it to remove.
bool stopping();

// While one is alive no cleanup runs: a signal, or Ctrl-C, waits for its end. For steps that must happen together:
// creating a file and adding it, moving the outputs into place. On Windows, once the cleanup has begun, a thread
// that asks for one waits for the process to end.
class Hold {
 public:
  Hold();
  ~Hold();
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;

 private:
#if !defined(_WIN32)
  sigset_t previous_;  // the thread's signal mask before
#endif
};

}  // namespace interrupt_cleanup
