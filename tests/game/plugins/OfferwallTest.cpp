// The offerwall adapter over the stand-in wall: connecting, the request's outcomes, the cancel,
// the placement filter and earned currency.
#include <memory>

#include "game/plugins/LocalOfferwall.h"
#include "game/plugins/OfferwallAdapter.h"
#include "game/plugins/PluginTestSupport.h"

namespace plugintest {
namespace {

using vantor::plugin::LocalOfferwall;
using vantor::plugin::LocalOfferwallSettings;
using vantor::plugin::OfferwallAdapter;

class OfferwallTest : public PluginTest {
 public:
  void Make(LocalOfferwallSettings s, bool headless = false) {
    // The adapter refers to the old wall, so it is destroyed before the wall is replaced.
    adapter.reset();
    wall = std::make_unique<LocalOfferwall>(std::move(s), headless);
    adapter = std::make_unique<OfferwallAdapter>(*wall, "key");
    adapter->SetOnTicketsEarned([this](int amount) { earned.push_back(amount); });
    // No frame runs here, unlike in the advertising fixture, so a test can ask for the wall before
    // the connection is done.
    adapter->Initialize();
  }
  static LocalOfferwallSettings Quick() {
    LocalOfferwallSettings s;
    s.connectDelay = 0.1;
    s.requestDelay = 0.1;
    s.readyDelay = 0.1;
    // Offers are addressed by position: 0 pays 15 and 1 pays 30, the amounts the currency tests
    // expect.
    s.offers = {{"First offer", 15}, {"Second offer", 30}};
    return s;
  }

  std::unique_ptr<LocalOfferwall> wall;
  std::unique_ptr<OfferwallAdapter> adapter;
  std::vector<int> earned;
  Requester store;
};

TEST_F(OfferwallTest, RequestOutcomes) {
  struct Case {
    const char* name;
    std::string connect;
    std::vector<std::string> content;
    bool shows;
    std::vector<std::string> heard;  // after the wall (if any) was closed
  };
  const Case cases[] = {
      {"shown and dismissed", "ok", {}, true, {"dismissed"}},
      {"connected with a warning", "warning", {}, true, {"dismissed"}},
      {"not connected", "fail", {}, false, {"connect failed"}},
      {"no content", "ok", {"none"}, false, {"request failed: Offerwall_Velm Chronicle_Free_AOS has no available content."}},
      {"a request error", "ok", {"error:server busy"}, false, {"request failed: server busy"}},
  };
  for (const Case& c : cases) {
    LocalOfferwallSettings s = Quick();
    s.connect = c.connect;
    s.content = c.content;
    Make(s);
    // One requester serves all the cases, so what it heard in the previous one has to go.
    store.heard.clear();
    adapter->ShowOfferwall(&store);  // before the connect is done: it opens once connected
    // Connecting, requesting and getting ready take 0.1 s each, about 0.3 s in all, so one second
    // settles every outcome.
    Run(1);
    EXPECT_EQ(wall->Showing(), c.shows) << c.name;
    if (wall->Showing()) wall->Dismiss();
    // Gives the dismissal time to reach the requester; for the failed cases it also shows that
    // nothing further is heard.
    Run(1);
    EXPECT_EQ(store.heard, c.heard) << c.name;
  }
}

TEST_F(OfferwallTest, ACancelledRequestIsNeverShownAndHearsNothing) {
  Make(Quick());
  // Connects first, so what is cancelled below is a request on a live connection and not one still
  // waiting for it.
  Run(1);
  adapter->ShowOfferwall(&store);
  adapter->CancelShowOfferwall();
  // Far longer than the 0.2 s in which the wall would have opened. The cancel is silent: not even
  // "dismissed" is heard.
  Run(2);
  EXPECT_FALSE(wall->Showing());
  EXPECT_TRUE(store.heard.empty());
}

TEST_F(OfferwallTest, CurrencyEarnedInTheWallArrivesAfterItIsDismissed) {
  Make(Quick());
  Run(1);
  const int before = vantor::util::DataManager::GetTicketAmount();
  adapter->ShowOfferwall(&store);
  Run(1);
  ASSERT_TRUE(wall->Showing());
  EXPECT_TRUE(wall->Complete(1));
  EXPECT_FALSE(wall->Complete(1));  // once per offer
  // Completing an offer does not touch the balance; the 30 tickets arrive only after the wall has
  // closed and frames have run.
  EXPECT_EQ(vantor::util::DataManager::GetTicketAmount(), before);
  EXPECT_TRUE(wall->OnEscClick());  // the back key closes the wall
  Run(1);
  EXPECT_EQ(store.heard, std::vector<std::string>{"dismissed"});
  EXPECT_EQ(vantor::util::DataManager::GetTicketAmount(), before + 30);
  EXPECT_EQ(earned, std::vector<int>{30});
  EXPECT_EQ(wall->Alert(), "You earned 30 Tickets");
  // Currency that is not positive takes nothing away.
  adapter->OnCurrencyEarned("Tickets", -10);
  // Neither call changes the balance or reaches the earned callback, whose list still holds the
  // single 30.
  adapter->OnCurrencyEarned("Tickets", 0);
  EXPECT_EQ(vantor::util::DataManager::GetTicketAmount(), before + 30);
  EXPECT_EQ(earned, std::vector<int>{30});
}

TEST_F(OfferwallTest, EventsOfAnotherPlacementChangeNothing) {
  Make(Quick());
  Run(1);
  adapter->ShowOfferwall(&store);
  // A different placement name, reporting while our own request is still on its way; both events
  // must be ignored.
  auto other = wall->CreatePlacement("Announcement");
  adapter->OnRequestFailure(other, "not ours");
  adapter->OnContentDismissed(other);
  // The same name but a separate request, so comparing names alone would wrongly accept its
  // failure.
  auto sameNameOtherRequest = wall->CreatePlacement(OfferwallAdapter::OfferwallPlacementId);
  // Nine frames, or 0.15 s: past the 0.1 s request delay but before the content is ready at about
  // 0.2 s, so the request is still open when the stale failure comes.
  Run(0.15);  // our request is now tracked
  adapter->OnRequestFailure(sameNameOtherRequest, "an old request");
  EXPECT_TRUE(store.heard.empty());
  EXPECT_TRUE(adapter->Requested());
  Run(1);
  // The ignored events did not end our request, which goes on to open the wall.
  EXPECT_TRUE(wall->Showing());
}

TEST_F(OfferwallTest, TheHeadlessPolicyCompletesAnOfferAndCloses) {
  LocalOfferwallSettings s = Quick();
  s.headless = "complete:0";
  // Counted with the connect, request and ready delays this makes about 0.8 s, so the 2 s run sees
  // the wall open, offer 0 pay its 15 tickets and the wall close without input.
  s.headlessDelay = 0.5;
  Make(s, /*headless=*/true);
  const int before = vantor::util::DataManager::GetTicketAmount();
  adapter->ShowOfferwall(&store);
  Run(2);
  EXPECT_FALSE(wall->Showing());
  EXPECT_EQ(store.heard, std::vector<std::string>{"dismissed"});
  EXPECT_EQ(vantor::util::DataManager::GetTicketAmount(), before + 15);
}

}  // namespace
}  // namespace plugintest
