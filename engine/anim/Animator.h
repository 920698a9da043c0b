#pragma once
// The animation controller of one object: plays an AnimatorController's
// states on the object and its descendants, once a frame in the engine's
// animation phase (after the late updates, before rendering).
//
// Each frame, in this order:
//   1. every layer advances its state (and a running blend), then tries its
//      transitions; a transition that fires clears the triggers it tested;
//   2. the layers' clips are sampled, blended and written to the properties
//      they animate (properties no playing clip animates keep their values);
//   3. root motion: the first layer's movement over this frame is handed to
//      the first enabled RootMotionReceiver on this object, or, without one,
//      applied to this object's transform when applyRootMotion is set;
//   4. animation events that came due call their methods by name;
//   5. the IK pass, on layers that ask for it: the behaviours' onAnimatorIK
//      on this object, then the goals they set are solved: look-at first,
//      then the hands and feet with their hints. Goals hold for one pass only.
//
// A parameter, state or layer the controller lacks is logged once per
// animator and name, and the call does nothing; so is a parameter asked for
// as the wrong type. A track whose object or property cannot be found is
// logged once when the animator binds to its objects and is skipped.
//
// play(state) switches at once, with no blend; crossFade blends over a time.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/Binding.h"
#include "engine/anim/HumanAvatar.h"
#include "engine/anim/IKSolver.h"
#include "engine/core/Behaviour.h"

namespace eng {

class Animator;
class AnimationSystem;

// Implemented by the behaviour that moves a character's body (a character
// motor, a physics body): it receives the root motion instead of the
// animator moving the transform itself.
class RootMotionReceiver {
 public:
  virtual ~RootMotionReceiver() = default;
  // Called once a frame after the pose is written; read the animator's
  // deltaPosition and deltaRotation.
  virtual void onAnimatorMove(Animator& animator) = 0;
};

class Animator : public Behaviour {
 public:
  enum class UpdateMode { Normal, UnscaledTime };

  Animator() = default;
  explicit Animator(ControllerHandle controller) { setController(std::move(controller)); }
  ~Animator() override;

  // ---- set-up
  // Compiles the controller, sets every parameter to its default and every
  // layer to its default state; the objects are bound at the next frame.
  void setController(ControllerHandle controller);
  const AnimatorController* controller() const { return controller_.get(); }
  void setAvatar(std::shared_ptr<const HumanAvatar> avatar);
  const HumanAvatar* avatar() const { return avatar_.get(); }
  // The transform of a bone of the avatar, or nullptr.
  Transform* boneTransform(HumanBone bone);
  // Binds the tracks to the objects again (after the hierarchy changed).
  void rebind() { bound_ = false; }

  float speed = 1;  // multiplies every state's speed; below 0 counts as 0
  bool applyRootMotion = false;
  UpdateMode updateMode = UpdateMode::Normal;  // UnscaledTime plays on while time is paused

  // ---- parameters
  void setFloat(std::string_view name, float value);
  // Moves the parameter toward `value` as a smoothing of `dampTime` seconds
  // would over `deltaTime` (a locomotion blend that eases between speeds).
  void setFloat(std::string_view name, float value, float dampTime, float deltaTime);
  void setInt(std::string_view name, int value);
  void setBool(std::string_view name, bool value);
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  float getFloat(std::string_view name);
  int getInt(std::string_view name);
  bool getBool(std::string_view name);  // also a trigger's state
  bool hasParameter(std::string_view name) const;

  // ---- states and layers (layer -1: the first layer that has the state)
  void play(std::string_view state, int layer = -1, float normalizedTime = 0);
  void crossFade(std::string_view state, float seconds, int layer = -1, float normalizedTime = 0);
  bool hasState(std::string_view state, int layer = -1) const;
  struct StateInfo {
    std::string_view name;     // empty when there is none
    float normalizedTime = 0;  // whole loops included: 2.5 is halfway through the third
    float length = 0;          // seconds of one cycle at speed 1
  };
  StateInfo currentState(int layer = 0) const;
  StateInfo nextState(int layer = 0) const;  // the state a running blend leads to
  bool isInTransition(int layer = 0) const;
  int layerCount() const { return static_cast<int>(layers_.size()); }
  int layerIndex(std::string_view name);
  void setLayerWeight(int layer, float weight);
  float layerWeight(int layer) const;

