#pragma once
// An undirected edge of the room graph between two rooms of the builder's list.
#include <cstdint>

struct EdgeNode {
  int vertexA = 0;
  int vertexB = 0;
  float length = 0;  // squared distance between the two room midpoints

  EdgeNode() = default;
  EdgeNode(int a, int b, float len) : vertexA(a), vertexB(b), length(len) {}

  // Undirected: (a, b) equals (b, a); the length is not compared.
  bool operator==(const EdgeNode& o) const {
    return (vertexA == o.vertexA && vertexB == o.vertexB) || (vertexA == o.vertexB && vertexB == o.vertexA);
  }
  std::int32_t hash() const {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(vertexA) + static_cast<std::uint32_t>(vertexB));
  }
};
