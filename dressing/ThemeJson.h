#pragma once
// JSON helpers of the theme loader: parsing with nesting and duplicate-key
// checks, and typed field readers that report a fault (file, JSON path, rule)
// instead of throwing. Internal to the theme loader.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "dressing/ThemeFault.h"
#include "engine/math/Vec.h"

namespace theme_json {

using Json = nlohmann::json;

// Collects faults up to theme_limits::kMaxFaults and counts the rest.
class FaultList {
 public:
  void add(std::string file, std::string location, std::string rule);
  bool empty() const { return listed_.empty(); }
  std::size_t total() const { return listed_.size() + dropped_; }
  // The listed faults; when some were dropped, a last entry says how many.
  std::vector<ThemeFault> take(const std::string& file);

 private:
  std::vector<ThemeFault> listed_;
  std::size_t dropped_ = 0;
};

// A string from a file made safe for a message: quoted, control characters
// and bytes outside ASCII escaped, shortened to maxShown bytes.
std::string quote(std::string_view text, std::size_t maxShown = 80);
// "a number", "a string", ...: what a value is, for type faults.
std::string describe(const Json& value);

// Shortest text that reads back as the same double.
std::string numberText(double value);

std::string keyPath(const std::string& path, std::string_view key);
std::string indexPath(const std::string& path, std::size_t index);

// Parses one document. On failure, adds the faults and returns nothing.
std::optional<Json> parseDocument(std::string_view text, const std::string& file, FaultList& faults);

// Readers of single values. Each checks the type and range, and on a fault
// reports it at (file, path) and leaves out untouched.
struct Where {
  const std::string& file;
  FaultList& faults;
  void fault(const std::string& path, std::string rule) const { faults.add(file, path, std::move(rule)); }
};
bool readBool(const Json& v, const Where& w, const std::string& path, bool& out);
bool readInt32(const Json& v, const Where& w, const std::string& path, std::int32_t& out);
bool readFloat(const Json& v, const Where& w, const std::string& path, float& out);
bool readVec3(const Json& v, const Where& w, const std::string& path, eng::Vec3& out);
// A string of at most theme_limits::kMaxStringBytes bytes, not empty unless
// allowEmpty.
bool readName(const Json& v, const Where& w, const std::string& path, std::string& out, bool allowEmpty = false);
// "1 entry", "3 entries".
std::string countOf(std::size_t n, std::string_view one, std::string_view many);
// An array's size against a cap; reports a non-array or an oversized one.
bool checkArray(const Json& v, const Where& w, const std::string& path, std::size_t maxSize,
                std::string_view elementWords);

// Reads the fields of one JSON object. Fields may be absent (the default
// stays); any key that was never asked for is reported by finish().
class ObjectReader {
 public:
  // Reports a value that is not an object; valid() then is false.
  ObjectReader(const Json& value, const Where& where, std::string path, std::string_view what);

  bool valid() const { return object_ != nullptr; }
  const std::string& path() const { return path_; }
  std::string pathOf(std::string_view key) const { return keyPath(path_, key); }
  const Where& where() const { return where_; }
  void fault(std::string_view key, std::string rule) const { where_.fault(pathOf(key), std::move(rule)); }

  // The value of a key, or nullptr when absent; marks the key as known.
  const Json* get(std::string_view key);
  void readBool(std::string_view key, bool& out);
  void readInt32(std::string_view key, std::int32_t& out);
  void readFloat(std::string_view key, float& out);
  void readVec3(std::string_view key, eng::Vec3& out);
  // null or absent gives none.
  void readOptionalName(std::string_view key, std::optional<std::string>& out);
  // null or absent gives none; bad entries are reported and left out.
  void readIntList(std::string_view key, std::optional<std::vector<std::int32_t>>& out,
                   std::size_t maxSize);

  // Reports every key of the object that no reader asked for. describe
  // gives the rule for one unknown key.
  void finish(const std::function<std::string(const std::string&)>& describeUnknown = {});

 private:
  const Json* object_ = nullptr;
  Where where_;
  std::string path_;
  std::set<std::string, std::less<>> known_;
};

}  // namespace theme_json
