/*
 * Turns JSON text into a document and its values into typed fields, recording what is wrong as
 * faults. parseDocument feeds the library's SAX events to DocumentBuilder; the free readers then
 * judge single values, and ObjectReader applies them to the fields of one object. An ObjectReader
 * remembers the keys it was asked for, so finish has to be called after the last read. The
 * caller's FaultList is shared by them all. A key given twice adds a fault without stopping the
 * parse, so a returned document does not mean an empty fault list.
 */
#include "dressing/ThemeJson.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>

#include "dressing/ThemeLimits.h"

namespace theme_json {

// Past the cap a fault only raises dropped_, so a file broken in thousands of places cannot grow
// the list, while total() still counts each one.
void FaultList::add(std::string file, std::string location, std::string rule) {
  if (listed_.size() >= theme_limits::kMaxFaults) {
    ++dropped_;
    return;
  }
  listed_.push_back({std::move(file), std::move(location), std::move(rule)});
}

// Hands the list over and starts again from zero. After 103 calls of add it returns 101 entries:
// the 100 listed and a last one saying that 3 more were dropped.
std::vector<ThemeFault> FaultList::take(const std::string& file) {
  std::vector<ThemeFault> out = std::move(listed_);
  if (dropped_ > 0) {
    out.push_back({file, "", "and " + std::to_string(dropped_) + " more faults not listed"});
  }
  listed_.clear();
  dropped_ = 0;
  return out;
}

namespace {

// Appends text with bytes outside printable ASCII as \xNN escapes, so a
// message is plain ASCII whatever the file holds; with escapeQuotes, quotes
// and backslashes are escaped too. Stops after maxShown bytes of text and
// appends "...".
void appendPrintable(std::string& out, std::string_view text, std::size_t maxShown, bool escapeQuotes) {
  static const char* const kHex = "0123456789abcdef";
  std::size_t shown = 0;
  // The unsigned type matters: as a negative char, a byte from 0x80 up would fall under the c <
  // 0x20 test and index kHex below its start.
  for (unsigned char c : text) {
    // Counts bytes of text, not characters written, so a \xNN escape counts once. The dots appear
    // only when a further byte follows: with maxShown 3, "abc" is shown whole and "abcd" becomes
    // "abc...".
    if (shown++ == maxShown) {
      out += "...";
      return;
    }
    if (escapeQuotes && (c == '"' || c == '\\')) {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7f) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
}

}  // namespace

// The dots of a shortened text land inside the closing quote, and the quotes themselves do not
// count towards maxShown.
std::string quote(std::string_view text, std::size_t maxShown) {
  std::string out = "\"";
  appendPrintable(out, text, maxShown, true);
  out += '"';
  return out;
}

std::string describe(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "a number";
    default: return "an unreadable value";
  }
}

// An empty path stands for the document's root, so a top-level key is written "nodes" and not
// ".nodes"; below it, "nodes[2]" and "index" give "nodes[2].index".
std::string keyPath(const std::string& path, std::string_view key) {
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string indexPath(const std::string& path, std::size_t index) {
  return path + "[" + std::to_string(index) + "]";
}

namespace {

// Decides whether pathTo may write a key bare after a dot. A key with dots, brackets, bytes
// outside ASCII or more than 64 bytes would make the path ambiguous or long, so it is quoted in
// brackets instead.
bool isIdentifier(std::string_view key) {
  if (key.empty() || key.size() > 64) return false;
  for (char c : key) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
      return false;
  }
  return true;
}

// The library's message without its "[json.exception...] " prefix, made safe
// and short.
std::string parseMessage(const char* what) {
  std::string_view text(what);
  if (!text.empty() && text.front() == '[') {
    auto end = text.find("] ");
    // A message without a closing "] " keeps its full text.
    if (end != std::string_view::npos) text.remove_prefix(end + 2);
  }
  std::string out;
  appendPrintable(out, text, 240, false);
  return out;
}

// Builds the document from the parser's events. Doing this here rather than
// with the library's callback parser keeps parsing linear (that parser scans
// the enclosing array after every element) and lets the builder know the JSON
// path of every value: it reports keys given twice in one object (the library
// would keep only the last) and stops at excessive nesting or oversized
// arrays before they cost memory.
class DocumentBuilder : public nlohmann::json_sax<Json> {
 public:
  DocumentBuilder(const std::string& file, FaultList& faults) : file_(file), faults_(faults) {}

  Json& root() { return root_; }
  bool failed() const { return failed_; }

  bool null() override { return value(nullptr); }
  bool boolean(bool v) override { return value(v); }
  bool number_integer(number_integer_t v) override { return value(v); }
  bool number_unsigned(number_unsigned_t v) override { return value(v); }
  // The second argument, the number as it was written, is dropped; from here on only the double is
  // known.
  bool number_float(number_float_t v, const string_t&) override { return value(v); }
  bool string(string_t& v) override { return value(std::move(v)); }
  bool binary(binary_t&) override { return fail("", "binary data is not JSON text"); }

  // The size argument goes unused, since a text parser cannot know the number of entries when a
  // container opens.
  bool start_object(std::size_t) override { return open(Json::object()); }
  bool start_array(std::size_t) override { return open(Json::array()); }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }

  bool key(string_t& k) override {
    // A key event comes only inside an object, so the top of the stack is that object. The test
    // has to run here, before place() creates or overwrites the slot.
    Json& object = *stack_.back();
    // Parsing goes on, and the later value replaces the earlier one. path() leaves out the
    // object's current key, so a second "index" in the first node is reported at "nodes[0]".
    if (object.contains(k)) faults_.add(file_, path(), "key " + quote(k) + " is given twice");
    keys_.back() = std::move(k);
    return true;
  }

  // The location stays empty because the library's text for a syntax error already gives the line
  // and column.
  bool parse_error(std::size_t, const std::string&, const Json::exception& e) override {
    return fail("", "not valid JSON: " + parseMessage(e.what()));
  }

 private:
  // Places a new value where the parser is: the root, the next array entry,
  // or the value of the last key.
  Json* place(Json&& v) {
    if (stack_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    Json& parent = *stack_.back();
    if (parent.is_array()) {
      // Tested before the push, so the array stops at 65536 entries and the next one ends the
      // parse.
      if (parent.size() >= theme_limits::kMaxJsonArray) {
        fail(path(), "has more than " + std::to_string(theme_limits::kMaxJsonArray) + " entries");
        return nullptr;
      }
      // The push may move the array's entries in memory. That breaks no pointer in stack_, because
      // an entry that is still open would itself be the top of the stack, and nothing could then
      // be added to its parent.
      parent.push_back(std::move(v));
      return &parent.back();
    }
    // Creates the slot for a new key and finds the old one for a repeated key.
    Json& slot = parent[keys_.back()];
    slot = std::move(v);
    return &slot;
  }

  bool value(Json&& v) { return place(std::move(v)) != nullptr; }

  bool open(Json&& container) {
    // The root container is the first level, so 64 may be open at once and the 65th fails. The
    // test comes before place(), so the refused container is not added.
    if (stack_.size() >= theme_limits::kMaxJsonDepth) {
      return fail(childPath(), "nested deeper than " + std::to_string(theme_limits::kMaxJsonDepth) + " levels");
    }
    Json* v = place(std::move(container));
    if (!v) return false;
    // stack_ and keys_ grow and shrink together, as pathTo reads both with one index. The empty
    // key waits for the first key event; for an array it stays empty and unread.
    stack_.push_back(v);
    keys_.emplace_back();
    return true;
  }

  bool close() {
    // Nothing has to be stored here: the container was placed in its parent when it opened and was
    // filled there.
    stack_.pop_back();
    keys_.pop_back();
    return true;
  }

  // Returns false so a handler can pass the result straight on, which tells the parser to stop.
  bool fail(const std::string& where, std::string rule) {
    faults_.add(file_, where, std::move(rule));
    failed_ = true;
    return false;
  }

  // Path of the innermost open array or object.
  std::string path() const { return pathTo(stack_.size() == 0 ? 0 : stack_.size() - 1); }
  // Path of the value about to be placed in it.
  std::string childPath() const { return pathTo(stack_.size()); }

  // Path through the first `levels` open containers, each selecting its
  // current entry.
  std::string pathTo(std::size_t levels) const {
    std::string p;
    for (std::size_t i = 0; i < levels; ++i) {
      const Json& c = *stack_[i];
      // An open entry was pushed when its container opened, so with three entries and the third
      // still open the index is 3 - 1 = 2. In the innermost array nothing is pushed yet for the
      // value to come, so after three finished entries its index is 3.
      if (c.is_array()) {
        // The entry being read is the last one, or the next one to come.
        p = indexPath(p, i + 1 < stack_.size() ? c.size() - 1 : c.size());
      } else if (isIdentifier(keys_[i])) {
        p = keyPath(p, keys_[i]);
      } else {
        p += '[';
        p += quote(keys_[i]);
        p += ']';
      }
    }
    return p;
  }

  // Only references are held, so the file name and the fault list must outlive the builder.
  const std::string& file_;
  FaultList& faults_;
  Json root_;
  // The open containers from the root inwards, as pointers into root_; root_ must not be moved
  // while parsing runs.
  std::vector<Json*> stack_;
  std::vector<std::string> keys_;  // per open container: its current key
  bool failed_ = false;
};

}  // namespace

std::optional<Json> parseDocument(std::string_view text, const std::string& file, FaultList& faults) {
  DocumentBuilder builder(file, faults);
  // The library's default is strict, so text after the end of the document is an error too, as is
  // empty text.
  const bool ok = Json::sax_parse(text.begin(), text.end(), &builder);
  if (!ok || builder.failed()) return std::nullopt;
  return std::move(builder.root());
}

bool readBool(const Json& v, const Where& w, const std::string& path, bool& out) {
  if (!v.is_boolean()) {
    w.fault(path, "must be true or false, not " + describe(v));
    return false;
  }
  out = v.get<bool>();
  return true;
}

// The shortest form of a double takes at most 24 characters, so the buffer suffices. to_chars
// writes no terminating null, hence the string is built from the two ends.
std::string numberText(double value) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

bool readInt32(const Json& v, const Where& w, const std::string& path, std::int32_t& out) {
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  const std::string range = " is out of range (a 32-bit whole number)";
  // Must come before the is_number_integer test, which is true for unsigned numbers as well:
  // 18446744073709551615 read as a signed 64-bit number would become -1 and pass the range check.
  if (v.is_number_unsigned()) {
    auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(kMax)) {
      w.fault(path, std::to_string(u) + range);
      return false;
    }
    out = static_cast<std::int32_t>(u);
    return true;
  }
  if (v.is_number_integer()) {
    auto i = v.get<std::int64_t>();
    if (i < kMin || i > kMax) {
      w.fault(path, std::to_string(i) + range);
      return false;
    }
    out = static_cast<std::int32_t>(i);
    return true;
  }
  if (v.is_number_float()) {
    double d = v.get<double>();
    // Numbers held as floats are refused in both branches; this only picks the message. An integer
    // too large for 64 bits also arrives here, since the library parses it as a float, and is
    // called out of range like 1e20, while 1.5 is called not whole.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) > 2147483647.0) {
      w.fault(path, numberText(d) + range);
    } else {
      w.fault(path, "must be a whole number, not " + numberText(d));
    }
    return false;
  }
  w.fault(path, "must be a whole number, not " + describe(v));
  return false;
}

