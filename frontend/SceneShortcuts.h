#pragma once
// Three small scripts that switch scenes by fixed name, for boot and test
// scenes: a scene holding one of them leaves for the named scene as soon as
// it runs (loadScene, SceanMovment) or when a button asks (ceanmove).
#include "engine/core/Behaviour.h"

// Sends the player to "MainMenu": asks for it every frame until its scene
// has been replaced.
class loadScene : public eng::Behaviour {
 public:
  void update() override;
  void loadscene() {}
};

// Goes to "one" as soon as it starts, writing "click" to the log.
class SceanMovment : public eng::Behaviour {
 public:
  void start() override;
  void scean1();
  void scean2();
};

// The same two operations, without the start.
class ceanmove : public eng::Behaviour {
 public:
  void scean1();
  void scean2();
};
