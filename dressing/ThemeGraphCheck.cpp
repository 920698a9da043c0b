#include "dressing/ThemeGraphCheck.h"

#include <cstdint>
#include <set>
#include <utility>

namespace theme_graph {

namespace {

std::string nodePath(std::size_t i) { return theme_json::indexPath("nodes", i); }

// "30 -> 31 -> 30" for the cycle that runs along path from position first
// to its end and back to path[first]; long cycles are shortened in the
// middle, so the cost does not grow with the cycle's length.
std::string cycleText(const std::vector<std::size_t>& path, std::size_t first) {
  constexpr std::size_t kShown = 7;
  const std::size_t length = path.size() - first;
  std::string text;
  for (std::size_t k = 0; k < length && k < kShown; ++k) text += std::to_string(path[first + k]) + " -> ";
  if (length > kShown + 1) {
    text += "... (" + std::to_string(length - kShown - 1) + " more) -> " + std::to_string(path.back()) + " -> ";
  } else if (length == kShown + 1) {
    text += std::to_string(path.back()) + " -> ";
  }
  return text + std::to_string(path[first]);
}

}  // namespace

void checkThemeGraph(const LevelTheme& theme, const std::vector<bool>& readable, const std::string& file,
                     theme_json::FaultList& faults) {
  const std::size_t count = theme.nodes.size();
  auto usable = [&](std::size_t i) { return i < readable.size() && readable[i]; };

  // Edges that pass the range and type rules; only those are followed when
  // looking for cycles, so a bad child gives one fault.
  std::vector<std::vector<std::size_t>> edges(count);
  for (std::size_t i = 0; i < count; ++i) {
    if (!usable(i)) continue;
    const auto& children = asLTNode(theme.nodes[i]).children;
    if (!children) continue;
    for (std::int32_t c : *children) {
      if (c < 0 || static_cast<std::size_t>(c) >= count) {
        faults.add(file, nodePath(i),
                   "child " + std::to_string(c) + " is out of range (" + std::to_string(count) + " nodes)");
        continue;
      }
      const auto child = static_cast<std::size_t>(c);
      if (!usable(child)) continue;
      if (!std::holds_alternative<GONode>(theme.nodes[child])) {
        faults.add(file, nodePath(i),
                   "child " + std::to_string(c) + " is a " + themeNodeTypeName(theme.nodes[child]) +
                       ", not a GONode");
        continue;
      }
      edges[i].push_back(child);
    }
  }

  // Depth-first search without recursion (chains may be as long as the node
  // list). Every edge that leads back to a node on the current path closes a
  // cycle, reported once at the node where the cycle starts.
  enum class Mark : std::uint8_t { unseen, onPath, done };
  std::vector<Mark> mark(count, Mark::unseen);
  std::vector<std::size_t> pathPos(count, 0);
  std::set<std::pair<std::size_t, std::size_t>> reported;
  struct Step {
    std::size_t node;
    std::size_t next;
  };
  std::vector<Step> stack;
  std::vector<std::size_t> path;
  for (std::size_t start = 0; start < count; ++start) {
    if (mark[start] != Mark::unseen) continue;
    stack.push_back({start, 0});
    mark[start] = Mark::onPath;
    pathPos[start] = 0;
    path.assign(1, start);
    while (!stack.empty()) {
      Step& top = stack.back();
      if (top.next == edges[top.node].size()) {
        mark[top.node] = Mark::done;
        stack.pop_back();
        path.pop_back();
        continue;
      }
      const std::size_t from = top.node;
      const std::size_t to = edges[from][top.next++];
      if (mark[to] == Mark::onPath) {
        if (reported.insert({from, to}).second) {
          faults.add(file, nodePath(to), "its children lead back to it: " + cycleText(path, pathPos[to]));
        }
      } else if (mark[to] == Mark::unseen) {
        mark[to] = Mark::onPath;
        pathPos[to] = path.size();
        path.push_back(to);
        stack.push_back({to, 0});
      }
    }
  }
}

}  // namespace theme_graph