bool readFloat(const Json& v, const Where& w, const std::string& path, float& out) {
  if (!v.is_number()) {
    w.fault(path, "must be a number, not " + describe(v));
    return false;
  }
  // Doubles up to half a float step above FLT_MAX round to FLT_MAX (the
  // shortest text of FLT_MAX reads back as such a double); beyond that a
  // value would become infinite.
  constexpr double kLimit = static_cast<double>(FLT_MAX) + 0.5 * 0x1p104;
  const double d = v.get<double>();
  // The limit itself is refused: it lies halfway between FLT_MAX and the next step, and rounding
  // to even would take it to infinity.
  if (!std::isfinite(d) || std::fabs(d) >= kLimit) {
    w.fault(path, numberText(d) + " is out of range for a float");
    return false;
  }
  // 3.4028235e38 lies just above FLT_MAX and is stored as FLT_MAX; copysign keeps the sign for its
  // negative twin.
  out = std::fabs(d) > static_cast<double>(FLT_MAX) ? std::copysign(FLT_MAX, static_cast<float>(d))
                                                     : static_cast<float>(d);
  return true;
}

bool readVec3(const Json& v, const Where& w, const std::string& path, eng::Vec3& out) {
  if (!v.is_array()) {
    w.fault(path, "must be an array of 3 numbers, not " + describe(v));
    return false;
  }
  if (v.size() != 3) {
    w.fault(path, "must hold 3 numbers, not " + std::to_string(v.size()));
    return false;
  }
  float c[3];
  bool ok = true;
  // The read stands left of the &&, so each of the three entries is checked and reported even
  // after one has failed. The output is written only when all three are good.
  for (std::size_t i = 0; i < 3; ++i) ok = readFloat(v[i], w, indexPath(path, i), c[i]) && ok;
  if (ok) out = {c[0], c[1], c[2]};
  return ok;
}

