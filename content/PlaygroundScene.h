#pragma once
namespace eng {
class Engine;
}

namespace content {

// "Playground": a yard to try the characters in (see PlaygroundScene.cpp).
void buildPlaygroundScene(eng::Engine& engine);

}  // namespace content
