#pragma once
// The explored state graph the prover hands to the economy: one node per distinct state (a chat
// position and what the conditions can still read), one edge per step between them.
#include <cstdint>
#include <string>
#include <vector>

namespace tables_tool {

inline constexpr uint32_t kNoNode = UINT32_MAX;

enum class EdgeKind : uint8_t {
  Step,       // the next record (in the same chapter or through a chapter change)
  Choice,     // a button of a choice
  Random,     // one side of a random branch
  Restart,    // a dream's next chapter or a death's restart (autoplay plays on through them)
  RouteRestart,  // the restart after a route ending's credits (a new play-through)
};

struct ProofNode {
  uint32_t parent = kNoNode;   // the node it was first reached from (kNoNode: a start)
  int32_t id = 0;              // the chat id about to be shown
  int32_t label = 0;           // the button (Choice), the next id (Random) or the ending (Restart)
  uint16_t start = 0;          // which start it was first reached from
  EdgeKind via = EdgeKind::Step;
  bool cleared = false;        // a route ending has been seen (chapter 1 is no longer free)
};

enum class NodeEnd : uint8_t { None, RouteEnding, StoryEnd, Stall };

struct ProofEdge {
  uint32_t from = 0;
  uint32_t to = 0;
  int32_t cost = 0;            // tickets the step costs (a paid button)
  int32_t label = 0;           // as ProofNode::label
  EdgeKind kind = EdgeKind::Step;
};

struct ProofStart {
  std::string name;            // "new game", "chapter 2 start", "checkpoint 31", ...
  int id = 0;
};

struct ProofGraph {
  std::vector<ProofNode> nodes;
  std::vector<NodeEnd> ends;   // by node
  std::vector<ProofEdge> edges;
  std::vector<ProofStart> starts;
};

}  // namespace tables_tool
