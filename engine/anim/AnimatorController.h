#pragma once
// The description an animator plays: parameters, and layers of states joined
// by transitions. One controller serves any number of animators (each keeps
// its own parameter values and playing states).
//
// Parameters: float, int, bool and trigger. A trigger stays set until a
// transition that tests it fires (which clears it) or until it is reset.
//
// A state plays a motion (one clip or a blend tree, or nothing) at a speed,
// optionally multiplied by a float parameter. Its transitions are tried in
// order each frame, after the layer's any-state transitions; the first whose
// conditions all hold (and whose exit time has come, if it has one) fires.
// A transition blends into its destination over `duration` seconds (0: a
// cut), starting the destination at normalised time `offset`. While a blend
// runs, no other transition starts on that layer.
//
// Layers are applied in order, each over the result of those before it:
// an Override layer replaces what it animates in proportion to its weight,
// an Additive layer adds its difference from the rest pose. A layer's mask
// (paths of objects, each with everything below it) limits what it may
// animate; an empty mask lets it animate everything. The first layer's
// weight is always 1, and root motion comes from it alone. Layers with
// `ikPass` call the behaviours' IK callback (Behaviour::onAnimatorIK).
//
// Names are resolved by compile(), which Animator::setController calls. A
// fault (a transition to a state the layer lacks, a condition on a parameter
// the controller lacks, a default state that does not exist) is logged once,
// naming the controller, layer and state; the faulty transition is dropped.
#include <memory>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/BlendTree.h"

namespace eng {

enum class ParameterType { Float, Int, Bool, Trigger };
const char* parameterTypeName(ParameterType t);

struct ParameterDef {
  std::string name;
  ParameterType type = ParameterType::Float;
  float defaultValue = 0;  // ints and bools (0 or 1) are held as floats too
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct Condition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
  int parameterIndex = -1;  // set by compile
};

struct Transition {
  std::string destination;
  std::vector<Condition> conditions;
  std::optional<float> exitTime;  // normalised time of the source state
  float duration = 0;             // seconds
  float offset = 0;               // normalised start time in the destination
  bool canTransitionToSelf = false;  // any-state transitions only
  int destinationIndex = -1;         // set by compile

  // Builders: a trigger or a bool true (If), a bool false (IfNot), a number
  // above, below, equal to or other than the threshold.
  Transition& when(std::string parameter, ConditionMode mode = ConditionMode::If, float threshold = 0) {
    conditions.push_back({std::move(parameter), mode, threshold});
    return *this;
  }
  Transition& whenNot(std::string parameter) { return when(std::move(parameter), ConditionMode::IfNot); }
  Transition& afterExitTime(float normalized) {
    exitTime = normalized;
    return *this;
  }
  Transition& fade(float seconds) {
    duration = seconds;
    return *this;
  }
  Transition& startAt(float normalized) {
    offset = normalized;
    return *this;
  }
};

struct Motion {
  ClipHandle clip;
  std::shared_ptr<const BlendTree> tree;
  Motion() = default;
  Motion(ClipHandle c) : clip(std::move(c)) {}
  Motion(std::shared_ptr<AnimationClip> c) : clip(std::move(c)) {}
  Motion(BlendTree t) : tree(std::make_shared<const BlendTree>(std::move(t))) {}
  Motion(std::shared_ptr<const BlendTree> t) : tree(std::move(t)) {}
};

struct AnimatorState {
  std::string name;
  Motion motion;
  float speed = 1;
  std::string speedParameter;  // a float multiplying speed; empty: none
  std::vector<Transition> transitions;

  int speedParameterIndex = -1;  // set by compile
  int treeXIndex = -1, treeYIndex = -1;
  std::vector<int> clipIndices;  // the motion's clips in the controller's clip list

  Transition& addTransition(std::string destination) {
    transitions.push_back({});
    transitions.back().destination = std::move(destination);
    return transitions.back();
  }
};

enum class LayerBlending { Override, Additive };

struct AnimatorLayer {
  std::string name;
  float defaultWeight = 1;
  LayerBlending blending = LayerBlending::Override;
  std::vector<std::string> mask;
  bool ikPass = false;
  std::vector<AnimatorState> states;
  std::string defaultState;  // empty: the first state
  std::vector<Transition> anyStateTransitions;

  int defaultStateIndex = -1;  // set by compile

  AnimatorState& addState(std::string name, Motion motion = {});
  Transition& addAnyStateTransition(std::string destination);
  int stateIndex(std::string_view name) const;
};

class AnimatorController {
 public:
  explicit AnimatorController(std::string name = "Animator Controller") : name_(std::move(name)) {}

  const std::string& name() const { return name_; }

  void addFloat(std::string name, float defaultValue = 0) { addParameter(std::move(name), ParameterType::Float, defaultValue); }
  void addInt(std::string name, int defaultValue = 0) { addParameter(std::move(name), ParameterType::Int, static_cast<float>(defaultValue)); }
  void addBool(std::string name, bool defaultValue = false) { addParameter(std::move(name), ParameterType::Bool, defaultValue ? 1.0f : 0.0f); }
  void addTrigger(std::string name) { addParameter(std::move(name), ParameterType::Trigger, 0); }
  const std::vector<ParameterDef>& parameters() const { return parameters_; }
  int parameterIndex(std::string_view name) const;

  AnimatorLayer& addLayer(std::string name);
  AnimatorLayer& layer(std::size_t i) { return layers_.at(i); }
  const std::vector<AnimatorLayer>& layers() const { return layers_; }
  int layerIndex(std::string_view name) const;

  // Resolves names to indices (see above); safe to call again after changes.
  void compile();
  // Every clip the controller's states use, each once, in first-use order.
  const std::vector<ClipHandle>& clips() const { return clips_; }

 private:
  void addParameter(std::string name, ParameterType type, float value);
  void fault(const std::string& text);

  std::string name_;
  std::vector<ParameterDef> parameters_;
  std::vector<AnimatorLayer> layers_;
  std::vector<ClipHandle> clips_;
  std::vector<std::string> faultsLogged_;
};

using ControllerHandle = std::shared_ptr<AnimatorController>;

}  // namespace eng
