/*
 * Plays a controller's states on an object and its descendants, one frame per call of evaluate().
 * bind() turns clip tracks into channels, one for each animated property, with a rest value and a
 * place in the accumulators. For each layer, stepLayer() advances the state or blend and lists the
 * stretches of clips played, and sampleLayer() mixes those into the channels' results. After the
 * last layer the results are written, then root motion, events and IK follow. Parameters, states
 * and clips are held as indices into the controller, so a new controller discards the run state
 * and the binding.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ScriptGuard.h"

namespace eng {
namespace {

// A NaN or infinite weight becomes 0, so a bad value switches its layer off instead of spreading
// into the pose.
float clamp01(float w) { return std::isfinite(w) ? std::clamp(w, 0.0f, 1.0f) : 0.0f; }

Quat quatOf(const float* v) { return {v[0], v[1], v[2], v[3]}; }

// The clip time at which a clip shows `playing` seconds of play.
float clipTime(const AnimationClip& clip, double playing) {
  const double len = clip.length();
  if (len <= 0) return 0;
  // Playing time may span many loops or be negative: with a length of 2, 5 seconds gives 1, and
  // -0.5 gives -0.5 from fmod and then 1.5. An exact multiple of the length gives 0, the first
  // pose.
  if (clip.loop()) {
    double t = std::fmod(playing, len);
    if (t < 0) t += len;
    return static_cast<float>(t);
  }
  return static_cast<float>(std::clamp(playing, 0.0, len));
}

// The enabled behaviours of an object, taken before calling any of them
// (a callback may add components); `out` keeps its room between frames.
const std::vector<Behaviour*>& enabledBehavioursOf(const SceneObject& o, std::vector<Behaviour*>& out) {
  out.clear();
  for (auto& c : o.components())
    if (Behaviour* b = asBehaviour(c.get()); b && b->isActiveAndEnabled()) out.push_back(b);
  return out;
}

struct LimbBones {
  HumanBone upper, mid, end;
};
// Indexed by goal number, as are kGoalNames and goals_; a change of order in one has to be made in
// the others too.
constexpr LimbBones kLimbs[kIKGoalCount] = {
    {HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, HumanBone::LeftFoot},
    {HumanBone::RightUpperLeg, HumanBone::RightLowerLeg, HumanBone::RightFoot},
    {HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, HumanBone::LeftHand},
    {HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand},
};
const char* kGoalNames[kIKGoalCount] = {"left foot", "right foot", "left hand", "right hand"};

}  // namespace

// The system holds a plain pointer, so an animator that is still listed takes itself off before it
// goes. After onDisable the pointer is already null and nothing happens here.
Animator::~Animator() {
  if (system_) system_->remove(this);
}

void Animator::onEnable() { AnimationSystem::of(sceneObject().engine()).add(this); }

void Animator::onDisable() {
  if (system_) system_->remove(this);
}

void Animator::reportOnce(const std::string& key, const std::string& text) {
  // The key, not the text, decides what counts as the same problem. Much of this code runs each
  // frame, and without the set one missing bone would fill the log.
  if (!reported_.insert(key).second) return;
  logLine("Animator on '" + sceneObject().name() + "': " + text);
}

// ---------------------------------------------------------------- set-up

void Animator::setController(ControllerHandle controller) {
  // Parameters, layer states and channels all hold indices into the old controller, so they go
  // together. Setting the same controller again therefore restarts it with default values.
  controller_ = std::move(controller);
  params_.clear();
  layers_.clear();
  channels_.clear();
  clipChannels_.clear();
  bound_ = false;
  if (!controller_) return;
  controller_->compile();
  for (const ParameterDef& p : controller_->parameters()) params_.push_back(p.defaultValue);
  const auto& layers = controller_->layers();
  for (std::size_t i = 0; i < layers.size(); ++i) {
    LayerRun r;
    r.state = layers[i].defaultStateIndex;
    // Marks the first step as including its start, so an event at the very start of the state is
    // not missed.
    r.entered = true;
    // The base layer starts at full weight whatever its definition says, since the layers above
    // blend onto it.
    r.weight = i == 0 ? 1.0f : clamp01(layers[i].defaultWeight);
    layers_.push_back(r);
  }
}

void Animator::setAvatar(std::shared_ptr<const HumanAvatar> avatar) {
  avatar_ = std::move(avatar);
  bound_ = false;
}

Transform* Animator::bone(HumanBone b) const {
  SceneObject* o = bones_[static_cast<std::size_t>(b)].get();
  return o ? &o->transform() : nullptr;
}

// Binds on demand, so a script can ask for a bone before the first evaluation.
Transform* Animator::boneTransform(HumanBone b) {
  if (!bound_) bind();
  return bone(b);
}

void Animator::bind() {
  // The result is kept until bound_ is cleared, as setController() and setAvatar() do. Objects
  // added below the animator in between are not looked up again.
  bound_ = true;
  channels_.clear();
  clipChannels_.clear();
  bones_ = {};
  auto findPath = [&](const std::string& path) -> Transform* {
    return path.empty() ? &transform() : transform().find(path);
  };
  if (avatar_) {
    for (std::size_t i = 0; i < kHumanBoneCount; ++i) {
      const std::string& path = avatar_->paths[i];
      if (path.empty()) continue;
      if (Transform* t = findPath(path))
        bones_[i] = Ref<SceneObject>(t->sceneObject());
      else
        reportOnce("bone:" + path, std::string("the avatar's ") + humanBoneName(static_cast<HumanBone>(i)) +
                                       " bone '" + path + "' is not found below it");
    }
  }
  if (!controller_) return;

  // The transforms each layer's mask lets it animate (with what lies below).
  const auto& layerDefs = controller_->layers();
  std::vector<std::vector<const Transform*>> masks(layerDefs.size());
  for (std::size_t l = 0; l < layerDefs.size(); ++l)
    for (const std::string& path : layerDefs[l].mask) {
      if (const Transform* t = findPath(path))
        masks[l].push_back(t);
      else
        reportOnce("mask:" + path, "the mask of layer '" + layerDefs[l].name + "' names '" + path +
                                       "', which is not found below it");
    }
  // Bit l is set when layer l may animate the transform. With no mask on layer 0 and a mask on
  // layer 1 that covers the transform, the result is 3; outside that mask it is 1. A mask whose
  // paths were all missing still counts as a mask, so its layer animates nothing.
  auto layerBits = [&](const Transform& t) {
    std::uint32_t bits = 0;
    for (std::size_t l = 0; l < layerDefs.size() && l < 32; ++l) {
      bool in = layerDefs[l].mask.empty();
      for (const Transform* m : masks[l]) in = in || t.isChildOf(*m);
      if (in) bits |= 1u << l;
    }
    return bits;
  };

  // Tracks of different clips that animate the same property of the same object share one channel,
  // which is what lets them blend. The custom name is part of the key, so two custom properties of
  // one object stay apart.
  std::map<std::pair<const SceneObject*, std::string>, int> index;
  for (const ClipHandle& clip : controller_->clips()) {
    // Holds one entry for each track, in track order, with -1 for a skipped one. sampleLayer()
    // reads it by track number, so each path through the loop below has to push exactly one entry.
    std::vector<int>& map = clipChannels_.emplace_back();
    for (const Track& track : clip->tracks()) {
      Transform* t = findPath(track.path());
      if (!t) {
        reportOnce("path:" + clip->name() + ":" + track.path(),
                   "clip '" + clip->name() + "' animates '" + track.path() +
                       "', which is not found below it; that track is skipped");
        map.push_back(-1);
        continue;
      }
      const Property& p = track.property();
      const auto key = std::make_pair(&t->sceneObject(), std::to_string(static_cast<int>(p.kind)) + ":" + p.custom);
      if (auto it = index.find(key); it != index.end()) {
        map.push_back(it->second);
        continue;
      }
      Channel ch;
      std::string why;
      if (!ch.property.bind(t->sceneObject(), p, why)) {
        reportOnce("prop:" + clip->name() + ":" + track.path() + ":" + key.second,
                   "clip '" + clip->name() + "' animates the " + propertyName(p.kind) + " of '" +
                       t->sceneObject().name() + "', which " + why + "; that track is skipped");
        // The failure is remembered, so later tracks on this property are skipped without another
        // attempt to bind it or another report.
        index[key] = -1;
        map.push_back(-1);
        continue;
      }
      ch.dims = ch.property.dimensions();
      // The rest value is whatever the property holds at the moment of binding. It fills in for
      // clips that do not animate the property and is the zero point of additive layers.
      ch.property.read(ch.rest);
      if (isRotation(p.kind)) {
        const Quat q = quatOf(ch.rest).normalized();
        ch.rest[0] = q.x, ch.rest[1] = q.y, ch.rest[2] = q.z, ch.rest[3] = q.w;
      }
      ch.layers = layerBits(*t);
      channels_.push_back(ch);
      index[key] = static_cast<int>(channels_.size() - 1);
      map.push_back(static_cast<int>(channels_.size() - 1));
    }
  }
  // Each channel gets four floats however many it uses, so channel ci starts at ci * 4.
  // sampleLayer() relies on these sizes and does not check them.
  acc_.assign(channels_.size() * 4, 0.0f);
  accWeight_.assign(channels_.size(), 0.0f);
}

// ---------------------------------------------------------------- parameters

int Animator::parameter(std::string_view name, ParameterType want, bool triggerToo) {
  if (!controller_) {
    reportOnce("no-controller", "it has no controller; parameter '" + std::string(name) + "' is ignored");
    return -1;
  }
  const int i = controller_->parameterIndex(name);
  if (i < 0) {
    reportOnce("param:" + std::string(name), "the controller '" + controller_->name() + "' has no parameter '" +
                                                 std::string(name) + "'; the call does nothing");
    return -1;
  }
  const ParameterType t = controller_->parameters()[static_cast<std::size_t>(i)].type;
  // Types must match exactly, except that a caller may ask to accept a trigger as well. Only
  // getBool() does so: a trigger can be read as a bool but not set as one.
  if (t != want && !(triggerToo && t == ParameterType::Trigger)) {
    reportOnce("type:" + std::string(name) + ":" + parameterTypeName(want),
               "parameter '" + std::string(name) + "' is a " + parameterTypeName(t) + ", not a " +
                   parameterTypeName(want) + "; the call does nothing");
    return -1;
  }
  return i;
}

void Animator::setFloat(std::string_view name, float value) {
  if (int i = parameter(name, ParameterType::Float); i >= 0) params_[static_cast<std::size_t>(i)] = value;
}
// Moves the value part of the way to its target on each call. From 0 towards 1 with a damp time of
// 0.1, one step of 0.1 seconds reaches about 0.632, and two steps of 0.05 reach the same value.
void Animator::setFloat(std::string_view name, float value, float dampTime, float deltaTime) {
  const int i = parameter(name, ParameterType::Float);
  if (i < 0) return;
  float& v = params_[static_cast<std::size_t>(i)];
  // A damp time of zero, below zero or NaN sets the value at once. So does a stored value that is
  // not finite, because the formula below could not bring it back to a finite one.
  if (!(dampTime > 0) || !std::isfinite(v)) {
    v = value;
    return;
  }
  // Exponential approach: the same curve however the time is cut into frames.
  v += (value - v) * (1 - std::exp(-std::max(0.0f, deltaTime) / dampTime));
}

void Animator::setInt(std::string_view name, int value) {
  // Parameters of all types are stored as floats, so an int is exact up to 16,777,216 in magnitude
  // and may be rounded beyond that.
  if (int i = parameter(name, ParameterType::Int); i >= 0) params_[static_cast<std::size_t>(i)] = static_cast<float>(value);
}
void Animator::setBool(std::string_view name, bool value) {
  if (int i = parameter(name, ParameterType::Bool); i >= 0) params_[static_cast<std::size_t>(i)] = value ? 1.0f : 0.0f;
}
void Animator::setTrigger(std::string_view name) {
  // The trigger stays raised until a transition that tests it is taken or resetTrigger() is
  // called, so it can wait over many frames.
  if (int i = parameter(name, ParameterType::Trigger); i >= 0) params_[static_cast<std::size_t>(i)] = 1;
}
void Animator::resetTrigger(std::string_view name) {
  if (int i = parameter(name, ParameterType::Trigger); i >= 0) params_[static_cast<std::size_t>(i)] = 0;
}
float Animator::getFloat(std::string_view name) {
  int i = parameter(name, ParameterType::Float);
  return i >= 0 ? params_[static_cast<std::size_t>(i)] : 0.0f;
}
int Animator::getInt(std::string_view name) {
  int i = parameter(name, ParameterType::Int);
  return i >= 0 ? static_cast<int>(params_[static_cast<std::size_t>(i)]) : 0;
}
bool Animator::getBool(std::string_view name) {
  int i = parameter(name, ParameterType::Bool, true);
  return i >= 0 && params_[static_cast<std::size_t>(i)] != 0;
}
bool Animator::hasParameter(std::string_view name) const {
  return controller_ && controller_->parameterIndex(name) >= 0;
}

// ---------------------------------------------------------------- states and layers

int Animator::findState(std::string_view name, int layer, int& layerOut) {
  layerOut = -1;
  if (!controller_) {
    reportOnce("no-controller-state", "it has no controller; state '" + std::string(name) + "' is not played");
    return -1;
  }
  const auto& layers = controller_->layers();
  if (layer >= static_cast<int>(layers.size())) {
    reportOnce("layer#" + std::to_string(layer), "the controller '" + controller_->name() + "' has no layer " +
                                                     std::to_string(layer) + "; the call does nothing");
    return -1;
  }
  // A negative layer searches from the base layer upwards and the first match wins: if layers 0
  // and 2 both have the state, layer 0 plays it. A given layer is searched alone.
  for (int l = layer < 0 ? 0 : layer; l < static_cast<int>(layers.size()); ++l) {
    int s = layers[static_cast<std::size_t>(l)].stateIndex(name);
    if (s >= 0) {
      layerOut = l;
      return s;
    }
    if (layer >= 0) break;
  }
  reportOnce("state:" + std::string(name) + "@" + std::to_string(layer),
             "the controller '" + controller_->name() + "' has no state '" + std::string(name) + "'" +
                 (layer >= 0 ? " in layer '" + layers[static_cast<std::size_t>(layer)].name + "'" : std::string()) +
                 "; nothing is played");
  return -1;
}

bool Animator::hasState(std::string_view name, int layer) const {
  if (!controller_) return false;
  const auto& layers = controller_->layers();
  for (std::size_t l = 0; l < layers.size(); ++l)
    if ((layer < 0 || static_cast<int>(l) == layer) && layers[l].stateIndex(name) >= 0) return true;
  return false;
}

// Only the layer's state is set here; the pose changes at the next evaluation. A blend in progress
// is dropped.
void Animator::play(std::string_view state, int layer, float normalizedTime) {
  int l = -1;
  const int s = findState(state, layer, l);
  if (s < 0) return;
  LayerRun& r = layers_[static_cast<std::size_t>(l)];
  r.state = s;
  // With both times equal, the stretch before the new start is not counted as played, so it yields
  // no events or root motion.
  r.n = r.prevN = std::isfinite(normalizedTime) ? normalizedTime : 0.0f;
  r.entered = true;
  r.next = -1;
}

void Animator::crossFade(std::string_view state, float seconds, int layer, float normalizedTime) {
  // Written this way round so that a NaN duration also becomes a plain play() and does not reach
  // the division by the fade time.
  if (!(seconds > 0)) {
    play(state, layer, normalizedTime);
    return;
  }
  int l = -1;
  const int s = findState(state, layer, l);
  if (s < 0) return;
  LayerRun& r = layers_[static_cast<std::size_t>(l)];
  if (r.next >= 0) {
    // A blend already running: it ends where it is, and the new one starts from there.
    const float f = r.fadeDuration > 0 ? r.fadeElapsed / r.fadeDuration : 1.0f;
    // The old blend is settled on its nearer side. For a fade of 0.3 seconds, 0.2 seconds in gives
    // 0.67 and the target becomes the current state; 0.1 seconds in gives 0.33 and the state being
    // left stays current.
    if (f >= 0.5f) r.state = r.next, r.n = r.nextN, r.prevN = r.nextPrevN;
  }
  r.next = s;
  r.nextN = r.nextPrevN = std::isfinite(normalizedTime) ? normalizedTime : 0.0f;
  r.nextEntered = true;
  r.fadeElapsed = 0;
  r.fadeDuration = seconds;
}

Animator::StateInfo Animator::stateInfo(int layer, int state, double n) const {
  // Covers nextState() with no blend running, where the index is -1; the caller gets an empty
  // name.
  if (state < 0) return {};
  const AnimatorState& s = controller_->layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
  // Reading the length evaluates blend weights into a scratch buffer only.
  auto* self = const_cast<Animator*>(this);
  return {s.name, static_cast<float>(n), static_cast<float>(self->stateLength(layer, state))};
}

Animator::StateInfo Animator::currentState(int layer) const {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
  const LayerRun& r = layers_[static_cast<std::size_t>(layer)];
  return stateInfo(layer, r.state, r.n);
}

Animator::StateInfo Animator::nextState(int layer) const {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
  const LayerRun& r = layers_[static_cast<std::size_t>(layer)];
  return stateInfo(layer, r.next, r.nextN);
}

bool Animator::isInTransition(int layer) const {
  return layer >= 0 && layer < static_cast<int>(layers_.size()) && layers_[static_cast<std::size_t>(layer)].next >= 0;
}

int Animator::layerIndex(std::string_view name) {
  const int i = controller_ ? controller_->layerIndex(name) : -1;
  if (i < 0) reportOnce("layer:" + std::string(name), "there is no layer '" + std::string(name) + "'");
  return i;
}

void Animator::setLayerWeight(int layer, float weight) {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
    reportOnce("layer#" + std::to_string(layer), "there is no layer " + std::to_string(layer) + "; its weight is not set");
    return;
  }
  // A weight for the base layer is ignored without a report, as that layer plays at full weight.
  if (layer > 0) layers_[static_cast<std::size_t>(layer)].weight = clamp01(weight);
}

float Animator::layerWeight(int layer) const {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return 0;
  return layers_[static_cast<std::size_t>(layer)].weight;
}

// ---------------------------------------------------------------- IK goals

void Animator::setIKPosition(AvatarIKGoal g, Vec3 p) { goals_[static_cast<std::size_t>(g)].position = p; }
// A goal's weights last for one evaluation: runIK() sets them back to 0 at its end, so a script
// has to set them again each frame. Positions and rotations stay as they were set.
void Animator::setIKPositionWeight(AvatarIKGoal g, float w) { goals_[static_cast<std::size_t>(g)].positionWeight = w; }
void Animator::setIKRotation(AvatarIKGoal g, const Quat& q) { goals_[static_cast<std::size_t>(g)].rotation = q; }
void Animator::setIKRotationWeight(AvatarIKGoal g, float w) { goals_[static_cast<std::size_t>(g)].rotationWeight = w; }
// A hint is stored in the goal of the same number, so the hint enumeration has to follow the order
// of the goals.
void Animator::setIKHintPosition(AvatarIKHint h, Vec3 p) { goals_[static_cast<std::size_t>(h)].hint = p; }
void Animator::setIKHintPositionWeight(AvatarIKHint h, float w) { goals_[static_cast<std::size_t>(h)].hintWeight = w; }
void Animator::setLookAtPosition(Vec3 p) {
  lookAt_.position = p;
  lookAtSet_ = true;
}
void Animator::setLookAtWeight(float weight, float body, float head, float eyes, float clamp) {
  lookAt_.weight = weight;
  lookAt_.body = body;
  lookAt_.head = head;
  lookAt_.eyes = eyes;
  lookAt_.clamp = clamp;
  lookAtSet_ = true;
}

// ---------------------------------------------------------------- one frame

float Animator::stateSpeed(int layer, int state) const {
  const AnimatorState& s = controller_->layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
  float v = s.speed;
  if (s.speedParameterIndex >= 0) v *= params_[static_cast<std::size_t>(s.speedParameterIndex)];
  // States stand still or play forwards: a speed of 2 with a parameter of 0.5 gives 1, while a
  // parameter of -1 gives 0, as does a result that is not finite.
  return std::isfinite(v) && v > 0 ? v : 0.0f;
}

void Animator::childWeights(int layer, int state, std::vector<float>& out) {
  const AnimatorState& s = controller_->layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
  // Without a blend tree each clip of the state counts in full. With one, the tree shares out the
  // weights from up to two parameters, and an axis without a parameter reads 0.
  if (!s.motion.tree) {
    out.assign(s.clipIndices.size(), 1.0f);
    return;
  }
  const float x = s.treeXIndex >= 0 ? params_[static_cast<std::size_t>(s.treeXIndex)] : 0.0f;
  const float y = s.treeYIndex >= 0 ? params_[static_cast<std::size_t>(s.treeYIndex)] : 0.0f;
  s.motion.tree->weights(x, y, out);
}

// The seconds one normalised cycle takes. In a blend tree it is the weighted mean of the clips: 1
// second at weight 0.25 and 0.6 seconds at 0.75 give 0.7. It moves with the parameters, so the
// cycle changes pace smoothly. The call overwrites weightsScratch_, so weights placed there
// earlier do not outlast it.
double Animator::stateLength(int layer, int state) {
  const AnimatorState& s = controller_->layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
  const auto& clips = controller_->clips();
  double len = 0;
  if (s.motion.tree) {
    childWeights(layer, state, weightsScratch_);
    for (std::size_t i = 0; i < s.clipIndices.size(); ++i)
      if (s.clipIndices[i] >= 0) len += weightsScratch_[i] * clips[static_cast<std::size_t>(s.clipIndices[i])]->length();
  } else if (!s.clipIndices.empty()) {
    len = clips[static_cast<std::size_t>(s.clipIndices[0])]->length();
  }
  // An empty state, or a single pose, still runs its normalised time at one cycle a second.
  return len > 1e-6 ? len : 1.0;
}

// Turns a stretch of normalised time into seconds of each clip. From 0.5 to 0.6 is 1.0 to 1.2 in a
// clip of 2 seconds and 0.5 to 0.6 in one of 1 second, so blended clips stay at the same point of
// their cycle. Pose and root weights are separate because a cut takes its movement from one state
// and its pose from another.
void Animator::addContributions(int layer, int state, double fromN, double toN, float poseWeight, float rootWeight,
                                bool startInclusive) {
  const AnimatorState& s = controller_->layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
  if (s.clipIndices.empty()) return;
  childWeights(layer, state, weightsScratch_);
  // In a blend tree the heaviest child alone fires events, so a walk and a
  // run blended together do not both step.
  std::size_t heaviest = 0;
  // On equal weights the lower index keeps the events, so exactly one child is chosen.
  for (std::size_t i = 1; i < weightsScratch_.size(); ++i)
    if (weightsScratch_[i] > weightsScratch_[heaviest]) heaviest = i;
  const auto& clips = controller_->clips();
  for (std::size_t i = 0; i < s.clipIndices.size(); ++i) {
    const float w = weightsScratch_[i];
    if (s.clipIndices[i] < 0 || w <= 0) continue;
    const double len = clips[static_cast<std::size_t>(s.clipIndices[i])]->length();
    Contribution c;
    c.clip = s.clipIndices[i];
    c.from = fromN * len;
    c.to = toN * len;
    c.poseWeight = poseWeight * w;
    c.rootWeight = rootWeight * w;
    c.events = i == heaviest;
    c.startInclusive = startInclusive;
    contributions_.push_back(c);
  }
}

// All conditions have to hold, so an empty list holds at once and leaves the decision to the exit
// time. Equals and NotEqual compare floats exactly, which suits ints and bools better than damped
// values.
bool Animator::conditionsHold(const Transition& t) const {
  for (const Condition& c : t.conditions) {
    const float v = params_[static_cast<std::size_t>(c.parameterIndex)];
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If: ok = v != 0; break;
      case ConditionMode::IfNot: ok = v == 0; break;
      case ConditionMode::Greater: ok = v > c.threshold; break;
      case ConditionMode::Less: ok = v < c.threshold; break;
      case ConditionMode::Equals: ok = v == c.threshold; break;
      case ConditionMode::NotEqual: ok = v != c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

// Called only for the transition that is taken. Triggers tested by transitions that were passed
// over stay raised for a later frame.
void Animator::consumeTriggers(const Transition& t) {
  for (const Condition& c : t.conditions)
    if (controller_->parameters()[static_cast<std::size_t>(c.parameterIndex)].type == ParameterType::Trigger)
      params_[static_cast<std::size_t>(c.parameterIndex)] = 0;
}

const Transition* Animator::findTransition(int layer) {
  const AnimatorLayer& def = controller_->layers()[static_cast<std::size_t>(layer)];
  const LayerRun& r = layers_[static_cast<std::size_t>(layer)];
  const AnimatorState& cur = def.states[static_cast<std::size_t>(r.state)];
  bool loops = false;
  // The first clip decides for the whole state whether it loops, in a blend tree too.
  if (!cur.clipIndices.empty() && cur.clipIndices[0] >= 0)
    loops = controller_->clips()[static_cast<std::size_t>(cur.clipIndices[0])]->loop();
  auto exitReached = [&](const Transition& t) {
    if (!t.exitTime) return true;
    // With an exit time of 0.75 on a looping state, a step from 1.7 to 1.8 takes the rounded-down
    // difference from 0 to 1 and opens the exit. The next step, to 1.9, leaves it at 1, so the
    // conditions have to hold in the very frame of the crossing.
    const double e = *t.exitTime;
    // A looping state passes an exit time below 1 once every cycle.
    if (loops && e < 1) return std::floor(r.n - e) > std::floor(r.prevN - e);
    // Once reached, this exit stays open, since the normalised time is not wrapped; the conditions
    // may come true later.
    return r.n >= e;
  };
  // Transitions from any state come before the state's own, and within each list the first that
  // fits wins, so the order of definition is the priority.
  for (const Transition& t : def.anyStateTransitions) {
    if (t.destinationIndex == r.state && !t.canTransitionToSelf) continue;
    if (exitReached(t) && conditionsHold(t)) return &t;
  }
  for (const Transition& t : cur.transitions)
    if (exitReached(t) && conditionsHold(t)) return &t;
  return nullptr;
}

// Advances one layer by dt and lists what it played. It appends to contributions_, which
// evaluate() clears before each layer.
void Animator::stepLayer(int layer, float dt) {
  LayerRun& r = layers_[static_cast<std::size_t>(layer)];
  if (r.state < 0) return;
  r.prevN = r.n;
  // Normalised time counts cycles and is not wrapped: 0.1 seconds at speed 1 in a state of 2
  // seconds adds 0.05, and 3.25 means a quarter into the fourth cycle. Exit times, events and root
  // motion depend on the whole part.
  r.n += dt * stateSpeed(layer, r.state) / stateLength(layer, r.state);
  const bool startInclusive = r.entered;
  r.entered = false;

  // While a blend runs, both states keep playing and no transition is looked for, so it can be cut
  // short only by play() or crossFade().
  if (r.next >= 0) {
    r.nextPrevN = r.nextN;
    r.nextN += dt * stateSpeed(layer, r.next) / stateLength(layer, r.next);
    const bool nextInclusive = r.nextEntered;
    r.nextEntered = false;
    r.fadeElapsed += dt;
    // Frame times summed in single precision may fall a hair short of the
    // duration; such a blend counts as done.
    const float f = r.fadeElapsed >= r.fadeDuration * (1 - 1e-5f) ? 1.0f : r.fadeElapsed / r.fadeDuration;
    // The two weights add up to 1: 0.1 seconds into a fade of 0.4 gives 0.75 to the state left and
    // 0.25 to the next.
    addContributions(layer, r.state, r.prevN, r.n, 1 - f, 1 - f, startInclusive);
    addContributions(layer, r.next, r.nextPrevN, r.nextN, f, f, nextInclusive);
    // The next state takes over with both its times, so the following step goes on from where this
    // one ended and no event fires twice.
    if (f >= 1) {
      r.state = r.next;
      r.n = r.nextN;
      r.prevN = r.nextPrevN;
      r.next = -1;
    }
    return;
  }

  // Looked up after the time has advanced, so an exit time crossed in this very frame is seen.
  const Transition* t = findTransition(layer);
  if (!t) {
    addContributions(layer, r.state, r.prevN, r.n, 1, 1, startInclusive);
    return;
  }
  consumeTriggers(*t);
  if (t->duration <= 0) {
    // A cut: this frame's movement and events still belong to the state
    // left; the pose is the destination's first.
    addContributions(layer, r.state, r.prevN, r.n, 0, 1, startInclusive);
    r.state = t->destinationIndex;
    r.n = r.prevN = t->offset;
    // A stretch of no length that includes its start fires just the events lying exactly at the
    // offset. They are dealt with here, which is why r.entered is left false.
    addContributions(layer, r.state, r.n, r.n, 1, 0, true);
    return;
  }
  // The state left still has the whole of this frame. The blend begins with the next step, whose
  // dt is the first to count towards the fade.
  addContributions(layer, r.state, r.prevN, r.n, 1, 1, startInclusive);
  r.next = t->destinationIndex;
  r.nextN = r.nextPrevN = t->offset;
  r.nextEntered = true;
  r.fadeElapsed = 0;
  r.fadeDuration = t->duration;
}

void Animator::sampleLayer(int layer) {
  const float lw = layer == 0 ? 1.0f : layers_[static_cast<std::size_t>(layer)].weight;
  // A layer at weight 0 leaves the pose alone, yet its states run and its events are queued,
  // because evaluate() does both before this call.
  if (lw <= 0 || channels_.empty()) return;
  const std::uint32_t bit = layer < 32 ? 1u << layer : ~0u;
  std::fill(acc_.begin(), acc_.end(), 0.0f);
  std::fill(accWeight_.begin(), accWeight_.end(), 0.0f);
  const auto& clips = controller_->clips();
  float v[4];
  for (const Contribution& c : contributions_) {
    if (c.poseWeight <= 0) continue;
    const AnimationClip& clip = *clips[static_cast<std::size_t>(c.clip)];
    // The pose is taken at the end of the stretch; its start matters only to events and root
    // motion.
    const float t = clipTime(clip, c.to);
    const std::vector<int>& map = clipChannels_[static_cast<std::size_t>(c.clip)];
    const auto& tracks = clip.tracks();
    for (std::size_t i = 0; i < tracks.size(); ++i) {
      const int ci = map[i];
      if (ci < 0) continue;
      Channel& ch = channels_[static_cast<std::size_t>(ci)];
      if (!(ch.layers & bit)) continue;
      tracks[i].sample(t, v);
      float* a = &acc_[static_cast<std::size_t>(ci) * 4];
      float w = c.poseWeight;
      // A quaternion and its negative are the same rotation, but half of (0, 0, 0, 1) plus half of
      // (0, 0, 0, -1) is nothing at all. Turning the sign of the weight makes them add up. The
      // first clip is compared with the rest value, as nothing has been gathered yet.
      if (ch.dims == 4 && isRotation(ch.property.kind())) {
        // Keep every rotation on the side of what is gathered so far.
        const float* ref = accWeight_[static_cast<std::size_t>(ci)] > 0 ? a : ch.rest;
        if (v[0] * ref[0] + v[1] * ref[1] + v[2] * ref[2] + v[3] * ref[3] < 0) w = -w;
      }
      for (int d = 0; d < ch.dims; ++d) a[d] += v[d] * w;
      accWeight_[static_cast<std::size_t>(ci)] += c.poseWeight;
    }
  }
  const LayerBlending blending = controller_->layers()[static_cast<std::size_t>(layer)].blending;
  for (std::size_t ci = 0; ci < channels_.size(); ++ci) {
    const float got = accWeight_[ci];
    // Nothing in this layer animated the property, so the result of the layers below stands and is
    // not pulled towards rest.
    if (got <= 0) continue;
    Channel& ch = channels_[ci];
    float* a = &acc_[ci * 4];
    const bool rot = isRotation(ch.property.kind());
    // Clips of the blend that do not animate this property hold it at rest.
    if (got < 1) {
      // If clips weighing 0.75 animate the property, the rest value supplies the other 0.25.
      // Without this the sum would be too small, and a position would shrink towards zero during a
      // fade.
      float w = 1 - got;
      if (rot && a[0] * ch.rest[0] + a[1] * ch.rest[1] + a[2] * ch.rest[2] + a[3] * ch.rest[3] < 0) w = -w;
      for (int d = 0; d < ch.dims; ++d) a[d] += ch.rest[d] * w;
    }
    // The weight can exceed 1, for instance when two tracks of one clip drive the same property:
    // they gather 2 and the result is their average. Smaller sums were filled up to 1 above.
    const float total = std::max(1.0f, got);
    float val[4];
    for (int d = 0; d < ch.dims; ++d) val[d] = a[d] / total;
    // The first layer to reach a channel in a frame starts from the rest value and not from last
    // frame's result, so additive layers do not pile up from frame to frame.
    if (!ch.touched) {
      ch.touched = true;
      std::copy(ch.rest, ch.rest + 4, ch.result);
    }
    if (rot) {
      const Quat layerQ = quatOf(val).normalized(), base = quatOf(ch.result);
      Quat q;
      // The additive part is the turn from rest to the clip's pose, scaled by the layer weight and
      // applied in the bone's own axes. A clip that shows the rest pose therefore changes nothing.
      if (blending == LayerBlending::Additive)
        q = base * slerp(Quat{}, quatOf(ch.rest).inverse() * layerQ, lw);
      else
        q = lw >= 1 ? layerQ : nlerp(base, layerQ, lw);
      q = q.normalized();
      ch.result[0] = q.x, ch.result[1] = q.y, ch.result[2] = q.z, ch.result[3] = q.w;
    } else if (blending == LayerBlending::Additive) {
      // With rest 1, clip value 3, weight 0.5 and 5 from the layers below, this adds half of 3 - 1
      // and gives 6. The override below goes half the way from 5 to 3 and gives 4.
      for (int d = 0; d < ch.dims; ++d) ch.result[d] += (val[d] - ch.rest[d]) * lw;
    } else {
      for (int d = 0; d < ch.dims; ++d) ch.result[d] += (val[d] - ch.result[d]) * lw;
    }
  }
}

void Animator::applyRootMotionOf(const std::vector<Contribution>& base) {
  const auto& clips = controller_->clips();
  Vec3 pos;
  float q[4] = {0, 0, 0, 0};
  float weight = 0;
  for (const Contribution& c : base) {
    const AnimationClip& clip = *clips[static_cast<std::size_t>(c.clip)];
    if (c.rootWeight <= 0 || !clip.hasRootMotion()) continue;
    const RootDelta d = clip.rootMotionBetween(c.from, c.to);
    pos += d.position * c.rootWeight;
    // Each turn is brought to a positive w before summing, so two clips with opposite signs for
    // similar turns do not cancel out.
    const float s = d.rotation.w < 0 ? -c.rootWeight : c.rootWeight;
    q[0] += d.rotation.x * s, q[1] += d.rotation.y * s, q[2] += d.rotation.z * s, q[3] += d.rotation.w * s;
    weight += c.rootWeight;
  }
  // Clips without root motion count as standing still. If only one side of an even blend moves, it
  // gives half its distance, and the missing 0.5 goes to the identity rotation, so the turn is
  // about halved as well.
  if (weight < 1) q[3] += 1 - weight;
  const Quat local = quatOf(q).normalized();

  Transform& t = transform();
  const Quat r = t.rotation();
  // The movement is in the character's axes, so it is scaled with the object and then turned into
  // world axes.
  deltaPosition_ = r * scale(t.lossyScale(), pos);
  // The turn is expressed in world axes as well, so that the delta times the old rotation equals
  // the old rotation followed by the local turn.
  deltaRotation_ = (r * local * r.inverse()).normalized();

  // The first enabled behaviour that receives root motion takes it over entirely: the animator
  // then does not move the object, whatever applyRootMotion says. It is called even when no clip
  // moved, with the deltas already set for it to read.
  for (Behaviour* b : enabledBehavioursOf(sceneObject(), scratch_))
    if (auto* receiver = dynamic_cast<RootMotionReceiver*>(b)) {
      guarded(*b, "onAnimatorMove", [&] { receiver->onAnimatorMove(*this); });
      return;
    }
  if (!applyRootMotion || weight <= 0) return;
  t.setPosition(t.position() + deltaPosition_);
  t.setRotation((deltaRotation_ * r).normalized());
}

void Animator::fireEvents() {
  if (pendingEvents_.empty()) return;
  // The list is taken over before any handler runs, so whatever a handler queues goes into a fresh
  // list and not into the one being walked.
  auto events = std::move(pendingEvents_);
  pendingEvents_.clear();
  for (const auto& [clip, function] : events) {
    bool received = false;
    // The behaviours are gathered again for each event, so one that an earlier event disabled gets
    // no later ones. The copy leaves scratch_ free for other use while handlers run.
    for (Behaviour* b : std::vector<Behaviour*>(enabledBehavioursOf(sceneObject(), scratch_))) {
      if (!b->hasCall(function)) continue;
      received = true;
      guarded(*b, ("animation event '" + function + "'").c_str(), [&] { b->callNow(function); });
    }
    if (!received)
      reportOnce("event:" + function, "animation event '" + function + "' of clip '" +
                                          controller_->clips()[static_cast<std::size_t>(clip)]->name() +
                                          "' has no receiver: no enabled behaviour here registered a call of that name");
  }
}

void Animator::runIK() {
  const auto& layerDefs = controller_->layers();
  bool pass = false;
  for (std::size_t l = 0; l < layerDefs.size(); ++l) {
    // Goals are solved only if at least one layer asks for an IK pass. Each such layer calls the
    // behaviours once with its number, and the goals they set are solved together after the last
    // call.
    if (!layerDefs[l].ikPass) continue;
    pass = true;
    for (Behaviour* b : enabledBehavioursOf(sceneObject(), scratch_))
      if (b != this) guarded(*b, "onAnimatorIK", [&] { b->onAnimatorIK(static_cast<int>(l)); });
  }
  if (pass) {
    // The look-at comes before the limbs, because turning the spine or chest afterwards would
    // carry the arms away from goals they had already reached.
    if (lookAtSet_ && lookAt_.weight > 0) {
      LookAtChain chain;
      chain.root = &transform();
      chain.spine = bone(HumanBone::Spine);
      chain.chest = bone(HumanBone::Chest);
      chain.neck = bone(HumanBone::Neck);
      chain.head = bone(HumanBone::Head);
      chain.leftEye = bone(HumanBone::LeftEye);
      chain.rightEye = bone(HumanBone::RightEye);
      if (chain.head)
        solveLookAt(chain, lookAt_);
      else
        reportOnce("ik:head", "a look-at was asked for, but the avatar has no head bone");
    }
    for (std::size_t g = 0; g < kIKGoalCount; ++g) {
      const LimbGoal& goal = goals_[g];
      // The negated comparison also skips a goal whose weights are NaN. Either weight alone is
      // enough to have the limb solved.
      if (!(goal.positionWeight > 0) && !(goal.rotationWeight > 0)) continue;
      Transform* u = bone(kLimbs[g].upper);
      Transform* m = bone(kLimbs[g].mid);
      Transform* e = bone(kLimbs[g].end);
      if (u && m && e)
        solveTwoBoneIK(*u, *m, *e, goal);
      else
        reportOnce(std::string("ik:") + kGoalNames[g],
                   std::string("an IK goal for the ") + kGoalNames[g] + " was set, but the avatar lacks its bones");
    }
  }
  // Cleared even when no layer had an IK pass, so old weights do not take effect in some later
  // frame.
  for (LimbGoal& g : goals_) g.positionWeight = g.rotationWeight = g.hintWeight = 0;
  lookAt_.weight = 0;
  lookAtSet_ = false;
}

// Plays one frame. Each layer is stepped, has its events queued and is mixed in before the next,
// since upper layers blend onto the result of those below. Nothing is written to the objects until
// all layers are done.
void Animator::evaluate(float dt) {
  if (!controller_ || layers_.empty()) return;
  if (!bound_) bind();
  // A bad frame time counts as zero: time stands still, but the pose is still worked out and
  // written.
  if (!std::isfinite(dt) || dt < 0) dt = 0;
  dt *= std::isfinite(speed) && speed > 0 ? speed : 0.0f;

  // Cleared once per frame and not per layer, so that later layers build on the result of earlier
  // ones.
  for (Channel& ch : channels_) ch.touched = false;
  std::vector<Contribution>& base = baseContributions_;
  base.clear();
  const auto& clips = controller_->clips();
  for (std::size_t l = 0; l < layers_.size(); ++l) {
    contributions_.clear();
    stepLayer(static_cast<int>(l), dt);
    for (const Contribution& c : contributions_) {
      if (!c.events) continue;
      const AnimationClip& clip = *clips[static_cast<std::size_t>(c.clip)];
      const double len = clip.length();
      for (const AnimationEvent& e : clip.events()) {
        // A clip without length has no stretch to cross, so its events fire only in the step that
        // enters the state.
        if (len <= 0) {
          if (c.startInclusive) pendingEvents_.emplace_back(c.clip, e.function);
          continue;
        }
        if (!clip.loop()) {
          // The start of a stretch is left out and its end counted, so an event on the border of
          // two frames fires once. Cutting the end to the clip's length lets an event at the very
          // end fire in the frame that reaches it, and not again while the last pose is held.
          const double from = c.from, to = std::min(c.to, len);
          if ((e.time > from || (c.startInclusive && e.time == from)) && e.time <= to)
            pendingEvents_.emplace_back(c.clip, e.function);
          continue;
        }
        // Every cycle's occurrence in the frame's stretch, at most a few
        // per frame however short the clip.
        double at = e.time + std::ceil((c.from - e.time) / len) * len;
        // For a clip of 2 seconds with an event at 0.5, a stretch from 4.4 to 4.6 finds 4.5 and
        // fires. If the stretch starts at 4.5 exactly, the step before has fired it already, so
        // the search moves on to 6.5 unless the state was just entered.
        if (at == c.from && !c.startInclusive) at += len;
        for (int k = 0; at <= c.to && k < 8; ++k, at += len) pendingEvents_.emplace_back(c.clip, e.function);
      }
    }
    sampleLayer(static_cast<int>(l));
    // Root motion comes from the base layer alone. Its list is copied because the next layer
    // clears contributions_.
    if (l == 0) base = contributions_;
  }
  // Channels that no layer touched are not written, so a script may drive those properties itself.
  // An object may have gone since binding, hence the test that the property is alive.
  for (const Channel& ch : channels_)
    if (ch.touched && ch.property.alive()) ch.property.write(ch.result);

  // The order matters: event handlers see this frame's pose and position, and IK comes last
  // because writing the channels after it would undo its work on the bones.
  applyRootMotionOf(base);
  fireEvents();
  runIK();
}

}  // namespace eng
