#pragma once
// Whole-file reads and crash-safe whole-file replacement.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace eng {

// Replaces `target` with `content` so that, whatever moment the process or
// the machine stops, the file holds either its old or its new content: the
// text goes to a temporary file in the same directory (named by
// atomicTempPath), which is flushed to disk and renamed over the target; the
// directory is then flushed so the rename itself survives a power loss.
// Throws SettingsError naming the file when the content could not be put in
// place; the old file is then untouched. A failure to flush the directory
// after the rename is only logged, since the new content is already in place.
void writeFileAtomically(const std::filesystem::path& target, std::string_view content);

// The temporary file writeFileAtomically uses for `target` in this process:
// "<target>.tmp.<pid>".
std::filesystem::path atomicTempPath(const std::filesystem::path& target);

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
