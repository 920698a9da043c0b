/*
 * Runs the CLI11 parser and turns its exceptions into exit codes.
 */
#include "apps/cli/Parse.h"

#include <cstdio>

namespace cli {

std::optional<int> parse(CLI::App& app, int argc, char** argv, const char* program) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    // Help requests derive from ParseError, so they must be caught before it.
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "%s: %s (see --help)\n", program, e.what());
    return kBadArguments;
  }
  return std::nullopt;
}

}  // namespace cli
