#include "engine/settings/SettingsStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/settings/AtomicFile.h"
#include "engine/settings/DataDir.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

// The resolution is one second, so two calls may give the same stamp; moveAside then adds a
// suffix.
std::string utcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

}  // namespace

SettingsStore::SettingsStore(const fs::path& dataDir) : file_(ensureDataDir(dataDir) / kFileName) {
  removeStaleTempFiles(file_);
  load();
  if (saving_) checkWritable();
}

void SettingsStore::checkWritable() {
  // Changes go through a temporary file beside the one the links lead to, so
  // a folder that takes no new file takes no change either. Learning that at
  // the first change would end whatever script made it; learnt here, the
  // game plays on with what was read, keeps changes for this session only
  // and says so once, as for a broken file that cannot be moved aside.
  fs::path target;
  try {
    target = followLinks(file_);
  } catch (const SettingsError&) {
    return;  // a loop of links: the first write reports it
  }
  for (int attempt = 1; attempt <= 100; ++attempt) {
    const fs::path probe = tempPathFor(target, attempt);
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      ::unlink(probe.c_str());
      return;
    }
    if (errno == EEXIST) continue;  // another store of this process is writing
    saving_ = false;
    logLine("settings: the data folder of " + quoteSettingsText(file_.string()) + " takes no new file (" +
            std::strerror(errno) + "); changes are not saved this session");
    return;
  }
}

void SettingsStore::load() {
  std::optional<std::string> text;
  try {
    text = readWholeFile(file_, kMaxFileBytes);
  } catch (const UnreadableFile& e) {
    moveAside(e.what());
    return;
  }
  if (!text) return;
  try {
    entries_ = parseSettings(*text);
  } catch (const SettingsParseError& e) {
    moveAside(e.what());
  }
}

void SettingsStore::moveAside(const std::string& reason) {
  const std::string base = file_.string() + ".broken-" + utcStamp();
  fs::path aside = base;
  for (int n = 2; fs::symlink_status(aside).type() != fs::file_type::not_found; ++n)
    aside = base + "-" + std::to_string(n);
  std::error_code ec;
  fs::rename(file_, aside, ec);
  if (ec) {
    // Writing would overwrite the broken file, and a data folder that does
    // not take the moved file would not take a new one either: play on with
    // the defaults, keep changes for this session only, and say so once.
    saving_ = false;
    logLine("settings: " + quoteSettingsText(file_.string()) + " is broken (" + reason +
            ") and cannot be moved aside (" + ec.message() +
            "); defaults apply and changes are not saved this session");
    return;
  }
  logLine("settings: " + quoteSettingsText(file_.string()) + " is broken (" + reason + "); moved aside to " +
          quoteSettingsText(aside.string()) + "; defaults apply");
}

void SettingsStore::write(std::string_view key) {
  if (!saving_) return;
  const std::string text = formatSettings(entries_);
  // Never write a file that the next start would refuse to read.
  if (text.size() > kMaxFileBytes)
    throw SettingsError("cannot store key " + quoteSettingsText(key) + ": the settings file would be " +
                        std::to_string(text.size()) + " bytes long; at most " + std::to_string(kMaxFileBytes) +
                        " are kept");
  try {
    writeFileAtomically(file_, text);
  } catch (const SettingsError& e) {
    throw SettingsError("cannot store key " + quoteSettingsText(key) + ": " + e.what());
  }
}

// If a key holds 3 and storing 5 fails, the 3 goes back in; a new key is erased again. Memory thus
// keeps the state it had before the call.
void SettingsStore::set(std::string_view key, SettingValue value) {
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    it = entries_.emplace(std::string(key), std::move(value)).first;
    try {
      write(key);
    } catch (...) {
      entries_.erase(it);
      throw;
    }
    return;
  }
  if (sameSettingValue(it->second, value)) return;
  std::swap(it->second, value);  // `value` now holds the old one
  try {
    write(key);
  } catch (...) {
    it->second = std::move(value);
    throw;
  }
}

void SettingsStore::setInt(std::string_view key, std::int32_t value) { set(key, value); }
void SettingsStore::setFloat(std::string_view key, float value) { set(key, value); }
// Builds a std::string first, since a string_view does not convert to a SettingValue by itself.
void SettingsStore::setString(std::string_view key, std::string_view value) {
  set(key, std::string(value));
}

std::int32_t SettingsStore::getInt(std::string_view key, std::int32_t defaultValue) const {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return defaultValue;
  const auto* v = std::get_if<std::int32_t>(&it->second);
  return v ? *v : defaultValue;
}

float SettingsStore::getFloat(std::string_view key, float defaultValue) const {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return defaultValue;
  // There is no conversion between types: a stored int 3 read here gives the default, not 3.0.
  const auto* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string SettingsStore::getString(std::string_view key, std::string_view defaultValue) const {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return std::string(defaultValue);
  const auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(defaultValue);
}

bool SettingsStore::hasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

void SettingsStore::deleteKey(std::string_view key) {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return;
  // The extracted node keeps the entry alive, so `key` stays valid during the write even if it
  // views the stored key, and putting the node back needs no allocation.
  auto node = entries_.extract(it);
  try {
    write(key);
  } catch (...) {
    entries_.insert(std::move(node));
    throw;
  }
}

void SettingsStore::deleteAll() {
  SettingsMap old;
  std::swap(old, entries_);
  if (!saving_) return;
  try {
    writeFileAtomically(file_, formatSettings(entries_));
  } catch (const SettingsError& e) {
    entries_ = std::move(old);
    throw SettingsError(std::string("cannot delete all settings: ") + e.what());
  }
}

}  // namespace eng
