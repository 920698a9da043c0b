#pragma once
// Whole-file reads and crash-safe file replacement.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace eng {

// What a write does when the target, its links followed, exists and is
// neither a regular file nor a directory (a terminal, a pipe, a device).
enum class SpecialFiles {
  Refuse,        // throw: only regular files are written
  WriteInPlace,  // write into it as it is; it is never replaced
};

// Writes a file so that, whatever moment the process or the machine stops,
// it holds either its old or its new content. A symbolic link is followed
// to the file it names (a dangling one: where it points), so the link stays
// a link. A regular file, or a new one, gets its content through a
// temporary file of its own in the same directory (created exclusively, so
// no other file is ever overwritten; named by tempPathFor), which is flushed
// to disk, given the old file's permissions and renamed over it; the
// directory is then flushed so that the rename survives a power loss. Any
// other kind of file is written in place or refused (SpecialFiles); a
// directory is always refused.
//
// Every failure throws SettingsError naming the file and the step; the old
// file is then untouched and the temporary file removed. A failure to flush
// the directory after the rename is only logged, since the new content is
// already in place. Destroyed without commit(), the writer leaves the target
// as it was.
class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(const std::filesystem::path& target, SpecialFiles special = SpecialFiles::Refuse);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  void write(std::string_view bytes);
  // Flushes and puts the content in place. Once only.
  void commit();

  // The file written after following links.
  const std::filesystem::path& resolvedTarget() const { return resolved_; }
  // False when the target is written in place.
  bool replaces() const { return !tmp_.empty(); }

 private:
  [[noreturn]] void fail(const char* step, int err);
  std::filesystem::path target_;    // as given, for messages
  std::filesystem::path resolved_;  // links followed
  std::filesystem::path tmp_;       // empty when written in place
  int fd_ = -1;
  bool committed_ = false;
};

// The whole of `content` through an AtomicFileWriter.
void writeFileAtomically(const std::filesystem::path& target, std::string_view content,
                         SpecialFiles special = SpecialFiles::Refuse);

// The temporary file name a writer of this process tries first for `target`,
// "<target>.tmp.<pid>"; when that is taken it tries "<target>.tmp.<pid>-2",
// "-3" and so on.
std::filesystem::path tempPathFor(const std::filesystem::path& target, int attempt = 1);

// The file a path names once its symbolic links are followed (the path
// itself when it is no link or does not exist). Throws SettingsError on a
// loop of links.
std::filesystem::path followLinks(const std::filesystem::path& path);

// Removes temporary files of `target` left by processes that no longer run
// (a process killed between writing and renaming leaves one behind).
void removeStaleTempFiles(const std::filesystem::path& target);

// Why a file could not be read, as a clause: "it is not a regular file".
class UnreadableFile : public std::runtime_error {
 public:
  explicit UnreadableFile(const std::string& why) : std::runtime_error(why) {}
};

// The whole content of the regular file `path` (links followed), at most
// `maxBytes` long; std::nullopt when it does not exist. Throws UnreadableFile
// when it cannot be opened or read, is longer, or is anything but a regular
// file (a FIFO, a device, a directory): reading never blocks on a FIFO or runs
// on without end on a device.
std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace eng
