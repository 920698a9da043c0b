/*
 * Builds an animation state graph out of names, then turns those names into indices. The add
 * methods append parameters, layers, states and transitions to vectors; compile() walks the
 * layers, rebuilds the shared clip list and fills in the index fields, logging what it cannot
 * resolve through fault(). Look-ups are linear and return the first match, so an earlier entry
 * hides a later one of the same name. Indices hold only until the vectors change, so compile() has
 * to run again after an edit.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

const char* parameterTypeName(ParameterType t) {
  switch (t) {
    case ParameterType::Float: return "float";
    case ParameterType::Int: return "int";
    case ParameterType::Bool: return "bool";
    case ParameterType::Trigger: return "trigger";
  }
  return "parameter";
}

// The returned reference points into the vector. A later addState on the same layer may reallocate
// it and leave the reference dangling, so finish one state before adding the next.
AnimatorState& AnimatorLayer::addState(std::string stateName, Motion motion) {
  states.push_back({});
  states.back().name = std::move(stateName);
  states.back().motion = std::move(motion);
  return states.back();
}

Transition& AnimatorLayer::addAnyStateTransition(std::string destination) {
  anyStateTransitions.push_back({});
  anyStateTransitions.back().destination = std::move(destination);
  return anyStateTransitions.back();
}

int AnimatorLayer::stateIndex(std::string_view stateName) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

// Checking before the push keeps parameter names unique, so a name stands for one index.
void AnimatorController::addParameter(std::string paramName, ParameterType type, float value) {
  if (parameterIndex(paramName) >= 0) {
    fault("parameter '" + paramName + "' is declared twice; the first declaration holds");
    return;
  }
  parameters_.push_back({std::move(paramName), type, value});
}

int AnimatorController::parameterIndex(std::string_view paramName) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == paramName) return static_cast<int>(i);
  return -1;
}

AnimatorLayer& AnimatorController::addLayer(std::string layerName) {
  layers_.push_back({});
  layers_.back().name = std::move(layerName);
  return layers_.back();
}

int AnimatorController::layerIndex(std::string_view layerName) const {
  for (std::size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i].name == layerName) return static_cast<int>(i);
  return -1;
}

// The whole text is the key: the same fault met by a second compile() stays silent, while one that
// differs in state or name still gets its own line.
void AnimatorController::fault(const std::string& text) {
  if (std::find(faultsLogged_.begin(), faultsLogged_.end(), text) != faultsLogged_.end()) return;
  faultsLogged_.push_back(text);
  logLine("Animator controller '" + name_ + "': " + text);
}

void AnimatorController::compile() {
  clips_.clear();
  // Finds a clip's slot or appends one, so states using clips A, B, A get the indices 0, 1, 0.
  auto clipIndex = [&](const ClipHandle& c) {
    auto it = std::find(clips_.begin(), clips_.end(), c);
    if (it != clips_.end()) return static_cast<int>(it - clips_.begin());
    clips_.push_back(c);
    return static_cast<int>(clips_.size() - 1);
  };
  // An empty name means the parameter is optional and unused, so it gives -1 without a fault. Int
  // passes as well as Float because both are held as floats.
  auto floatParam = [&](const std::string& p, const std::string& where) {
    if (p.empty()) return -1;
    int i = parameterIndex(p);
    if (i < 0) {
      fault(where + " uses the parameter '" + p + "', which the controller does not have");
      return -1;
    }
    if (parameters_[static_cast<std::size_t>(i)].type != ParameterType::Float &&
        parameters_[static_cast<std::size_t>(i)].type != ParameterType::Int) {
      fault(where + " uses the " + parameterTypeName(parameters_[static_cast<std::size_t>(i)].type) + " '" + p +
            "' as a number");
      return -1;
    }
    return i;
  };
  // Resolves a transition list; drops the transitions that cannot work.
  auto resolve = [&](std::vector<Transition>& list, const AnimatorLayer& layer, const std::string& where) {
    // The predicate both writes the indices into each transition and chooses which to remove.
    // Removal is permanent: adding the lacking state later and compiling again does not bring the
    // transition back.
    std::erase_if(list, [&](Transition& t) {
      t.destinationIndex = layer.stateIndex(t.destination);
      if (t.destinationIndex < 0) {
        fault(where + ": a transition to '" + t.destination + "', which layer '" + layer.name +
              "' does not have, is dropped");
        return true;
      }
      if (t.conditions.empty() && !t.exitTime) {
        fault(where + ": the transition to '" + t.destination +
              "' has neither conditions nor an exit time and would fire at once; it is dropped");
        return true;
      }
      // One unknown parameter drops the whole transition; leaving out just that condition would
      // let it fire more readily than was described.
      for (Condition& c : t.conditions) {
        c.parameterIndex = parameterIndex(c.parameter);
        if (c.parameterIndex < 0) {
          fault(where + ": the transition to '" + t.destination + "' tests the parameter '" + c.parameter +
                "', which the controller does not have; it is dropped");
          return true;
        }
      }
      return false;
    });
  };

  for (AnimatorLayer& layer : layers_) {
    const std::string lw = "layer '" + layer.name + "'";
    for (AnimatorState& s : layer.states) {
      const std::string where = lw + ", state '" + s.name + "'";
      s.clipIndices.clear();
      s.speedParameterIndex = floatParam(s.speedParameter, where + " (speed)");
      // Reset first, since the motion may have been a tree at the last compile and a plain clip
      // now.
      s.treeXIndex = s.treeYIndex = -1;
      if (s.motion.tree) {
        s.treeXIndex = floatParam(s.motion.tree->parameterX(), where + " (blend tree)");
        if (s.motion.tree->type() == BlendTree::Type::Cartesian2D)
          s.treeYIndex = floatParam(s.motion.tree->parameterY(), where + " (blend tree)");
        // A child without a clip still takes a slot, as -1, so entry i here keeps matching child i
        // and the weight i from BlendTree::weights.
        for (const BlendTree::Child& c : s.motion.tree->children())
          s.clipIndices.push_back(c.clip ? clipIndex(c.clip) : -1);
      } else if (s.motion.clip) {
        s.clipIndices.push_back(clipIndex(s.motion.clip));
      }
      resolve(s.transitions, layer, where);
    }
    resolve(layer.anyStateTransitions, layer, lw + ", any state");
    layer.defaultStateIndex = layer.states.empty() ? -1 : 0;
    if (!layer.defaultState.empty()) {
      int i = layer.stateIndex(layer.defaultState);
      if (i < 0)
        fault(lw + ": the default state '" + layer.defaultState + "' does not exist; the first state is used");
      else
        layer.defaultStateIndex = i;
    }
  }
}

}  // namespace eng
