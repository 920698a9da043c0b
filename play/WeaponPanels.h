#pragma once
// The weapon classes of the preview's button panels: each draws the shared
// buttons of BaseAnimController, then its own (100 x 50 each, x = 10):
//   Axe           "Atack_1" at y 130
//   Spear         "Threaten" at y 260
//   Spear_Shield  "Threaten" at y 140
//   Sword_Shield  "Atack_1" 130, "Atack_2" 180, "Threaten" 250, "GetDamage_1" 430
//   Weaponless    "LookInStumik" 140, "Walk" 200
// The fields hold the trigger names the designer gave each button.
#include <string>

#include "play/BaseAnimController.h"

class Axe : public BaseAnimController {
 public:
  std::string _atack_1;
  void BaseButtons() override;
};

class Spear : public BaseAnimController {
 public:
  std::string _threaten;
  void BaseButtons() override;
};

class Spear_Shield : public BaseAnimController {
 public:
  std::string _threaten;
  void BaseButtons() override;
};

class Sword_Shield : public BaseAnimController {
 public:
  std::string _atack_1;
  std::string _atack_2;
  std::string _threaten;
  std::string _gd_1;
  void BaseButtons() override;
};

class Weaponless : public BaseAnimController {
 public:
  std::string _lookInStumik;
  std::string _walk;
  void BaseButtons() override;
};
