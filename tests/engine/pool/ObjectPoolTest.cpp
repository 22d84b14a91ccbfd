// The object pool: instances are reused per template, recycled ones wait inactive, and nodes
// the pool did not make are refused.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/frame/Engine.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/pool/ObjectPool.h"
#include "engine/ui/Canvas.h"

namespace engine::pool {
namespace {

// Global because the templates' build functions capture nothing and so cannot reach the fixture;
// SetUp sets both counts back to zero for each test.
int g_awakes = 0;
class Counted : public Component {
 public:
  void Awake() override { ++g_awakes; }
};

int g_built = 0;
const NodeTemplate kPopup{"Popup", [] {
                            ++g_built;
                            auto n = std::make_unique<Node>("Popup");
                            n->AddComponent<Counted>();
                            return n;
                          }};
const NodeTemplate kRow{"Row", [] { return std::make_unique<Node>("Row"); }};

// The members are built in the order they are declared, and each needs the ones before it: the
// canvas needs the engine, and the nodes need the canvas. The pool's node and parent_ are
// separate, so a node's parent tells whether it is waiting or in use.
class ObjectPoolTest : public ::testing::Test {
 protected:
  void SetUp() override { g_built = g_awakes = 0; }
  Engine engine_{std::make_unique<NullPlatform>(), std::make_unique<ManualClock>()};
  ui::Canvas canvas_{engine_};
  Node& poolNode_ = canvas_.Root().CreateChild("ObjectPool");
  ObjectPool& pool_ = poolNode_.AddComponent<ObjectPool>();
  Node& parent_ = canvas_.Root().CreateChild("PopUpRoot");
};

TEST_F(ObjectPoolTest, SpawnReusesRecycledInstancesOfTheSameTemplate) {
  pool_.CreatePool(kPopup, 2);
  EXPECT_EQ(g_built, 2);
  EXPECT_EQ(g_awakes, 2) << "a template's tree wakes when it is built";
  EXPECT_EQ(pool_.WaitingCount(kPopup), 2u);

  Node* a = pool_.Spawn(kPopup, parent_);
  Node* b = pool_.Spawn(kPopup, parent_);
  Node* c = pool_.Spawn(kPopup, parent_);  // the pool is empty: a new one
  EXPECT_EQ(g_built, 3);
  EXPECT_EQ(a->Parent(), &parent_);
  EXPECT_TRUE(a->ActiveInHierarchy());
  EXPECT_NE(a, b);
  EXPECT_EQ(pool_.SpawnedCount(kPopup), 3u);

  EXPECT_TRUE(pool_.Recycle(*b));
  EXPECT_FALSE(b->ActiveSelf());
  EXPECT_EQ(b->Parent(), &poolNode_);
  // b is the only instance waiting, as a and c are still out, so the pool has to return this very
  // pointer.
  EXPECT_EQ(pool_.Spawn(kPopup, parent_), b) << "the recycled instance comes back";
  EXPECT_EQ(pool_.Spawn(kRow, parent_)->Name(), "Row") << "templates are kept apart";

  // Takes back a, b and c, which makes 3 waiting, and leaves the spawned Row alone.
  pool_.RecycleAll(kPopup);
  EXPECT_EQ(pool_.SpawnedCount(kPopup), 0u);
  EXPECT_EQ(pool_.WaitingCount(kPopup), 3u);
  EXPECT_EQ(pool_.SpawnedCount(kRow), 1u);
  EXPECT_EQ(g_built, 3);
  EXPECT_EQ(g_awakes, 3) << "reuse does not wake an instance again";
  (void)c;
}

TEST_F(ObjectPoolTest, DestroyedInstancesDropOutAndStrangersAreRefused) {
  Node* a = pool_.Spawn(kPopup, parent_);
  a->Destroy();
  // The count is read only after a full frame, so the test does not demand that the node drops out
  // inside Destroy itself. The pointer a is not used again.
  engine_.RunFrame();
  EXPECT_EQ(pool_.SpawnedCount(kPopup), 0u);
  Node* b = pool_.Spawn(kPopup, parent_);
  EXPECT_NE(b, nullptr);

  Node& stranger = parent_.CreateChild("stranger");
  // Must exist before the refused call to catch its message.
  LogCapture log;
  EXPECT_FALSE(pool_.Recycle(stranger));
  EXPECT_TRUE(log.Contains("was not made by this pool"));
  EXPECT_TRUE(stranger.ActiveSelf()) << "a refused node is left as it was";
}

}  // namespace
}  // namespace engine::pool
