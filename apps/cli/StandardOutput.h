#pragma once
// The programs' standard output must have arrived before they report
// success: a full disk, a full device or a closed pipe is a failure.
#include <string>

namespace cli {

// Flushes what std::cout and printf wrote. False with a message in `error`
// when it could not be written.
bool flushStandardOutput(std::string& error);

// `code`, or 1 when `code` is 0 and standard output could not be written
// (saying so on standard error after "<program>: ").
int finishStandardOutput(int code, const char* program);

}  // namespace cli
