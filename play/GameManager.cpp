/*
 * Carries the player's place across scene loads. start keeps this object alive, requests the
 * village and subscribes to load notifications. From then on OnSceneLoaded places the player by
 * build index, using the LastDoor, PlayerRotation and HouseTypeTarget that a door wrote before the
 * load.
 */
#include "play/GameManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

void GameManager::start() {
  eng::Engine& e = sceneObject().engine();
  e.dontDestroyOnLoad(sceneObject());
  e.scenes().loadScene(kVillage);
  // The load above happens at the end of this frame, so the subscription
  // and firstSpawn are in place when its notification arrives.
  subscription_ = e.scenes().sceneLoaded.addListener([this](const eng::SceneInfo& s) { OnSceneLoaded(s); });
  firstSpawn = true;
}

void GameManager::onDestroy() {
  // The listener captures this object, so left in place it would be called after the object is
  // gone.
  if (subscription_) sceneObject().engine().scenes().sceneLoaded.removeListener(subscription_);
  subscription_ = 0;
}

eng::SceneObject* GameManager::FindPlayer() const { return sceneObject().engine().findWithTag("Player"); }

namespace {
// With either object absent the player stays where it is.
void placeAt(eng::SceneObject* player, const eng::SceneObject* target) {
  if (!player || !target) return;
  player->transform().setPosition(target->transform().position());
  player->transform().setRotation(target->transform().rotation());
}
}  // namespace

void GameManager::OnSceneLoaded(const eng::SceneInfo& scene) {
  eng::Engine& e = sceneObject().engine();
  eng::SceneObject* player = FindPlayer();

  // On the first load no door has been used, so the spawn point seeds LastDoor; the village case
  // below then puts the player at that same point.
  if (firstSpawn) {
    VillageSpawn = e.findWithTag("Spawn");
    if (VillageSpawn) {
      const eng::Vec3 at = VillageSpawn->transform().position();
      if (player) player->transform().setPosition(at);
      LastDoor = at;
    }
    firstSpawn = false;
  }

  switch (scene.buildIndex) {
    case kVillage:
      if (player) {
        player->transform().setRotation(PlayerRotation);
        player->transform().setPosition(LastDoor);
      }
      lastLevel = kVillage;
      break;
    case kInteriors: {
      if (auto* audio = sceneObject().getComponent<eng::AudioSource>()) audio->setVolume(kInteriorVolume);
      eng::SceneObject* arrival = nullptr;
      switch (HouseTypeTarget) {
        case HouseTypesEnum::SmallHouse:
          // The lookup is stored in the member first, and the plain pointer is taken from it for
          // this call.
          arrival = (SmallHouseSpawn = e.find("Small_House_Spawn")).get();
          break;
        case HouseTypesEnum::MedHouse:
          arrival = (MedHouseSpawn = e.find("Med_House_Spawn")).get();
          break;
        case HouseTypesEnum::BigHouse:
          arrival = (BigHouseSpawn = e.find("Big_House_Spawn")).get();
          break;
      }
      placeAt(player, arrival);  // any other house type moves nothing
      lastLevel = kInteriors;
      break;
    }
    case kPyramid:
      // Searched again on each arrival, since the tagged object belongs to the scene just loaded.
      PyramidSpawn = e.findWithTag("Spawn");
      placeAt(player, PyramidSpawn.get());
      lastLevel = kPyramid;
      break;
    case kTemple:
      TempleSpawn = e.findWithTag("Spawn");
      placeAt(player, TempleSpawn.get());
      lastLevel = kTemple;
      break;
    // Other scenes leave lastLevel unchanged.
    default:
      break;
  }
}
