#pragma once
// Where the program's results go: standard output, or a file named on the
// command line, written through the engine's atomic writer (a regular file
// appears whole or not at all, a link is followed, a device or a pipe is
// written in place). Every write is checked: a full disk, a closed pipe or a
// full device is reported, never taken for success.
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

namespace eng {
class AtomicFileWriter;
}

namespace dungeon {

class Output {
 public:
  Output();
  ~Output();
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  // Opens the file at `path`, or standard output when `path` is empty. False
  // with a message in `error` when the file cannot be opened.
  bool open(const std::string& path, std::string& error);
  // Where to write; buffered, handed on in large blocks.
  std::ostream& stream() { return stream_; }
  // Hands on what is buffered and puts the file in place. False with a
  // message in `error` when any write failed; the file is then left as it
  // was before.
  bool finish(std::string& error);

 private:
  class Buffer;
  std::unique_ptr<Buffer> buffer_;
  std::ostream stream_;
};

}  // namespace dungeon
