#pragma once
// Parsing a command line the way both programs do: help and the version go
// to standard output with exit code 0; any other fault is one line on
// standard error, "<program>: <what CLI11 says>", and exit code 2.
#include <CLI/CLI.hpp>

#include <optional>

namespace cli {

inline constexpr int kBadArguments = 2;

// Nothing when the command line was taken; else the exit code to end with.
std::optional<int> parse(CLI::App& app, int argc, char** argv, const char* program);

}  // namespace cli
