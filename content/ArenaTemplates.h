#pragma once
// The arena's object templates: three kinds of robot that hunt the player,
// hurt it on reach and fall to its gun (tag "Enemy1"), the wreck each
// leaves, the weapons that lie on the weapon table, and the coin.
namespace content {

inline constexpr const char* kArenaRobot = "Arena_Robot";    // the common robot
inline constexpr const char* kArenaRunner = "Arena_Runner";  // quick, frail, light blows
inline constexpr const char* kArenaBrute = "Arena_Brute";    // slow, tough, heavy blows
inline constexpr const char* kArenaRifle = "Arena_Rifle";
inline constexpr const char* kArenaShotgun = "Arena_Shotgun";
inline constexpr const char* kArenaLauncher = "Arena_Launcher";
inline constexpr const char* kArenaCoin = "Arena_Coin";

// Physics layers of the arenas: the robots and the coins each have one, and
// the two do not touch, so a coin never stands in a robot's way.
inline constexpr int kEnemyLayer = 10;
inline constexpr int kCoinLayer = 11;

// Registers the templates in eng::templates(); again does nothing.
void registerArenaTemplates();

}  // namespace content
