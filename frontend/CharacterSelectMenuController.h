#pragma once
// The character panel: shows one soldier model at a time with its name,
// steps through the soldiers in a ring, and confirms the shown one by
// storing its name under "CurrentSelectedCharacter". The select button reads
// "Selected" while the shown soldier is the stored one, "Select" otherwise.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

struct AllCharactersData {
  std::string CharacterName;
  eng::Ref<eng::SceneObject> CharacterMesh;
};

class CharacterSelectMenuController : public eng::Behaviour {
 public:
  eng::Ref<eng::Text> CharacterNameText;
  eng::Ref<eng::Text> SelectButtonText;
  std::vector<AllCharactersData> AllCharacters;

  // When first enabled: counts the entries and shows the stored soldier.
  void start() override;
  void GetCharacter();
  void SelectNextCharacter();
  void SelectCharacter();

  int totalCharacters() const { return _totalCharacters; }
  int currentSelectedCharCount() const { return _currentSelectedCharCount; }
  const std::string& currentSelectedCharName() const { return _currentSelectedCharName; }

 private:
  std::string storedName() const;
  void PlayClickSound();

  int _totalCharacters = 0;
  int _currentSelectedCharCount = 0;
  std::string _currentSelectedCharName;
};
