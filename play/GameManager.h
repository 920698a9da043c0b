#pragma once
// The explorable world's persistent manager, on the object "__GameManager"
// of the world's start-up scene. When it starts it keeps its object across
// scene loads, loads the village (build index 1) and from then on places the
// player after every scene load:
//   1 village    at LastDoor, turned to PlayerRotation (on the very first
//                arrival LastDoor is the village's "Spawn" object's position)
//   2 interiors  at the arrival object of the house HouseTypeTarget names
//                ("Big_House_Spawn", "Med_House_Spawn", "Small_House_Spawn"),
//                with the manager's own audio source turned down to 0.3
//   3 pyramid, 4 temple   at the scene's "Spawn" object
// lastLevel follows the scene the player is in, so that only the village's
// doors record a return point (Door_SceneChange writes LastDoor,
// PlayerRotation and HouseTypeTarget). Loads of other scenes move nothing.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "play/HouseTypesEnum.h"

class GameManager : public eng::Behaviour {
 public:
  // The object's name, by which the doors find the manager.
  static constexpr const char* kObjectName = "__GameManager";
  // The world's scenes by build index.
  static constexpr int kVillage = 1, kInteriors = 2, kPyramid = 3, kTemple = 4;
  // The manager's audio volume inside the houses.
  static constexpr float kInteriorVolume = 0.3f;

  eng::Vec3 LastDoor;
  eng::Quat PlayerRotation;  // designer-set start value, then the last village door's rotation
  eng::Ref<eng::SceneObject> BigHouseSpawn, MedHouseSpawn, SmallHouseSpawn;
  HouseTypesEnum HouseTypeTarget = HouseTypesEnum::BigHouse;
  eng::Ref<eng::SceneObject> VillageSpawn, TempleSpawn, PyramidSpawn;
  bool firstSpawn = true;
  // Build index (1 to 4) of the world scene handled last; 0 before any.
  std::int32_t lastLevel = 0;

  void start() override;
  void onDestroy() override;

  // The engine calls it after each scene load (the new scene's objects
  // exist and have woken, none has had its first frame yet).
  void OnSceneLoaded(const eng::SceneInfo& scene);
  // The object tagged "Player", or nullptr.
  eng::SceneObject* FindPlayer() const;

 private:
  int subscription_ = 0;
};
