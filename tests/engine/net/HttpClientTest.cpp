// The HTTP client against a small server on 127.0.0.1: outcomes, completions on the main
// thread exactly once, cancellation, activity while requests are open.
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/frame/Engine.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/null/NullPlatform.h"
#include "support/LoopbackPort.h"

namespace {

// An HTTP server on its own thread, usable as soon as the constructor returns and stopped by the
// destructor.
class LocalServer {
 public:
  LocalServer() {
    server_.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
    // Echoes the content type and the body joined by "|", so one comparison covers both.
    server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
    });
    server_.Get("/created", [](const httplib::Request&, httplib::Response& res) {
      res.status = 201;
      res.set_content("{}", "application/json");
    });
    // The 200 ms delay keeps a request open long enough to cancel it or to destroy its client.
    server_.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      res.set_content("late", "text/plain");
    });
    server_.set_keep_alive_max_count(1);  // so stop() needs not wait out an idle connection
    // Binding happens here and not on the thread, so port_ is set before a test can ask for a Url.
    // Letting the system pick a free port avoids clashes with other programs.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() before the loop runs would be lost, and the loop would never end.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LocalServer() {
    // stop() makes listen_after_bind() return; joining first would wait forever, and destroying a
    // thread that was not joined ends the program.
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

// The client takes the engine by reference, so engine_ is declared first: it is built before http_
// and destroyed after it.
class HttpClientTest : public ::testing::Test {
 protected:
  engine::Engine engine_{std::make_unique<engine::NullPlatform>(), std::make_unique<engine::ManualClock>()};
  engine::HttpClient http_{engine_};

  // Runs frames (waiting on the sockets between them) until the predicate holds.
  bool RunUntil(const std::function<bool()>& done) {
    return engine_.RunUntil(
        [&] {
          // The server answers in real time while the clock is manual, so each check first gives
          // the sockets a chance to deliver.
          http_.WaitForActivity(5);
          return done();
        },
        2000);
  }

  engine::HttpRequest Get(const std::string& url) {
    engine::HttpRequest request;
    request.method = "GET";
    request.url = url;
    return request;
  }
};

TEST_F(HttpClientTest, OutcomesAreToldApart) {
  LocalServer server;
  struct Case {
    std::string url;
    engine::HttpOutcome outcome;
    long status;
    std::string body;
  };
  // An answer with an error status is an HttpError that keeps its status (404, as no route
  // matches), while a port without a listener gives ConnectionFailed and status 0.
  const std::vector<Case> cases = {
      {server.Url("/ok"), engine::HttpOutcome::Completed, 200, "hello"},
      {server.Url("/created"), engine::HttpOutcome::Completed, 201, "{}"},
      {server.Url("/missing"), engine::HttpOutcome::HttpError, 404, ""},
      {"http://127.0.0.1:" + std::to_string(testing_support::UnusedLoopbackPort()) + "/ok",
       engine::HttpOutcome::ConnectionFailed, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    int calls = 0;
    engine::HttpResponse got;
    http_.Send(Get(c.url), [&](const engine::HttpResponse& response) {
      ++calls;
      got = response;
    });
    ASSERT_TRUE(RunUntil([&] { return calls > 0; }));
    // The extra frames would bring out a second completion of the same request.
    engine_.RunFrames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got.outcome, c.outcome);
    EXPECT_EQ(got.status, c.status);
    // The table's body counts for completed requests alone; the other outcomes must carry an error
    // text instead.
    if (c.outcome == engine::HttpOutcome::Completed) {
      EXPECT_EQ(got.body, c.body);
    } else {
      EXPECT_FALSE(got.error.empty());
    }
  }
  EXPECT_EQ(http_.OpenRequests(), 0u);
}

TEST_F(HttpClientTest, PostCarriesHeadersAndBinaryBodyAndCompletesOnTheMainThreadFromAFrame) {
  LocalServer server;
  engine::HttpRequest request;
  // The method is left unset, yet the request must go out as a POST, since /echo is registered for
  // nothing else.
  request.url = server.Url("/echo");
  request.headers = {{"Content-Type", "application/json"}};
  // The explicit length keeps what follows the NUL: 7 bytes of JSON, the NUL and 4 bytes of "tail"
  // make 12.
  request.body = std::string("{\"a\":1}\0tail", 12);
  std::string body;
  std::thread::id thread;
  // Cleared once Send returns, so a callback run inside Send would copy true into calledInSend.
  bool inSend = true;
  bool calledInSend = false;
  http_.Send(request, [&](const engine::HttpResponse& response) {
    body = response.body;
    thread = std::this_thread::get_id();
    calledInSend = inSend;
  });
  inSend = false;
  ASSERT_TRUE(RunUntil([&] { return !body.empty(); }));
  EXPECT_EQ(body, "application/json|" + request.body);
  EXPECT_EQ(thread, std::this_thread::get_id());
  EXPECT_FALSE(calledInSend);
}

TEST_F(HttpClientTest, CancelledRequestNeverCompletesAndActivityFollowsOpenRequests) {
  LocalServer server;
  engine_.RunFrames(1);
  EXPECT_EQ(engine_.IdleBudget(), std::nullopt) << "nothing open: the loop may sleep";
  int calls = 0;
  const auto id = http_.Send(Get(server.Url("/slow")), [&](const engine::HttpResponse&) { ++calls; });
  EXPECT_EQ(engine_.IdleBudget(), std::optional<int64_t>(0)) << "an open request keeps frames running";
  EXPECT_TRUE(http_.Cancel(id));
  // The first cancel already removed the request, so the same id is now unknown.
  EXPECT_FALSE(http_.Cancel(id));
  // Sleeps past the 200 ms of /slow, so a reply that was still wanted would have had time to
  // arrive before the frames run.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  engine_.RunFrames(5);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(http_.OpenRequests(), 0u);
}

TEST_F(HttpClientTest, CompletionMaySendTheNextRequest) {
  LocalServer server;
  std::vector<std::string> bodies;
  http_.Send(Get(server.Url("/ok")), [&](const engine::HttpResponse& first) {
    bodies.push_back(first.body);
    // Sent while the first completion is still being delivered, so the client must accept a new
    // request from inside its own callback.
    http_.Send(Get(server.Url("/created")), [&](const engine::HttpResponse& second) { bodies.push_back(second.body); });
  });
  ASSERT_TRUE(RunUntil([&] { return bodies.size() == 2; }));
  EXPECT_EQ(bodies, (std::vector<std::string>{"hello", "{}"}));
}

TEST_F(HttpClientTest, DestroyingTheClientDropsOpenRequests) {
  LocalServer server;
  int calls = 0;
  {
    engine::HttpClient local(engine_);
    // The newest client becomes the current one; when it goes out of scope, with its request still
    // open, the fixture's client is current again.
    EXPECT_EQ(engine::HttpClient::Current(), &local);
    local.Send(Get(server.Url("/slow")), [&](const engine::HttpResponse&) { ++calls; });
  }
  EXPECT_EQ(engine::HttpClient::Current(), &http_);
  engine_.RunFrames(3);
  EXPECT_EQ(calls, 0);
}

}  // namespace
