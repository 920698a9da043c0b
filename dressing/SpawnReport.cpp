/*
 * Walks the recorder's log once, sorting each surviving object by its root node, copying out its
 * placement and stamp, and then counting it. Custom roots are looked up in the manager's current
 * theme, so build the report while that is still the theme the pass drew with.
 */
#include "dressing/SpawnReport.h"

#include <variant>

#include "dressing/LevelTheme.h"
#include "dressing/TileObject.h"
#include "engine/core/SceneObject.h"
#include "generation/LevelManager.h"

namespace dressing {

SpawnReport buildSpawnReport(const LevelManager& manager, const SpawnRecorder& recorder, bool withList) {
  SpawnReport report;
  const LevelTheme* theme = manager.levelTheme.get();
  const CustomTileTags* tags = theme && theme->customTileTagFile ? &*theme->customTileTagFile : nullptr;
  if (withList) report.list.reserve(recorder.records().size());
  for (const SpawnRecord& r : recorder.records()) {
    const eng::SceneObject* o = r.object.get();
    // Objects already marked for destruction still resolve here, so they are skipped too, before
    // any count.
    if (!o || o->destroyRequested()) continue;
    SpawnedObject s;
    s.templateName = o->name();
    s.rootNode = r.rootNode;
    if (r.rootNode >= 0 && r.rootNode < static_cast<std::int32_t>(TileTag::NUM_STATS)) {
      s.tag = static_cast<TileTag>(r.rootNode);
      s.tagName = tileTagName(*s.tag);
    } else if (theme && r.rootNode >= 0 && static_cast<std::size_t>(r.rootNode) < theme->nodes.size()) {
      if (const auto* root = std::get_if<CTTNode>(&theme->nodes[static_cast<std::size_t>(r.rootNode)])) {
        s.customTagIndex = root->customTileTagIndex;
        // An index past the name list leaves tagName empty; the object is then counted under the
        // empty key.
        if (tags && s.customTagIndex >= 0 && static_cast<std::size_t>(s.customTagIndex) < tags->customTitleTags.size())
          s.tagName = tags->customTitleTags[static_cast<std::size_t>(s.customTagIndex)];
      }
    }
    s.cell = r.cell;
    const eng::Transform& t = o->transform();
    s.position = t.position();
    s.eulerAngles = t.eulerAngles();
    s.scale = t.lossyScale();
    s.isStatic = o->isStatic();
    if (const TileObject* stamp = o->getComponent<TileObject>()) s.stamp = static_cast<const TileObjectData&>(*stamp);

    ++report.total;
    ++report.perTemplate[s.templateName];
    // Objects with neither tag count only in total and perTemplate, so the tag counts may sum to
    // less than total.
    if (s.tag)
      ++report.perTag[s.tagName];
    else if (s.customTagIndex >= 0)
      ++report.perCustomTag[s.tagName];
    // Moved last, since the counts above read its strings.
    if (withList) report.list.push_back(std::move(s));
  }
  return report;
}

}  // namespace dressing