std::string countOf(std::size_t n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

bool readName(const Json& v, const Where& w, const std::string& path, std::string& out, bool allowEmpty) {
  if (!v.is_string()) {
    w.fault(path, "must be a string, not " + describe(v));
    return false;
  }
  const auto& s = v.get_ref<const std::string&>();
  if (s.empty() && !allowEmpty) {
    w.fault(path, "must not be empty");
    return false;
  }
  // Length is counted in bytes, so a character outside ASCII uses up more than one.
  if (s.size() > theme_limits::kMaxStringBytes) {
    w.fault(path, "is " + std::to_string(s.size()) + " bytes long; at most " +
                      std::to_string(theme_limits::kMaxStringBytes) + " are allowed");
    return false;
  }
  out = s;
  return true;
}

// Looks at the array's type and size only; its entries are left to the caller. Exactly maxSize
// entries still pass.
bool checkArray(const Json& v, const Where& w, const std::string& path, std::size_t maxSize,
                std::string_view elementWords) {
  if (!v.is_array()) {
    w.fault(path, "must be an array of " + std::string(elementWords) + ", not " + describe(v));
    return false;
  }
  if (v.size() > maxSize) {
    w.fault(path, "has " + countOf(v.size(), "entry", "entries") + "; at most " + std::to_string(maxSize) +
                      " are allowed");
    return false;
  }
  return true;
}

// Keeps a pointer to value, which must outlive the reader. When value is not an object, get()
// finds nothing and finish() stays silent, so the whole object costs one fault.
ObjectReader::ObjectReader(const Json& value, const Where& where, std::string path, std::string_view what)
    : where_(where), path_(std::move(path)) {
  if (value.is_object()) {
    object_ = &value;
  } else {
    where_.fault(path_, "must be " + std::string(what) + " (a JSON object), not " + describe(value));
  }
}

const Json* ObjectReader::get(std::string_view key) {
  // Marked before the lookup, so calling get() is enough to make a key known, whether or not its
  // value turns out to be good.
  known_.emplace(key);
  if (!object_) return nullptr;
  auto it = object_->find(key);
  return it == object_->end() ? nullptr : &*it;
}

// An absent key leaves the default, but a key given as null is a type fault. The theme_json::
// prefix is needed because the member function hides the free one of the same name.
void ObjectReader::readBool(std::string_view key, bool& out) {
  if (const Json* v = get(key)) theme_json::readBool(*v, where_, pathOf(key), out);
}

void ObjectReader::readInt32(std::string_view key, std::int32_t& out) {
  if (const Json* v = get(key)) theme_json::readInt32(*v, where_, pathOf(key), out);
}

void ObjectReader::readFloat(std::string_view key, float& out) {
  if (const Json* v = get(key)) theme_json::readFloat(*v, where_, pathOf(key), out);
}

void ObjectReader::readVec3(std::string_view key, eng::Vec3& out) {
  if (const Json* v = get(key)) theme_json::readVec3(*v, where_, pathOf(key), out);
}

void ObjectReader::readOptionalName(std::string_view key, std::optional<std::string>& out) {
  const Json* v = get(key);
  if (!v || v->is_null()) {
    out.reset();
    return;
  }
  std::string s;
  // The type is tested here so that the message can mention null, which readName would not. An
  // empty string is still refused by readName.
  if (v->is_string()) {
    if (theme_json::readName(*v, where_, pathOf(key), s)) out = std::move(s);
  } else {
    where_.fault(pathOf(key), "must be a string or null, not " + describe(*v));
  }
}

void ObjectReader::readIntList(std::string_view key, std::optional<std::vector<std::int32_t>>& out,
                               std::size_t maxSize) {
  const Json* v = get(key);
  if (!v || v->is_null()) {
    out.reset();
    return;
  }
  const std::string p = pathOf(key);
  if (!checkArray(*v, where_, p, maxSize, "whole numbers or null")) return;
  std::vector<std::int32_t> list;
  list.reserve(v->size());
  for (std::size_t i = 0; i < v->size(); ++i) {
    std::int32_t n = 0;
    // A bad entry closes the gap it leaves: [4, "x", 7] gives {4, 7} and one fault, so positions
    // in the list match the file only when no entry was refused.
    if (theme_json::readInt32((*v)[i], where_, indexPath(p, i), n)) list.push_back(n);
  }
  out = std::move(list);
}

// Call it after every other read; a key asked for later would already have been reported as
// unknown.
void ObjectReader::finish(const std::function<std::string(const std::string&)>& describeUnknown) {
  if (!object_) return;
  for (const auto& [key, value] : object_->items()) {
    (void)value;
    if (known_.count(key)) continue;
    where_.fault(path_, describeUnknown ? describeUnknown(key) : "unknown field " + quote(key));
  }
}

}  // namespace theme_json
