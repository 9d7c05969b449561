/*
 * Checks output paths and writes files so that a target changes only when its new content is
 * complete. An OutputFile goes through construction, write, finish and commit in that order; if it
 * is destroyed before the commit, its temporary file goes with it. OutputStream puts a buffered
 * std::ostream in front of one, and OutputFolder does the same undoing for folders. Both register
 * what they create with interrupt_cleanup, so that a stopped run can remove it too, and take it
 * off that list once it is kept or removed.
 */
#include "output_file.h"

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <map>
#include <streambuf>
#include <tuple>

#include "level_error.h"

namespace fs = std::filesystem;

namespace {

// A bare name such as "out.json" has an empty parent, which stands for the current folder and is
// returned as ".".
std::string folderOf(const std::string& path) {
  const fs::path parent = fs::path(path).parent_path();
  return parent.empty() ? "." : parent.string();
}

// A file that is there, by its identity (an empty name); one that is not, by its folder's identity and its name.
using Place = std::tuple<uint64_t, uint64_t, std::string>;

// Windows matches names in any case.
std::string nameKey(std::string name) {
#if defined(_WIN32)
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
#endif
  return name;
}

}  // namespace

std::string whyNot(const std::error_code& error) {
  // The errno numbers below have these meanings only in the generic category; a code of another
  // category is given with its number and the system's own message.
  if (error.category() == std::generic_category()) {
    switch (error.value()) {
      case EACCES:
      case EPERM: return "permission denied";
      case EROFS: return "the file system is read-only";
      case ENOSPC: return "the disk is full";
#if defined(EDQUOT)
      case EDQUOT: return "the disk quota is used up";
#endif
      case ENOENT: return "a folder on the way is missing";
      case ENOTDIR: return "a part of the path is a file, not a folder";
      case EISDIR: return "it is a folder";
      case EEXIST: return "something of that name is there already";
      case ENAMETOOLONG: return "the name is too long";
      case ELOOP: return "too many symbolic links on the way";
      case EMFILE:
      case ENFILE: return "too many files are open";
      case EFBIG: return "the file would be larger than the file system allows";
      case EIO: return "the disk failed to read or write (an input/output error)";
      case EBUSY: return "the file is in use";
      case EINVAL: return "the name is not one the file system takes";
      default: break;
    }
  }
  return "system error " + std::to_string(error.value()) + ": " + error.message();
}

void checkOutputPath(const std::string& path) {
  // The overloads with an error code do not throw for a failed lookup. A path that is not there
  // counts as no folder and passes, since the file is yet to be made.
  std::error_code error;
  if (fs::is_directory(path, error)) throw LevelError(path, "is a folder; give a file name");
  const std::string folder = folderOf(path);
  if (!fs::is_directory(folder, error)) throw LevelError(path, "the folder " + folder + " does not exist");
}

void checkOutputFolder(const std::string& path) {
  std::error_code error;
  // A path where nothing is yet passes as well: OutputFolder creates it later.
  if (fs::exists(path, error) && !fs::is_directory(path, error)) {
    throw LevelError(path, "is a file, not a folder for the pictures");
  }
}

// Gives each file a place that can be compared and puts the places into one map, inputs first. An
// output whose place is already taken is refused, and the message names the file that holds it.
void checkOutputsReplaceNothing(const std::vector<RunFile>& inputs, const std::vector<RunFile>& outputs) {
  std::map<std::string, std::optional<FileIdentity>> folders;
  const auto placeOf = [&](const RunFile& file) -> std::optional<Place> {
    if (!file.absent) {
      if (const auto identity = identityOf(file.path)) return Place{identity->volume, identity->file, ""};
    }
    const std::string folder = folderOf(file.path);
    // Hundreds of frames may share a folder, so each folder's identity is asked for once and
    // remembered, also when there is none.
    auto known = folders.find(folder);
    if (known == folders.end()) known = folders.emplace(folder, identityOf(folder)).first;
    // A folder that is not there yet has no identity to compare by, so its file gets no place and
    // the caller passes over it.
    if (!known->second) return std::nullopt;
    return Place{known->second->volume, known->second->file, nameKey(fs::path(file.path).filename().string())};
  };
  std::map<Place, std::pair<const RunFile*, bool>> seen;  // what is at each place, and whether it is an input
  for (const RunFile& input : inputs) {
    // An input without an identity is left out. Two inputs that are the same file are no clash:
    // emplace keeps the first.
    if (const auto identity = identityOf(input.path)) seen.emplace(Place{identity->volume, identity->file, ""}, std::pair{&input, true});
  }
  for (const RunFile& output : outputs) {
    const auto place = placeOf(output);
    if (!place) continue;
    // emplace leaves an existing entry alone, so a false `added` means the place belongs to an
    // input or an earlier output.
    const auto [there, added] = seen.emplace(*place, std::pair{&output, false});
    if (added) continue;
    const auto& [other, isInput] = there->second;
    throw LevelError(output.role, output.path + " is the same file as " +
                                      (isInput ? other->role + " " + other->path + ", which an output never replaces"
                                               : "the " + other->role + " output " + other->path));
  }
}

