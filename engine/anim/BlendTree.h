#pragma once
// A blend tree mixes several clips by one or two float parameters.
//
//   Simple1D     children at thresholds along one parameter: a value between
//                two neighbouring thresholds blends those two linearly; below
//                the lowest or above the highest, that child alone plays.
//   Cartesian2D  children at points of a plane over two parameters, weighted
//                by gradient bands: each child's influence falls from 1 at
//                its own point to 0 at every other child's point, and the
//                weights are normalised. At a child's point that child plays
//                alone; halfway between two children, both play half.
//
// The children share the state's normalised time, so a walk and a run of
// different lengths keep their steps in step while they blend.
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/math/Vec.h"

namespace eng {

class BlendTree {
 public:
  enum class Type { Simple1D, Cartesian2D };
  struct Child {
    ClipHandle clip;
    float threshold = 0;  // Simple1D
    Vec2 position;        // Cartesian2D
  };

  BlendTree() = default;
  BlendTree(Type type, std::string parameterX, std::string parameterY = {})
      : type_(type), parameterX_(std::move(parameterX)), parameterY_(std::move(parameterY)) {}

  static BlendTree simple1D(std::string parameter) { return BlendTree(Type::Simple1D, std::move(parameter)); }
  static BlendTree cartesian2D(std::string x, std::string y) { return BlendTree(Type::Cartesian2D, std::move(x), std::move(y)); }

  BlendTree& add(ClipHandle clip, float threshold);
  BlendTree& add(ClipHandle clip, Vec2 position);

  Type type() const { return type_; }
  const std::string& parameterX() const { return parameterX_; }
  const std::string& parameterY() const { return parameterY_; }
  const std::vector<Child>& children() const { return children_; }

  // One weight per child (in order), summing to 1 when there are children.
  void weights(float x, float y, std::vector<float>& out) const;

 private:
  Type type_ = Type::Simple1D;
  std::string parameterX_, parameterY_;
  std::vector<Child> children_;
};

}  // namespace eng
