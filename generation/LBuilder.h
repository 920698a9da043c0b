#pragma once
// Base of every layout builder. A builder with only this base behaviour
// reports a failed attempt forever.
#include "engine/core/Behaviour.h"

class LBuilder : public eng::Behaviour {
 public:
  // Builds the room-and-hallway layout in the builder's own state, drawing
  // only from the global random generator.
  virtual void BuildLevelLayout() {}
  // Writes the layout into the level manager's freshly created grids.
  virtual void MarkLevelLayout() {}
  // Grid columns and rows the layout needs; a negative value reports failure.
  virtual int GetLevelXSize() { return -1; }
  virtual int GetLevelYSize() { return -1; }
  // Removes every object earlier generations left under the builder's object,
  // from the last child to the first (deferred to the end of the frame).
  virtual void ClearLevel();
};