std::vector<RunFile> filesInFolder(const std::string& role, const std::string& folder,
                                   const std::vector<std::string>& planned) {
  // Maps a name to its index in `files`, so that one pass over the folder can mark the planned
  // files it meets. Each starts as absent.
  std::map<std::string, size_t> byName;
  std::vector<RunFile> files;
  for (const std::string& path : planned) {
    byName.emplace(nameKey(fs::path(path).filename().string()), files.size());
    files.push_back({role, path, true});
  }
  std::error_code error;
  // If the folder cannot be opened, as when it does not exist yet, the loop does not start and
  // every file stays marked absent.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const auto found = byName.find(nameKey(it->path().filename().string()));
    if (found != byName.end()) files[found->second].absent = false;
  }
  return files;
}

// Opens a device directly, or else creates a temporary file beside the target. For a device
// `temporary_` and `entry_` stay empty, which is how finish, commit and the destructor know there
// is nothing to flush, move or remove.
OutputFile::OutputFile(const std::string& path, Flush flush) : path_(path), target_(path), flush_(flush) {
  if (isDevice(path)) {
    if (const std::error_code error = file_.openExisting(path)) fail("cannot write the file", error);
    return;
  }
  // Resolved first, so that the temporary file lies in the folder of the link's target and the
  // move replaces that file, not the link.
  target_ = throughLinks(path);
  std::error_code error;
  // Moving a file into place would replace one that may not be written.
  if (fs::exists(target_, error) && !mayWrite(target_)) fail("cannot write the file", std::make_error_code(std::errc::permission_denied));
  const std::string folder = folderOf(target_);
  const interrupt_cleanup::Hold hold;  // made and listed as one step
  for (int attempt = 0;; ++attempt) {
    temporary_ = temporaryName(folder);
    error = file_.createNew(temporary_);
    if (!error) break;
    // Only a name already taken is worth another try, with a new name; any other error ends at
    // once. Attempts run from 0 to 100, so at most 101 names are tried.
    if (error != std::errc::file_exists || attempt == 100) fail("cannot create the file", error);
  }
  entry_ = interrupt_cleanup::addFile(temporary_);
}

OutputFile::~OutputFile() {
  // `entry_` is set exactly while a temporary file waits to be moved, so it also tells whether
  // there is anything to remove.
  if (!entry_) return;
  // Closed before it is removed, as Windows may refuse to remove an open file.
  if (file_.isOpen()) file_.close();
  removeFile(temporary_);
  interrupt_cleanup::forget(*entry_);
}

void OutputFile::fail(const char* what, const std::error_code& error) const {
  throw LevelError(path_, std::string(what) + " (" + whyNot(error) + ")");
}

void OutputFile::write(const char* bytes, size_t length) {
  // Keeps the first error and skips all later writes, so the reported reason is the one that
  // started the trouble.
  if (!writeError_) writeError_ = file_.write(bytes, length);
}

void OutputFile::check() const {
  if (writeError_) fail("cannot write the file", writeError_);
}

void OutputFile::finish() {
  check();
  // The flush comes before the close and so before the move: otherwise a power cut could leave the
  // new name with incomplete content. It is left out when the owner flushes the whole file system,
  // where that is possible.
  if (!temporary_.empty() && (flush_ == Flush::Itself || !kFlushesFileSystemAtOnce)) {
    if (const std::error_code error = file_.flushToDisk()) fail("cannot write the file", error);
  }
  // The error is held back until the removal below is done, so that a failed close does not skip
  // it.
  const std::error_code error = file_.close();
  // On Windows closing keeps the file, even one that Ctrl-C's cleanup, running beside, removed a moment before.
  if (interrupt_cleanup::stopping()) removeFile(temporary_);
  if (error) fail("cannot write the file", error);
}

