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
    // Keeps the destructor from closing the number again, when it may already belong to another
    // file.
    fd_ = -1;
    return r;
  }

 private:
  int fd_;
};

fs::path parentDir(const fs::path& p) {
  // A bare name such as "a.json" has an empty parent, which cannot be opened; "." stands for it.
  const fs::path parent = p.parent_path();
  return parent.empty() ? fs::path(".") : parent;
}

std::string quotedPath(const fs::path& p) {
  std::string out(1, '\'');
  out += p.native();
  out += '\'';
  return out;
}

void writeAll(int fd, std::string_view bytes, int& err) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      return;
    }
    done += static_cast<std::size_t>(n);
  }
  err = 0;
}

}  // namespace

fs::path tempPathFor(const fs::path& target, int attempt) {
  std::string suffix = ".tmp.";
  suffix += std::to_string(::getpid());
  if (attempt > 1) {
    suffix += '-';
    suffix += std::to_string(attempt);
  }
  fs::path tmp = target;
  tmp += suffix;
  return tmp;
}

fs::path followLinks(const fs::path& path) {
  fs::path p = path;
  // As many links as the system itself follows before it reports a loop.
  for (int hops = 0; hops <= 40; ++hops) {
    struct stat st{};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    std::error_code ec;
    const fs::path to = fs::read_symlink(p, ec);
    if (ec) return p;
    p = to.is_absolute() ? to : p.parent_path() / to;
  }
  throw SettingsError("cannot write " + quotedPath(path) + ": following its links: " + std::strerror(ELOOP));
}

AtomicFileWriter::AtomicFileWriter(const fs::path& target, SpecialFiles special)
    : target_(target), resolved_(target) {
  // The system follows every kind of link here, the descriptor links of
  // /proc (/dev/stdout) included.
  struct stat st{};
  const bool exists = ::stat(target.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) fail("looking it up", errno);
  if (exists && S_ISDIR(st.st_mode)) fail("it is a directory", EISDIR);
  if (exists && !S_ISREG(st.st_mode)) {
    if (special == SpecialFiles::Refuse) fail("it is not a regular file", EINVAL);
    // A device or a pipe cannot be replaced atomically, and replacing its
    // node with a file would break it: write into it.
    fd_ = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) fail("opening it", errno);
    return;
  }
  // The file to replace is the one the links end at; a dangling link gets
  // its file created where it points.
  std::error_code ec;
  resolved_ = exists ? fs::canonical(target, ec) : followLinks(target);
  if (ec) fail("following its links", ec.value());
  for (int attempt = 1; fd_ < 0; ++attempt) {
    tmp_ = tempPathFor(resolved_, attempt);
    fd_ = ::open(tmp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ < 0 && (errno != EEXIST || attempt >= 1000)) {
      const int err = errno;
      tmp_.clear();
      fail("creating the temporary file", err);
    }
  }
  if (exists) {
    // The new file keeps the old one's permissions (and, where allowed, owner).
    if (::fchmod(fd_, st.st_mode & 07777) != 0) fail("setting the permissions of the temporary file", errno);
    if (::fchown(fd_, st.st_uid, st.st_gid) != 0) {
      // Only the owner's own files or root's; anything else keeps our owner.
    }
  }
}

AtomicFileWriter::~AtomicFileWriter() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_ && !tmp_.empty()) ::unlink(tmp_.c_str());
}

void AtomicFileWriter::fail(const char* step, int err) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!tmp_.empty()) ::unlink(tmp_.c_str());
  tmp_.clear();
  committed_ = true;  // nothing left to clean up
  throw SettingsError("cannot write " + quotedPath(target_) + ": " + step + ": " + std::strerror(err));
}

void AtomicFileWriter::write(std::string_view bytes) {
  if (fd_ < 0) throw SettingsError("cannot write " + quotedPath(target_) + ": the file is closed");
  int err = 0;
  writeAll(fd_, bytes, err);
  if (err) fail(tmp_.empty() ? "writing it" : "writing the temporary file", err);
}

void AtomicFileWriter::commit() {
  if (fd_ < 0) throw SettingsError("cannot write " + quotedPath(target_) + ": the file is closed");
  if (tmp_.empty()) {
    // In place: a pipe or a device has no disk to flush; close reports a
    // delayed write error where there is one.
    const int r = ::close(fd_);
    fd_ = -1;
    committed_ = true;
    if (r != 0) fail("closing it", errno);
    return;
  }
  if (::fsync(fd_) != 0) fail("flushing the temporary file", errno);
  const int closed = ::close(fd_);
  fd_ = -1;
  if (closed != 0) fail("closing the temporary file", errno);
  if (::rename(tmp_.c_str(), resolved_.c_str()) != 0) fail("renaming the temporary file over it", errno);
  committed_ = true;

  const int dir = ::open(parentDir(resolved_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0 || ::fsync(dir) != 0) {
    const int err = errno;
    logLine("could not flush the directory of " + quotedPath(resolved_) + " (" + std::strerror(err) +
            "); the last change may not survive a power loss");
  }
  if (dir >= 0) ::close(dir);
}

void writeFileAtomically(const fs::path& target, std::string_view content, SpecialFiles special) {
  AtomicFileWriter writer(target, special);
  writer.write(content);
  writer.commit();
}

void removeStaleTempFiles(const fs::path& target) {
  const std::string prefix = target.filename().string() + ".tmp.";
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(parentDir(target), ec)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(prefix)) continue;
    // "<pid>" or "<pid>-<attempt>" (see tempPathFor).
    const std::string_view rest = std::string_view(name).substr(prefix.size());
    long pid = 0;
    const auto [end, err] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
    if (err != std::errc() || pid <= 0) continue;
    const std::string_view after(end, static_cast<std::size_t>(rest.data() + rest.size() - end));
    long attempt = 0;
    if (!after.empty()) {
      if (after[0] != '-') continue;
      const auto [e2, err2] = std::from_chars(after.data() + 1, after.data() + after.size(), attempt);
      if (err2 != std::errc() || e2 != after.data() + after.size() || attempt < 2) continue;
    }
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
