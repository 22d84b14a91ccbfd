// The cross-promotion window and button row against a local content server that serves the
// repository's own content folder (what the save server's /content route serves) and a few
// broken lists.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "engine/net/HttpClient.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/platform/sdl/SdlRenderDevice.h"
#include "engine/resource/ImageFile.h"
#include <cstdlib>
#include <filesystem>
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "game/ui/gamelink/GameLinkItem.h"
#include "game/ui/gamelink/GameLinkWindow.h"
#include "game/ui/gamelink/RecommendationGamesLinkGroup.h"
#include "support/LoopbackPort.h"
#include "support/TestEngine.h"

namespace {

using Harnwick::RecommendationGamesLink::Core::Controller;
using Harnwick::RecommendationGamesLink::View::RecommendationGamesLinkGroup;

// The path below each base address. A test picks a list by its prefix: "/mixed" plus this path is
// the mixed list, "/content" plus it the shipped one.
constexpr const char* kList = "/RecommendationGamesLink/Velm/GameLink.json";

// A real HTTP server on a free loopback port. The constructor binds, registers the routes, then
// starts the listening thread; the destructor stops and joins it, so a server never outlives its
// test.
class ContentServer {
 public:
  ContentServer() {
    port_ = server_.bind_to_any_port("127.0.0.1");  // first: the lists below name the port
    server_.set_mount_point("/content", std::string(VELM_SOURCE_DIR) + "/server/static");
    // The handler keeps its own copy of the body, because it answers long after this constructor's
    // strings are gone.
    auto serve = [this](const char* prefix, std::string body) {
      server_.Get(std::string(prefix) + kList, [body](const httplib::Request&, httplib::Response& res) {
        res.set_content(body, "application/json");
      });
    };
    const std::string picture = Url("/content/RecommendationGamesLink/Velm/Atlas/Banner/promo_paper_kites.png");
    // The entry is there on purpose: with enable false it must not be shown, even though the list
    // parses and is not empty.
    serve("/disabled", R"({"enable": false, "datas": [{"Size": 0}]})");
    // Cut off in the middle of a word, so the download succeeds and the parsing fails.
    serve("/bad", "{\"enable\": tru");
    // One entry for each way through: a good one, one with a size the window skips and a link that
    // is not a web address, and one whose relative picture name resolves next to the list, where
    // no route answers.
    serve("/mixed", R"J({"enable": true, "datas": [
        {"Size": 0, "GooglePlay": {"imageURL": ")J" + picture + R"J(", "linkAddress": "https://store.example.com/a"}},
        {"Size": 2, "GooglePlay": {"imageURL": ")J" + picture + R"J(", "linkAddress": "javascript:alert(1)"}},
        {"Size": 1, "GooglePlay": {"imageURL": "missing.png", "linkAddress": "https://store.example.com/c"}}]})J");
    // listen_after_bind blocks until stop, hence the thread. The constructor then waits for
    // is_running, so the first request of a test finds a listening server.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~ContentServer() {
    // The stop must come before the join: it is what makes the listening call return. Destroying a
    // thread that was not joined would end the program.
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

// Members are destroyed from the last to the first, so the canvas, the tweens and the client go
// while the engine they were built on still exists.
class GameLinkTest : public ::testing::Test {
 public:
  // The answers come over a real socket, so each check first gives the client a chance to wait for
  // activity. The result is false when the limit runs out before done is true, which the tests
  // assert on.
  bool RunUntil(const std::function<bool()>& done) {
    return te.engine.RunUntil(
        [&] {
          http.WaitForActivity(5);
          return done();
        },
        3000);
  }
  // Waits until every open request has answered.
  void Settle() { RunUntil([this] { return http.OpenRequests() == 0; }); }
  // Builds a new window on every call. The context has an empty sprite source, so pictures can
  // only come from the server.
  GameLinkWindow& Window(const std::string& listUrl) {
    return GameLinkWindow::Build(canvas.Root(), vantor::ui::ScreenContext{te.engine, {}}, listUrl);
  }

