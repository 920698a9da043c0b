#pragma once
// "DungeonRun": a fresh greybox 3D level at every start; the player, a
// greybox soldier under the follow camera, starts at its entrance while ten
// robots hunt it over the level's navigation mesh. The exit leads one level
// deeper; robots that reach the player hurt it, and at zero hit points the
// run starts over at depth 1. Move: W/A/S/D, a gamepad's left stick or the
// move stick; aim and fire: hold a mouse button toward the target, the
// right stick or the aim stick.
namespace eng {
class Engine;
}

namespace content {

struct GameOptions;

void buildDungeonRunScene(eng::Engine& engine, const GameOptions& options);

}  // namespace content
