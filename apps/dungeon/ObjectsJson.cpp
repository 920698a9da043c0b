// The objects block of the JSON output: what the drawing pass spawned.
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

#include "apps/dungeon/LevelOutput.h"
#include "dressing/LevelTheme.h"

namespace dungeon {
namespace {

// The shortest text that reads back as the same float; -0 written as 0.
void writeFloat(std::ostream& out, float v) {
  // Minus zero compares equal to 0, so this assignment replaces it with plain zero; to_chars would
  // print "-0".
  if (v == 0) v = 0;
  // JSON has no way to write NaN or infinity as a number.
  if (!std::isfinite(v)) {
    out << "null";
    return;
  }
  char buf[32];
  // The float overload matters: 0.1f comes out as "0.1", while widened to double it would be
  // 0.10000000149011612. to_chars adds no terminator, hence the write with an explicit length.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  out.write(buf, ec == std::errc() ? end - buf : 0);
}

void writeVec(std::ostream& out, eng::Vec3 v) {
  out << '[';
  writeFloat(out, v.x);
  out << ',';
  writeFloat(out, v.y);
  out << ',';
  writeFloat(out, v.z);
  out << ']';
}

// Dumping a JSON string adds the quotes and escapes what needs it. With its default settings dump
// throws on text that is not valid UTF-8.
std::string quoted(const std::string& s) { return nlohmann::json(s).dump(); }

// "custom" is derived from the index: zero or more means a custom tag, negative a tile tag.
// "tileObject" appears only for an object that has a stamp.
void writeObject(std::ostream& out, const dressing::SpawnedObject& o) {
  out << "{\"template\":" << quoted(o.templateName) << ",\"tag\":" << quoted(o.tagName)
      << ",\"custom\":" << (o.customTagIndex >= 0 ? "true" : "false") << ",\"cell\":[" << o.cell.x << ',' << o.cell.y
      << "],\"position\":";
  writeVec(out, o.position);
  out << ",\"rotation\":";
  writeVec(out, o.eulerAngles);
  out << ",\"scale\":";
  writeVec(out, o.scale);
  out << ",\"static\":" << (o.isStatic ? "true" : "false");
  if (o.stamp)
    out << ",\"tileObject\":{\"tileCoord\":[" << o.stamp->tileCoord.x << ',' << o.stamp->tileCoord.y
        << "],\"roomIndex\":" << o.stamp->roomIndex << '}';
  out << '}';
}

}  // namespace

// Needs a non-null report, which it dereferences at once; writeJson checks that before calling.
void writeObjectsJson(std::ostream& out, const LevelManager& lm, const ObjectsOutput& objects) {
  const dressing::SpawnReport& report = *objects.report;
  using nlohmann::ordered_json;
  // Every tag name appears, so that the shape of the block does not depend on the level.
  ordered_json perTag = ordered_json::object();
  for (int t = 0; t < static_cast<int>(TileTag::NUM_STATS); ++t) {
    const char* name = tileTagName(static_cast<TileTag>(t));
    // A tag the report does not hold is written as 0. The ordered object keeps the enum's order.
    auto it = report.perTag.find(name);
    perTag[name] = it == report.perTag.end() ? 0 : it->second;
  }
  ordered_json perTemplate = ordered_json::object();
  for (const auto& [name, n] : report.perTemplate) perTemplate[name] = n;
  // The theme's names are entered at 0 first and the counts laid over them; the other way round,
  // the zeros would wipe the counts. With names A and B and a count of 3 for B, the result is
  // {"A":0,"B":3}.
  ordered_json perCustomTag = ordered_json::object();
  if (lm.levelTheme && lm.levelTheme->customTileTagFile)
    for (const std::string& name : lm.levelTheme->customTileTagFile->customTitleTags) perCustomTag[name] = 0;
  for (const auto& [name, n] : report.perCustomTag) perCustomTag[name] = n;

  out << "{\"total\":" << report.total << ",\"perTag\":" << perTag.dump() << ",\"perTemplate\":" << perTemplate.dump()
      << ",\"perCustomTag\":" << perCustomTag.dump();
  if (objects.list) {
    out << ",\"list\":[";
    // Written one object at a time, so no second copy of a long list is built in memory.
    for (std::size_t i = 0; i < report.list.size(); ++i) {
      if (i) out << ',';
      writeObject(out, report.list[i]);
    }
    out << ']';
  }
  out << '}';
}

}  // namespace dungeon