void OutputFile::commit() {
  if (temporary_.empty()) return;
  const interrupt_cleanup::Hold hold;
  if (const std::error_code error = replaceFile(temporary_, target_)) fail("cannot put the file in its place", error);
  // Taken off the list only after the move. If the move fails, `entry_` stays set and the
  // destructor removes the temporary file.
  interrupt_cleanup::forget(*entry_);
  entry_.reset();
}

// Collects 65536 bytes before passing them to the file, so that small pieces of text do not each
// become a write.
class OutputStream::Buffer : public std::streambuf {
 public:
  explicit Buffer(OutputFile& file) : file_(file), bytes_(size_t{1} << 16) { setp(bytes_.data(), bytes_.data() + bytes_.size()); }

 protected:
  int_type overflow(int_type c) override {
    // Empties the buffer and resets its pointers, so there is room for the character that did not
    // fit.
    sync();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    // Gives something other than end-of-file even when called with it, as end-of-file would tell
    // the stream that the write failed.
    return traits_type::not_eof(c);
  }
  // A failure stays with the file, which reports it.
  int sync() override {
    file_.write(pbase(), static_cast<size_t>(pptr() - pbase()));
    setp(bytes_.data(), bytes_.data() + bytes_.size());
    return 0;
  }

 private:
  OutputFile& file_;
  std::vector<char> bytes_;
};

OutputStream::OutputStream(OutputFile& file) : std::ostream(nullptr), buffer_(std::make_unique<Buffer>(file)), file_(file) {
  // The base is constructed before `buffer_` exists, so it starts without a buffer and in a bad
  // state; setting the buffer here clears that state.
  rdbuf(buffer_.get());
}

// Defined here because the unique_ptr needs the complete Buffer to destroy it, and the header only
// declares that class.
OutputStream::~OutputStream() = default;

void OutputStream::finish() {
  // Text still in the buffer reaches the file only through this flush; the destructor does not
  // write it.
  flush();
  file_.finish();
}

OutputFolder::OutputFolder(const std::string& path) {
  // As the path is spelled, without a closing separator ("frames/"), so that messages name what was given.
  std::string spelled = path;
  while (spelled.size() > 1 && (spelled.back() == '/' || spelled.back() == '\\')) spelled.pop_back();
  const fs::path folder = spelled;
  std::vector<fs::path> missing;
  std::error_code error;
  fs::path there = folder;
  // Walks up to the nearest folder that exists. For "a/b/c" with only "a" there, `missing` holds
  // "a/b/c" and then "a/b"; a relative path with nothing there ends at the empty parent.
  for (; !there.empty() && !fs::exists(there, error); there = there.parent_path()) missing.push_back(there);
  // Windows answers a folder made under a file with "not found": said here alike on every system.
  if (!missing.empty() && !there.empty() && !fs::is_directory(there, error)) {
    throw LevelError(path, "cannot create the folder " + missing.back().string() + " (" +
                               whyNot(std::make_error_code(std::errc::not_a_directory)) + ")");
  }
  // Backwards, so that the outer folder "a/b" is made before "a/b/c".
  for (auto at = missing.rbegin(); at != missing.rend(); ++at) {
    // Held for one folder at a time, so that a signal cannot fall between creating it and listing
    // it for cleanup.
    const interrupt_cleanup::Hold hold;
    error = createFolder(at->string());
    // Another run may have made it a moment ago; then it is not this run's to remove.
    if (error == std::errc::file_exists && fs::is_directory(*at)) continue;
    if (error) {
      // A constructor that throws gets no destructor call, so the folders made so far have to be
      // removed here.
      removeCreated();
      throw LevelError(path, "cannot create the folder " + at->string() + " (" + whyNot(error) + ")");
    }
    created_.emplace_back(at->string(), interrupt_cleanup::addFolder(at->string()));
  }
}

OutputFolder::~OutputFolder() { removeCreated(); }

void OutputFolder::removeCreated() {
  // Innermost first, since a folder that still holds another cannot be removed.
  for (auto folder = created_.rbegin(); folder != created_.rend(); ++folder) {
    removeFolder(folder->first);
    interrupt_cleanup::forget(folder->second);
  }
  created_.clear();
}

void OutputFolder::keep() {
  for (const auto& folder : created_) interrupt_cleanup::forget(folder.second);
  // With the list empty, the destructor finds nothing to remove.
  created_.clear();
}
