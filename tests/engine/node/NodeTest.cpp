// The node tree: life cycle order, active state, finding, sibling order, deferred destroy and
// handles.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/frame/Engine.h"
#include "engine/node/Node.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// Shared by the recorders of a test, so one list shows the order of calls across components. SetUp
// empties it, and tests clear it between steps to compare just the latest calls.
std::vector<std::string> g_log;

// Logs each life cycle call as "name:Call". Update and LateUpdate are logged the first time only,
// so further frames leave the log unchanged.
class Recorder : public Component {
 public:
  explicit Recorder(std::string name) : name_(std::move(name)) {}
  void Awake() override { g_log.push_back(name_ + ":Awake"); }
  void OnEnable() override { g_log.push_back(name_ + ":OnEnable"); }
  void Start() override { g_log.push_back(name_ + ":Start"); }
  void Update() override {
    if (updates_++ == 0) g_log.push_back(name_ + ":Update");
  }
  void LateUpdate() override {
    if (lateUpdates_++ == 0) g_log.push_back(name_ + ":LateUpdate");
  }
  void OnDisable() override { g_log.push_back(name_ + ":OnDisable"); }
  void OnDestroy() override { g_log.push_back(name_ + ":OnDestroy"); }

 private:
  std::string name_;
  int updates_ = 0;
  int lateUpdates_ = 0;
};

// Has no behaviour; it gives the searches and handles a component type to look for.
class Marker : public Component {};

using Log = std::vector<std::string>;

class NodeTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log.clear(); }
  Engine engine_{std::make_unique<NullPlatform>(), std::make_unique<ManualClock>()};
  ui::Canvas canvas_{engine_};
};

