#include "engine/settings/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/settings/SettingsError.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

// Closes a descriptor on every path out of a function.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closes now and reports the result; close can report a delayed write error.
  int close() {
    const int r = ::close(fd_);
    fd_ = -1;
    return r;
  }

 private:
  int fd_;
};

[[noreturn]] void fail(const fs::path& target, const char* step, int err) {
  throw SettingsError("cannot write '" + target.string() + "': " + step + ": " + std::strerror(err));
}

fs::path parentDir(const fs::path& p) {
  const fs::path parent = p.parent_path();
  return parent.empty() ? fs::path(".") : parent;
}

}  // namespace

fs::path atomicTempPath(const fs::path& target) {
  fs::path tmp = target;
  tmp += ".tmp." + std::to_string(::getpid());
  return tmp;
}

void writeFileAtomically(const fs::path& target, std::string_view content) {
  const fs::path tmp = atomicTempPath(target);
  {
    Fd fd(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (fd.get() < 0) fail(target, "creating the temporary file", errno);
    auto abandon = [&](const char* step) {
      const int err = errno;
      ::unlink(tmp.c_str());
      fail(target, step, err);
    };
    std::size_t done = 0;
    while (done < content.size()) {
      const ssize_t n = ::write(fd.get(), content.data() + done, content.size() - done);
      if (n < 0) {
        if (errno == EINTR) continue;
        abandon("writing the temporary file");
      }
      done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd.get()) != 0) abandon("flushing the temporary file");
    if (fd.close() != 0) abandon("closing the temporary file");
  }
  if (::rename(tmp.c_str(), target.c_str()) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    fail(target, "renaming the temporary file over it", err);
  }

  Fd dir(::open(parentDir(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0 || ::fsync(dir.get()) != 0) {
    const int err = errno;
    logLine("settings: could not flush the directory of '" + target.string() + "' (" +
            std::strerror(err) + "); the last change may not survive a power loss");
  }
}

void removeStaleTempFiles(const fs::path& target) {
  const std::string prefix = target.filename().string() + ".tmp.";
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(parentDir(target), ec)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(prefix)) continue;
    const std::string_view digits = std::string_view(name).substr(prefix.size());
    long pid = 0;
    const auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    if (err != std::errc() || end != digits.data() + digits.size() || pid <= 0) continue;
    if (pid == ::getpid()) continue;
    // Only a process that is gone for sure: EPERM means it runs as someone else.
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
      std::error_code ignored;
      fs::remove(entry.path(), ignored);
    }
  }
}

std::optional<std::string> readWholeFile(const fs::path& path, std::size_t maxBytes) {
  // Non-blocking, so that opening a FIFO in the file's place returns at once
  // instead of waiting for a writer; what is not a regular file is refused.
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (fd.get() < 0) {
    if (errno == ENOENT) return std::nullopt;
    throw UnreadableFile(std::string("it cannot be opened (") + std::strerror(errno) + ")");
  }
  struct stat st{};
  if (::fstat(fd.get(), &st) != 0) throw UnreadableFile(std::string("it cannot be read (") + std::strerror(errno) + ")");
  if (!S_ISREG(st.st_mode)) throw UnreadableFile("it is not a regular file");
  auto tooLong = [&](std::uintmax_t size) {
    return UnreadableFile("it is " + std::to_string(size) + " bytes long; at most " + std::to_string(maxBytes) +
                          " are read");
  };
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) throw tooLong(static_cast<std::uintmax_t>(st.st_size));
  std::string out;
  char buf[65536];
  while (true) {
    const ssize_t n = ::read(fd.get(), buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw UnreadableFile(std::string("it cannot be read (") + std::strerror(errno) + ")");
    }
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
    // A file that grows while it is read is held to the same limit.
    if (out.size() > maxBytes) throw tooLong(out.size());
  }
  return out;
}

}  // namespace eng
