/*
 * Buffers the program's results and passes them to standard output or to an atomically written
 * file. Text put into the stream gathers in one block, which handOn empties when it is full,
 * flushed or finished. The first error is stored and surfaces in finish, so callers must call
 * finish to learn the outcome and to have a file committed.
 */
#include "apps/dungeon/Output.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <vector>

#include "engine/settings/AtomicFile.h"

namespace dungeon {

// Collects the text and hands it on in blocks, to the atomic writer or to
// descriptor 1; the first failure is kept and every later write refused.
class Output::Buffer : public std::streambuf {
 public:
  static constexpr std::size_t kBlock = 1 << 20;

  Buffer() : block_(kBlock) { setp(block_.data(), block_.data() + block_.size()); }

  bool open(const std::string& path, std::string& error) {
    if (path.empty()) return true;
    try {
      file_ = std::make_unique<eng::AtomicFileWriter>(path, eng::SpecialFiles::WriteInPlace);
      return true;
    } catch (const std::exception& e) {
      error = e.what();
      return false;
    }
  }

  bool finish(std::string& error) {
    // handOn runs first for standard output too, so the last partial block is written; a failed
    // write skips the commit.
    if (handOn() && file_) {
      try {
        file_->commit();
      } catch (const std::exception& e) {
        error_ = e.what();
      }
    }
    file_.reset();  // without a commit the temporary file goes
    error = error_;
    return error_.empty();
  }

 protected:
  int_type overflow(int_type c) override {
    // The full block has to go out first, which frees the room where c is then stored.
    if (!handOn()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  int sync() override { return handOn() ? 0 : -1; }

 private:
  bool handOn() {
    const std::string_view pending(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    // Only the pointers move, so pending still views the old bytes. Resetting before the error
    // check drops text that arrives after a failure, so the block cannot stay full.
    setp(block_.data(), block_.data() + block_.size());
    if (!error_.empty()) return false;
    if (pending.empty()) return true;
    if (file_) {
      try {
        file_->write(pending);
      } catch (const std::exception& e) {
        error_ = e.what();
      }
    } else {
      for (std::size_t done = 0; done < pending.size();) {
        // A write may take only part of the block, so the loop continues from done; an interrupted
        // call is repeated.
        const ssize_t n = ::write(STDOUT_FILENO, pending.data() + done, pending.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
          error_ = std::string("cannot write standard output: ") + std::strerror(errno);
          break;
        }
        done += static_cast<std::size_t>(n);
      }
    }
    return error_.empty();
  }

  std::vector<char> block_;
  std::unique_ptr<eng::AtomicFileWriter> file_;
  std::string error_;
};

// The stream keeps a pointer to the buffer, so buffer_ is declared, and thus built, before
// stream_.
Output::Output() : buffer_(std::make_unique<Buffer>()), stream_(buffer_.get()) {}
// Defined here because destroying buffer_ needs the complete Buffer type.
Output::~Output() = default;

bool Output::open(const std::string& path, std::string& error) {
  // What was printed before goes out first, so the order on the terminal holds.
  std::fflush(stdout);
  return buffer_->open(path, error);
}

bool Output::finish(std::string& error) {
  stream_.flush();
  return buffer_->finish(error);
}

}  // namespace dungeon
