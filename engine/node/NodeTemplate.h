#pragma once
// A template: a C++ function that builds a node tree and returns its root, with a name to find
// it by. Pools and list views key their recycled instances by the template's address, so a
// template is a long-lived object (usually a static or a registry entry).
#include <functional>
#include <memory>
#include <string>

#include "engine/node/Node.h"

namespace engine {

struct NodeTemplate {
  std::string name;
  std::function<std::unique_ptr<Node>()> build;

  std::unique_ptr<Node> Instantiate() const {
    auto root = build ? build() : nullptr;
    if (root && root->Name().empty()) root->SetName(name);
    return root;
  }
};

}  // namespace engine
