#pragma once
// The persistent settings store: ints, floats and strings by key, kept in one
// text file, <data dir>/settings.txt (see DataDir.h for the data directory).
//
// Every change is written through at once and atomically (AtomicFile.h): the
// file on disk always holds either the content before a change or after it.
// One store object owns the file; two processes writing the same file at the
// same time would each overwrite the other's changes.
//
// Each key holds one value of one type. Setting a key with another type
// replaces its value and type; reading it with another type's getter returns
// the default, as if the key were missing.
//
// File format (UTF-8 text, one entry per line, sorted by key):
//
//   # dungeon-action settings: ...             comment lines start with '#'
//   int "LastLevel" 3
//   float "_SoundsValue" 0.75
//   string "CurrentSelectedCharacter" "Soldier \"Two\""
//
// - A line is a type tag (int, float or string), one or more blanks (spaces or
//   tabs), the key in double quotes, one or more blanks, and the value.
//   Blank lines, blank-only lines, comment lines and CRLF line ends are
//   accepted on reading.
// - Keys and string values are quoted text. Escapes: \\ \" \n \r \t and \xHH
//   (one byte, two hex digits). The writer escapes every control byte (below
//   0x20, and 0x7F) and every byte that is not part of well-formed UTF-8, so
//   keys and values of any bytes, invalid UTF-8 and NUL included, round-trip
//   byte for byte while the file itself stays valid UTF-8. On reading, raw
//   bytes other than control bytes (tab is allowed) are taken as they are.
//   Empty keys and empty strings are allowed.
// - An int value is a decimal 32-bit integer.
// - A float value is the shortest decimal that reads back to the same bits
//   (e.g. 0.1, -0, 1e+38, 1e-45), or inf, -inf, nan (the quiet NaN
//   0x7FC00000), or nan:0xXXXXXXXX giving the 8 hex digits of any other NaN's
//   bits. Every float round-trips bit for bit.
// - A file breaks the format when a line has an unknown type, a missing or
//   unterminated quote, an unknown escape, a raw control byte, a value out of
//   its type's range, text after the value, or a key that appears twice. Such
//   a file is never overwritten: it is renamed to
//   settings.txt.broken-YYYYMMDD-HHMMSS (UTC, with a -N suffix when taken),
//   the engine log says so and why, and the store starts empty (defaults).
// - Only a regular file of at most kMaxFileBytes is read (links are
//   followed); anything else in its place (a FIFO, a device, a directory, a
//   longer file, a link loop) counts as broken. Messages show the file's
//   bytes quoted with the escapes above.
// - When a broken file cannot be moved aside (a read-only data folder), the
//   store starts empty all the same and keeps every change in memory only,
//   so the broken file stays as it is; the log says so once.
// - A data folder that takes no new file (read-only, another user's) is found
//   when the store opens: what the file holds is read as usual, and changes
//   are kept in memory only, with one log line, instead of failing each write.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/settings/SettingsError.h"
#include "engine/settings/SettingsFormat.h"

namespace eng {

class SettingsStore {
 public:
  static constexpr std::string_view kFileName = "settings.txt";
  // The longest settings file read or written.
  static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

  // Opens the store of `dataDir`, creating the directory when missing and
  // reading its settings file when there is one. A file that cannot be read
  // or parsed is moved aside with a log line (see above when it cannot be
  // moved). Throws SettingsError when the directory cannot be created.
  explicit SettingsStore(const std::filesystem::path& dataDir);

  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;
  SettingsStore(SettingsStore&&) = default;
  SettingsStore& operator=(SettingsStore&&) = default;

  // Setters and deletions write the file before returning. When the file
  // cannot be written, or would grow past kMaxFileBytes, they throw
  // SettingsError naming the key and leave the store as it was. Setting a key
  // to the value it already holds (same type, same bits) writes nothing.
  void setInt(std::string_view key, std::int32_t value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);

  std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0) const;
  float getFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string getString(std::string_view key, std::string_view defaultValue = {}) const;

  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();

  // Every change is already on disk; kept for callers that save explicitly.
  void save() {}

  const std::filesystem::path& filePath() const { return file_; }
  // False when changes stay in memory: a broken file that could not be moved
  // aside, or a data folder that takes no new file.
  bool saving() const { return saving_; }
  const SettingsMap& entries() const { return entries_; }

 private:
  void load();
  void moveAside(const std::string& reason);
  void checkWritable();
  void set(std::string_view key, SettingValue value);
  void write(std::string_view key);

  std::filesystem::path file_;
  SettingsMap entries_;
  bool saving_ = true;
};

}  // namespace eng