  ContentServer server;  // first made, last gone: the client closes its connections before it stops
  testing_support::TestEngine te;
  engine::HttpClient http{te.engine};
  engine::tween::TweenManager tweens{te.engine};
  engine::ui::Canvas canvas{te.engine};
};

// Reduces entries to their node names, so one comparison checks their number, kind and order.
std::vector<std::string> Names(const std::vector<engine::Node*>& entries) {
  std::vector<std::string> names;
  for (engine::Node* n : entries) names.push_back(n->Name());
  return names;
}

TEST_F(GameLinkTest, TheShippedListShowsItsEntriesInOrderWithTheirPictures) {
  GameLinkWindow& window = Window(server.Url("/content") + kList);
  window.Show();
  ASSERT_TRUE(RunUntil([&] { return window.Loaded(); }));
  // These names follow the shipped GameLink.json: adding, removing or resizing an entry there
  // means changing this list too.
  EXPECT_EQ(Names(window.Entries()),
            (std::vector<std::string>{"GameLinkItemBig", "GameLinkItemNormal", "GameLinkItemNormal", "GameLinkItemNormal"}));
  // Loaded speaks for the list alone; the pictures are separate requests that may still be open at
  // this point.
  Settle();
  for (engine::Node* entry : window.Entries()) {
    auto* item = entry->GetComponent<GameLinkItem>();
    EXPECT_TRUE(item->HasPicture());
    EXPECT_GT(entry->Transform().SizeDelta().x, 0);  // the template's negative width made positive
  }
  window.Entries()[0]->GetComponent<GameLinkItem>()->OnClick();
  // Compares everything opened so far, so a click that opened its link twice would fail as well.
  EXPECT_EQ(te.platform->OpenedURLs(), std::vector<std::string>{"https://store.example.com/apps/tide-lantern"});
  // Hidden: the entries go back to their pools; shown again: loaded again.
  window.Close();
  // Checked without running a frame: Close itself must empty the list.
  EXPECT_TRUE(window.Entries().empty());
  window.Show();
  ASSERT_TRUE(RunUntil([&] { return window.Loaded(); }));
  EXPECT_EQ(window.Entries().size(), 4u);
}

TEST_F(GameLinkTest, ListsThatAreDisabledBrokenOrMissing) {
  struct Case {
    std::string url;
    std::vector<std::string> entries;
  };
  // A disabled list gets one placeholder entry, while one that cannot be read or fetched gets
  // none. All of them must still reach Loaded, or the window would wait for ever. In the mixed
  // list Size 0 gives the normal entry and Size 1 the big one.
  const Case cases[] = {
      {server.Url("/disabled") + kList, {"GameLinkItemEmpty"}},
      {server.Url("/bad") + kList, {}},
      {server.Url("/nothing-here") + kList, {}},
      {"http://127.0.0.1:" + std::to_string(testing_support::UnusedLoopbackPort()) + kList, {}},
      {server.Url("/mixed") + kList, {"GameLinkItemNormal", "GameLinkItemBig"}},  // Size 2 is skipped
  };
  for (const Case& c : cases) {
    GameLinkWindow& window = Window(c.url);
    window.Show();
    ASSERT_TRUE(RunUntil([&] { return window.Loaded(); })) << c.url;
    EXPECT_EQ(Names(window.Entries()), c.entries) << c.url;
    if (c.entries == std::vector<std::string>{"GameLinkItemEmpty"}) {
      EXPECT_EQ(window.Entries()[0]->GetComponent<GameLinkItem>()->m_text->GetText(), "내용이 없습니다.");
    }
    // Lets the picture requests of this case finish before its window is destroyed, so the next
    // case starts with none open.
    Settle();
    window.GetNode().Destroy();
  }
}

TEST_F(GameLinkTest, TheButtonRowTakesEntriesInOrderAndShowsAButtonOnceItsPictureArrived) {
  // The 3 asks for as many buttons as the mixed list has entries, so each entry has a button and
  // the checks below can go by index.
  auto& group = RecommendationGamesLinkGroup::Build(canvas.Root(), vantor::ui::ScreenContext{te.engine, {}}, 3,
                                                    server.Url("/mixed") + kList);
  te.engine.RunFrame();  // Start loads
  ASSERT_TRUE(RunUntil([&] { return group.Loaded(); }));
  Settle();
  // Entry 2 has Size 2 (skipped by the window) but takes a button; entry 3's picture is missing.
  EXPECT_TRUE(group.linkButtons[0]->GetNode().ActiveSelf());
  // The picture decides whether a button shows, not the link: this entry's picture is served, so
  // its button appears although its link will not open.
  EXPECT_TRUE(group.linkButtons[1]->GetNode().ActiveSelf());
  EXPECT_FALSE(group.linkButtons[2]->GetNode().ActiveSelf());
  // The bad link is clicked first, so the single address expected below shows both that it opened
  // nothing and that it did not block the next click.
  group.linkButtons[1]->OnClick();  // not an http or https link: nothing opens
  group.linkButtons[0]->OnClick();
  EXPECT_EQ(te.platform->OpenedURLs(), std::vector<std::string>{"https://store.example.com/a"});
  // Disabled: the row stays hidden.
  auto& hidden = RecommendationGamesLinkGroup::Build(canvas.Root(), vantor::ui::ScreenContext{te.engine, {}}, 3,
                                                     server.Url("/disabled") + kList);
  te.engine.RunFrame();
  ASSERT_TRUE(RunUntil([&] { return hidden.Loaded(); }));
  // Loaded is already true here, so the buttons are hidden because the list is disabled and not
  // because it is still on its way.
  for (auto* b : hidden.linkButtons) EXPECT_FALSE(b->GetNode().ActiveSelf());
}

TEST_F(GameLinkTest, APictureThatArrivesAfterItsEntryWasReusedGoesNowhere) {
  GameLinkWindow& window = Window(server.Url("/content") + kList);
  window.Show();
  ASSERT_TRUE(RunUntil([&] { return window.Loaded(); }));
  // The pointer stays usable after Close because the entry goes back to its pool and is not
  // destroyed.
  auto* first = window.Entries()[0]->GetComponent<GameLinkItem>();
  window.Close();  // the pictures are on their way
  Settle();
  // By now the answers are in. A picture set here would turn up on whatever entry uses this pooled
  // item next.
  EXPECT_FALSE(first->HasPicture());
  // The scheme is compared without regard to case, and only web schemes pass: a file link is
  // refused.
  EXPECT_EQ(Controller::IsWebLink("HTTPS://x.example"), true);
  EXPECT_EQ(Controller::IsWebLink("file:///etc/passwd"), false);
  // A relative name takes the place of the last part of the list's address: GameLink.json becomes
  // p.png in the same folder.
  EXPECT_EQ(Controller("http://h/a/b/GameLink.json").Resolve("p.png"), "http://h/a/b/p.png");
}

// A picture of the window with the shipped list, written to VELM_LOOK_DIR when it is set.
TEST(GameLinkLookTest, TheWindowWithTheShippedList) {
  ContentServer server;
  auto device = engine::sdl::SdlRenderDevice::Offscreen(540, 960);
  ASSERT_NE(device, nullptr);
  // Taken before the device moves into the platform. The move passes on ownership but not the
  // object, so the reference holds as long as the engine lives.
  engine::RenderDevice& renderer = *device;
  engine::DeviceFacts facts;
  facts.screenWidth = 540;
  facts.screenHeight = 960;
  facts.safeArea = {0, 0, 540, 960};
  engine::Engine e(std::make_unique<engine::NullPlatform>(facts, std::move(device)), std::make_unique<engine::ManualClock>());
  engine::HttpClient http(e);
  engine::tween::TweenManager tweens(e);
  {
    engine::ui::Canvas canvas(e);
    GameLinkWindow& window = GameLinkWindow::Build(canvas.Root(), vantor::ui::ScreenContext{e, {}}, server.Url("/content") + kList);
    window.Show();
    // Waits for the pictures as well as the list, or the saved image would show entries without
    // their banners.
    ASSERT_TRUE(e.RunUntil(
        [&] {
          http.WaitForActivity(5);
          return window.Loaded() && http.OpenRequests() == 0;
        },
        3000));
    e.RunFrames(2);
    canvas.DrawTree();
    renderer.Present();
    const char* dir = std::getenv("VELM_LOOK_DIR");
    // An empty VELM_LOOK_DIR counts as not set here, and the picture goes to the temporary folder.
    const std::string path = (dir && *dir ? std::string(dir) : std::filesystem::temp_directory_path().string()) +
                             "/gamelink-window.png";
    ASSERT_TRUE(renderer.SavePNG(path).Ok());
    // Reading the file back shows that a decodable picture of the right width was written, not
    // just that saving reported success.
    auto pixels = engine::ImageFile::Load(path);
    ASSERT_TRUE(pixels.Ok());
    EXPECT_EQ(pixels.Value().width, 540);
    if (!dir) std::filesystem::remove(path);
  }
}

}  // namespace