TEST_F(NodeTest, LifeCycleRunsInOrderThroughTheFrame) {
  Node& a = canvas_.Root().CreateChild("a");
  a.AddComponent<Recorder>("a");
  Node& b = a.CreateChild("b");
  b.AddComponent<Recorder>("b");
  // Under an active parent, Awake and OnEnable run inside AddComponent; Start waits for the frame.
  EXPECT_EQ(g_log, (Log{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));
  g_log.clear();
  engine_.RunFrame();
  // Each step covers the whole tree before the next one begins, so b starts before a updates.
  EXPECT_EQ(g_log, (Log{"a:Start", "b:Start", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"}));
  g_log.clear();
  a.SetActive(false);
  a.SetActive(true);
  // Toggling the parent reaches the child too, parent first, and repeats neither Awake nor Start.
  EXPECT_EQ(g_log, (Log{"a:OnDisable", "b:OnDisable", "a:OnEnable", "b:OnEnable"}));
  g_log.clear();
  a.Destroy();
  EXPECT_TRUE(g_log.empty()) << "destroy waits for the safe point";
  engine_.RunFrame();
  // Disabling goes from parent to child, destroying from child to parent, so b's OnDestroy runs
  // while a's is still to come.
  EXPECT_EQ(g_log, (Log{"a:OnDisable", "b:OnDisable", "b:OnDestroy", "a:OnDestroy"}));
  EXPECT_EQ(canvas_.Root().ChildCount(), 0u);
}

TEST_F(NodeTest, InactiveNodesWaitForAwakeAndOnlyEnabledComponentsRun) {
  Node& off = canvas_.Root().CreateChild("off");
  // Switched off before the child exists, so the component added below it is not awoken.
  off.SetActive(false);
  Node& child = off.CreateChild("child");
  auto& r = child.AddComponent<Recorder>("c");
  EXPECT_TRUE(g_log.empty());
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_FALSE(child.ActiveInHierarchy());
  engine_.RunFrame();
  EXPECT_TRUE(g_log.empty()) << "no Start or Update under an inactive parent";
  off.SetActive(true);
  EXPECT_EQ(g_log, (Log{"c:Awake", "c:OnEnable"}));
  g_log.clear();
  // Start has not run yet, as no frame has passed since the activation; disabling now must hold it
  // back.
  r.SetEnabled(false);
  EXPECT_EQ(g_log, (Log{"c:OnDisable"}));
  g_log.clear();
  engine_.RunFrame();
  EXPECT_TRUE(g_log.empty()) << "a disabled component is not started";
  // Never-awoken components get no OnDestroy.
  Node& sleeper = canvas_.Root().CreateChild("sleeper");
  sleeper.SetActive(false);
  sleeper.AddComponent<Recorder>("s");
  sleeper.Destroy();
  // Carries out the pending destroy at once, without running a frame.
  Node::FlushDestroyed();
  EXPECT_TRUE(g_log.empty()) << "a never-awoken component gets no OnDestroy";
}

TEST_F(NodeTest, FindsByTagAndComponentIncludingInactiveNodes) {
  Node& root = canvas_.Root();
  Node& a = root.CreateChild("a");
  Node& hidden = a.CreateChild("hidden");
  hidden.SetTag("PopUpRoot");
  hidden.SetActive(false);
  Node& deep = hidden.CreateChild("deep");
  deep.AddComponent<Marker>();
  root.CreateChild("b").SetTag("PopUpRoot");

  // The search goes down into a's subtree before it reaches b, so the deeper hidden node is found
  // first.
  EXPECT_EQ(root.FindWithTag("PopUpRoot"), &hidden);
  EXPECT_EQ(root.FindAllWithTag("PopUpRoot").size(), 2u);
  EXPECT_EQ(root.FindWithTag("Nothing"), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Marker>(true), deep.GetComponent<Marker>());
  // deep is active itself, but its parent is not, and with false that is enough to leave it out.
  EXPECT_EQ(root.GetComponentInChildren<Marker>(false), nullptr);
  EXPECT_EQ(root.GetComponentsInChildren<Marker>(true).size(), 1u);
  EXPECT_EQ(root.Find("a/hidden/deep"), &deep);
  EXPECT_EQ(root.Find("a/missing"), nullptr);
  // The upward search begins at the node itself.
  EXPECT_EQ(deep.GetComponentInParent<Marker>(), deep.GetComponent<Marker>());
}

TEST_F(NodeTest, SiblingOrderAndReparenting) {
  Node& root = canvas_.Root();
  Node& a = root.CreateChild("a");
  Node& b = root.CreateChild("b");
  Node& c = root.CreateChild("c");
  // The order goes from a, b, c to b, c, a, and moving c to index 0 then gives c, b, a.
  a.SetAsLastSibling();
  EXPECT_EQ(root.Child(0), &b);
  EXPECT_EQ(root.Child(2), &a);
  c.SetSiblingIndex(0);
  EXPECT_EQ(c.SiblingIndex(), 0);
  // Moving an active node under another active one does not disable it on the way.
  b.AddComponent<Recorder>("b");
  // Drops the Awake and OnEnable of the new recorder, so what follows comes from the moves alone.
  g_log.clear();
  b.SetParent(a);
  EXPECT_EQ(b.Parent(), &a);
  EXPECT_TRUE(g_log.empty());
  // Moving it under an inactive parent does.
  c.SetActive(false);
  b.SetParent(c);
  EXPECT_EQ(g_log, (Log{"b:OnDisable"}));
}

TEST_F(NodeTest, HandlesAnswerNullOnceTheTargetIsGone) {
  Node& n = canvas_.Root().CreateChild("n");
  auto& m = n.AddComponent<Marker>();
  NodeHandle nh = n.GetHandle();
  ComponentHandle<Marker> mh(&m);
  EXPECT_EQ(nh.Get(), &n);
  EXPECT_EQ(mh.Get(), &m);
  n.Destroy();
  // Destroy only marks the node; the frame removes it, and from then on n and m refer to objects
  // that are gone, so just the handles may be asked.
  EXPECT_TRUE(nh) << "still there until the safe point";
  engine_.RunFrame();
  EXPECT_FALSE(nh);
  EXPECT_FALSE(mh);
}

TEST_F(NodeTest, ChangesAskForARedrawAndQuietFramesDrawNothing) {
  engine_.RunFrame();
  // Counted after the first frame, which may draw because of the setup.
  const uint64_t draws = engine_.Stats().draws;
  engine_.RunFrames(3);
  EXPECT_EQ(engine_.Stats().draws, draws);
  // Creating the node and moving it are separate changes, yet they lead to one draw in the next
  // frame.
  canvas_.Root().CreateChild("x").Transform().SetAnchoredPosition({5, 5});
  engine_.RunFrame();
  EXPECT_EQ(engine_.Stats().draws, draws + 1);
  engine_.RunFrame();
  EXPECT_EQ(engine_.Stats().draws, draws + 1);
}

}  // namespace
}  // namespace engine