  // ---- root motion of the last frame, in world space: the body moves by
  // deltaPosition and turns by deltaRotation (new = deltaRotation * old).
  Vec3 deltaPosition() const { return deltaPosition_; }
  Quat deltaRotation() const { return deltaRotation_; }

  // ---- IK goals (set them in onAnimatorIK; each pass starts with none)
  void setIKPosition(AvatarIKGoal goal, Vec3 position);
  void setIKPositionWeight(AvatarIKGoal goal, float weight);
  void setIKRotation(AvatarIKGoal goal, const Quat& rotation);
  void setIKRotationWeight(AvatarIKGoal goal, float weight);
  void setIKHintPosition(AvatarIKHint hint, Vec3 position);
  void setIKHintPositionWeight(AvatarIKHint hint, float weight);
  void setLookAtPosition(Vec3 position);
  void setLookAtWeight(float weight, float body = 0, float head = 1, float eyes = 0, float clamp = 0.5f);

  // One frame of `dt` seconds; the animation system calls it (tests may too).
  void evaluate(float dt);

  void onEnable() override;
  void onDisable() override;

 private:
  friend class AnimationSystem;

  struct LayerRun {
    int state = -1;
    double n = 0, prevN = 0;  // normalised time of the state now and a frame ago
    bool entered = false;     // events at the entry time still to fire
    int next = -1;            // the state a blend leads to, or -1
    double nextN = 0, nextPrevN = 0;
    bool nextEntered = false;
    float fadeElapsed = 0, fadeDuration = 0;
    float weight = 1;
  };
  struct Channel {
    BoundProperty property;
    std::uint32_t layers = 0;  // bit i: layer i's mask lets it animate this
    int dims = 0;
    float rest[4] = {0, 0, 0, 1};
    float result[4] = {0, 0, 0, 1};
    bool touched = false;
  };
  // One clip's share of a layer this frame.
  struct Contribution {
    int clip = -1;
    double from = 0, to = 0;  // playing time in seconds, unwrapped
    float poseWeight = 0, rootWeight = 0;
    bool events = false, startInclusive = false;
  };
  // Logs `text` the first time `key` comes up on this animator.
  void reportOnce(const std::string& key, const std::string& text);
  int parameter(std::string_view name, ParameterType want, bool triggerToo = false);
  int findState(std::string_view name, int layer, int& layerOut);
  void bind();
  double stateLength(int layer, int state);
  StateInfo stateInfo(int layer, int state, double n) const;
  float stateSpeed(int layer, int state) const;
  void childWeights(int layer, int state, std::vector<float>& out);
  void addContributions(int layer, int state, double fromN, double toN, float poseWeight, float rootWeight,
                        bool startInclusive);
  const Transition* findTransition(int layer);
  bool conditionsHold(const Transition& t) const;
  void consumeTriggers(const Transition& t);
  void stepLayer(int layer, float dt);
  void sampleLayer(int layer);
  void applyRootMotionOf(const std::vector<Contribution>& base);
  void fireEvents();
  void runIK();
  Transform* bone(HumanBone b) const;

  ControllerHandle controller_;
  std::shared_ptr<const HumanAvatar> avatar_;
  std::vector<float> params_;
  std::vector<LayerRun> layers_;
  bool bound_ = false;
  std::vector<std::vector<int>> clipChannels_;  // per clip of the controller, per track: channel or -1
  std::vector<Channel> channels_;
  std::array<Ref<SceneObject>, kHumanBoneCount> bones_{};
  std::vector<Contribution> contributions_, baseContributions_;
  std::vector<Behaviour*> scratch_;
  std::vector<float> acc_, accWeight_, weightsScratch_;
  std::vector<std::pair<int, std::string>> pendingEvents_;  // clip, function
  Vec3 deltaPosition_;
  Quat deltaRotation_;
  std::array<LimbGoal, kIKGoalCount> goals_{};
  LookAtGoal lookAt_{};
  bool lookAtSet_ = false;
  std::unordered_set<std::string> reported_;
  AnimationSystem* system_ = nullptr;
};

}  // namespace eng
