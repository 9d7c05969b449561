#include "interrupt_cleanup.h"

#include <vector>

#include "file_system.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace interrupt_cleanup {

namespace {

struct Made {
  std::string path;
  bool folder = false;
  bool live = false;
};

// Changed only inside a Hold, so that a handler never sees it half changed.
std::vector<Made>& made() {
  static std::vector<Made> list;
  return list;
}
std::vector<Entry>& freeEntries() {
  static std::vector<Entry> entries;
  return entries;
}

Entry add(const std::string& path, bool folder) {
  const Hold hold;
  Made entry{path, folder, true};
  if (!freeEntries().empty()) {
    const Entry reused = freeEntries().back();
    freeEntries().pop_back();
    made()[reused] = std::move(entry);
    return reused;
  }
  made().push_back(std::move(entry));
  return made().size() - 1;
}

#if defined(_WIN32)

// Initialised where it stays: a critical section may not be copied.
struct Lock {
  CRITICAL_SECTION section;
  Lock() { InitializeCriticalSection(&section); }
};

CRITICAL_SECTION& lock() {
  static Lock instance;
  return instance.section;
}

volatile LONG stoppingNow = 0;

// Runs on a thread of its own while the main thread goes on. Once it has removed the files, under the lock, the
// main thread makes no other (a Hold waits for the end), and a file it was writing goes as it is closed (see
// stopping()); the folders are then removed as they empty, and the process ends as Windows ends a program stopped
// by Ctrl-C (the default handler, under Wine, would exit with 0, as if the run had succeeded).
BOOL WINAPI onConsoleControl(DWORD) {
  EnterCriticalSection(&lock());
  InterlockedExchange(&stoppingNow, 1);
  const std::vector<Made>& list = made();
  for (const Made& entry : list) {
    if (entry.live && !entry.folder) removeFile(entry.path);
  }
  LeaveCriticalSection(&lock());
  for (auto entry = list.rbegin(); entry != list.rend(); ++entry) {
    if (!entry->live || !entry->folder) continue;
    // Wine answers no error code for a folder that still holds a file being closed: any failure is tried again.
    for (int attempt = 0; attempt < 50 && removeFolder(entry->path); ++attempt) Sleep(20);
  }
  ExitProcess(STATUS_CONTROL_C_EXIT);
}

#else

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Async-signal-safe: it reads the list, which no one is changing (changes block these signals), and calls only
// unlink, rmdir (through removeFile and removeFolder) and raise. SA_RESETHAND has put the default action back, so the raised signal ends the process
// once the handler returns.
extern "C" void onStopSignal(int signal) {
  const std::vector<Made>& list = made();
  for (const Made& entry : list) {
    if (entry.live && !entry.folder) removeFile(entry.path);
  }
  for (auto entry = list.rbegin(); entry != list.rend(); ++entry) {
    if (entry->live && entry->folder) removeFolder(entry->path);
  }
  raise(signal);
}

#endif

}  // namespace

void install() {
#if defined(_WIN32)
  lock();
  SetConsoleCtrlHandler(onConsoleControl, TRUE);
#else
  made();
  freeEntries();
  for (const int signal : kStopSignals) {
    struct sigaction current;
    if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigfillset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(signal, &action, nullptr);
  }
#endif
}

Entry addFile(const std::string& path) { return add(path, false); }

Entry addFolder(const std::string& path) { return add(path, true); }

void forget(Entry entry) {
  const Hold hold;
  made()[entry] = Made{};
  freeEntries().push_back(entry);
}

#if defined(_WIN32)

bool stopping() { return InterlockedCompareExchange(&stoppingNow, 0, 0) != 0; }

Hold::Hold() {
  EnterCriticalSection(&lock());
  if (!stopping()) return;
  LeaveCriticalSection(&lock());
  Sleep(INFINITE);  // the control handler ends the process
}

Hold::~Hold() { LeaveCriticalSection(&lock()); }

#else

bool stopping() { return false; }

Hold::Hold() {
  sigset_t stops;
  sigemptyset(&stops);
  for (const int signal : kStopSignals) sigaddset(&stops, signal);
  pthread_sigmask(SIG_BLOCK, &stops, &previous_);
}

Hold::~Hold() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

#endif

}  // namespace interrupt_cleanup
