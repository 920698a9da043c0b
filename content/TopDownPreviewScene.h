#pragma once
// "TopDownPreview": a generated level of the greybox 2D theme seen from
// above through an orthographic camera that glides after a small character
// on 2D physics (move: W/A/S/D, the left stick or the move stick; look: hold
// a mouse button toward where to look, the right stick or the aim stick).
namespace eng {
class Engine;
}

namespace content {

struct GameOptions;

void buildTopDownPreviewScene(eng::Engine& engine, const GameOptions& options);
// The character's template, "PreviewCharacter2D" (registered on first use).
void registerPreviewCharacterTemplate();

}  // namespace content
