#pragma once
// Runs one script callback. An error it raises is logged with the script's
// object and the callback's name, and the caller goes on with the next one:
// one faulty script must not stop every other. The frame loop and the
// physics callbacks both call scripts through it.
#include <exception>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace eng {

template <class F>
void guarded(const Behaviour& b, const char* callback, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    logLine(std::string(callback) + " of '" + b.sceneObject().name() + "' ended by an error: " + e.what());
  } catch (...) {
    logLine(std::string(callback) + " of '" + b.sceneObject().name() + "' ended by an unknown error");
  }
}

}  // namespace eng
