/*
 * Drives SsipClient against an SsipPeer, whose answer function decides each reply, and checks both
 * the requests the client writes and what it makes of the answers. A Connection pairs one peer
 * with one client and collects the notices the client hands back from its reader thread. The tests
 * cover the six requests sent on connecting, the escaping of spoken text, refusals that leave the
 * connection usable, and every early end of a wait: a peer that stops answering, hangs up, stops
 * reading, or the program being asked to end. Each client that gives up is then checked to send
 * nothing more.
 */
#include "engines/speechd/ssip_client.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "testing/ssip_peer.h"

namespace pavodin {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

// Short limits keep the tests quick; nothing here measures them.
constexpr SsipClient::Limits kLimits{std::chrono::milliseconds(100), std::chrono::milliseconds(3000)};
constexpr auto kNoticeWait = std::chrono::seconds(10);

// A client connected to a peer that answers with `answer`.
struct Connection {
  explicit Connection(SsipPeer::Answer answer) : peer(std::move(answer)) {
    // `peer` is declared before `client`, so it is built first; the opener only asks it for a
    // socket when Connect runs.
    client = std::make_unique<SsipClient>([this] { return peer.ClientSocket(); }, kLimits);
  }
  bool Connect() {
    // The handler runs on the client's reader thread, so each notice is appended under `mutex`,
    // and waiters are woken after the lock is dropped; a 701 notice for message 5 is stored as
    // "begin 5".
    return client->Connect([this](SpeechdNotice notice, int id) {
      {
        std::lock_guard<std::mutex> lock(mutex);
        notices.push_back((notice == SpeechdNotice::kBegin ? "begin " : notice == SpeechdNotice::kEnd ? "end " : "cancel ") +
                          std::to_string(id));
      }
      changed.notify_all();
    });
  }
  // The requests since the connection was set up.
  std::vector<std::string> RequestsAfterConnect() {
    std::vector<std::string> all = peer.Requests();
    // The six requests Connect sends (see the first test) are dropped; std::min keeps the start
    // within range when fewer were recorded.
    return std::vector<std::string>(all.begin() + std::min<long>(6, static_cast<long>(all.size())), all.end());
  }
  std::vector<std::string> WaitForNotices(size_t count) {
    std::unique_lock<std::mutex> lock(mutex);
    // Returns what has arrived once kNoticeWait passes, even short of `count`, so a missing notice
    // fails the comparison instead of hanging the test.
    changed.wait_for(lock, kNoticeWait, [&] { return notices.size() >= count; });
    return notices;
  }

  SsipPeer peer;
  std::unique_ptr<SsipClient> client;
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::string> notices;
};

TEST(SsipClientTest, ConnectsAsAPlainTextClientThatHearsOfItsMessages) {
  Connection c(SsipPeer::Willing);
  ASSERT_TRUE(c.Connect());
  EXPECT_THAT(c.peer.Requests(),
              ElementsAre(StartsWith("SET SELF CLIENT_NAME "), "SET SELF NOTIFICATION BEGIN on",
                          "SET SELF NOTIFICATION END on", "SET SELF NOTIFICATION CANCEL on",
                          "SET SELF PRIORITY message", "SET SELF SSML_MODE off"));
  // The text holds a line of one dot, which must reach the peer doubled as "..".
  const int id = c.client->Say("um\n.\ndois");
  ASSERT_GT(id, 0);
  EXPECT_TRUE(c.client->SetRate(-30));
  EXPECT_TRUE(c.client->SetVoice("Portuguese (Brazil)"));
  EXPECT_TRUE(c.client->Cancel());
  EXPECT_THAT(c.RequestsAfterConnect(), ElementsAre("SPEAK", "data:um\r\n..\r\ndois", "SET SELF RATE -30",
                                                    "SET SELF SYNTHESIS_VOICE Portuguese (Brazil)", "CANCEL SELF"));
  const std::string n = std::to_string(id);
  // Each notice's data lines are the message id, then the client id (3 here); one 701 and one 703
  // give the two notices expected.
  c.peer.Send("701-" + n + "\r\n701-3\r\n701 BEGIN\r\n703-" + n + "\r\n703-3\r\n703 CANCELED\r\n");
  EXPECT_THAT(c.WaitForNotices(2), ElementsAre("begin " + n, "cancel " + n));
  c.client->Disconnect();
  // The goodbye is not waited for: the peer may read it a moment later.
  EXPECT_TRUE(c.peer.WaitForLastRequest("QUIT")) << c.peer.Requests().back();
}

TEST(SsipClientTest, AskedForTheVoicesOfALanguage) {
  Connection c(SsipPeer::Willing);
  ASSERT_TRUE(c.Connect());
  const std::vector<SpeechdVoice> voices = c.client->ListVoices("pt-BR");
  ASSERT_EQ(voices.size(), 2u);
  EXPECT_EQ(voices[1].name, "Portuguese (Brazil)");
  EXPECT_EQ(voices[1].language, "pt-BR");
  EXPECT_EQ(c.client->Language(), "pt-BR");
  // A language that would split the request is not sent.
  c.client->ListVoices("pt BR\r\nQUIT");
  EXPECT_THAT(c.RequestsAfterConnect(),
              ElementsAre("LIST SYNTHESIS_VOICES pt-BR", "GET LANGUAGE", "LIST SYNTHESIS_VOICES"));
}

TEST(SsipClientTest, AVoiceListSlowerThanAnAnswerIsWaitedFor) {
  Connection c([](const std::string& request) {
    // LIST answers after 300 ms, three times the 100 ms answer limit but under the 3000 ms
    // voice-list limit, so the call must succeed and the connection stay alive.
    if (request.rfind("LIST", 0) == 0) std::this_thread::sleep_for(kLimits.answer * 3);
    return SsipPeer::Willing(request);
  });
  ASSERT_TRUE(c.Connect());
  EXPECT_EQ(c.client->ListVoices("pt-BR").size(), 2u);
  EXPECT_TRUE(c.client->Alive());
}

TEST(SsipClientTest, RefusalsFailAloneAndTheConnectionStays) {
  bool refuse = true;
  Connection c([&refuse](const std::string& request) -> std::string {
    if (refuse && request == "SPEAK") return "401 ERR NOT ALLOWED\r\n";
    if (refuse && request.rfind("data:", 0) == 0) return "301 ERR\r\n";
    if (request.rfind("SET SELF RATE", 0) == 0) return "409 ERR RATE TOO HIGH\r\n";
    return SsipPeer::Willing(request);
  });
  ASSERT_TRUE(c.Connect());
  // The 401 makes Say return -1 and the 409 makes SetRate false; neither breaks the connection.
  EXPECT_EQ(c.client->Say("recusado"), -1);
  EXPECT_FALSE(c.client->SetRate(500));
  EXPECT_TRUE(c.client->Alive());
  refuse = false;
  EXPECT_GT(c.client->Say("aceito"), 0);
}

// Where the service stops answering (SIGSTOP), or goes away.
struct FreezeCase {
  const char* at;  // the request it answers no more, or "" to hang up after connecting
  std::function<bool(SsipClient&)> call;  // true when the call succeeded
};

TEST(SsipClientTest, AServiceThatStopsAnsweringIsGivenUpAndNotAskedAgain) {
  const FreezeCase cases[] = {
      {"SET SELF CLIENT_NAME", [](SsipClient&) { return true; }},
      {"SET SELF NOTIFICATION END on", [](SsipClient&) { return true; }},
      {"SPEAK", [](SsipClient& c) { return c.Say("oi") > 0; }},
      {"data:", [](SsipClient& c) { return c.Say("oi") > 0; }},
      {"CANCEL SELF", [](SsipClient& c) { return c.Cancel(); }},
      {"LIST", [](SsipClient& c) { return !c.ListVoices("pt-BR").empty(); }},
      {"GET LANGUAGE", [](SsipClient& c) { return !c.Language().empty(); }},
      {"SET SELF RATE", [](SsipClient& c) { return c.SetRate(10); }},
      {"GET OUTPUT_MODULE", [](SsipClient& c) { return c.Alive(); }},
      {"", [](SsipClient& c) { return c.Say("oi") > 0; }},
  };
  for (const FreezeCase& f : cases) {
    const std::string at = f.at;
    // Requests starting "SET SELF", apart from the rate, are sent inside Connect, so a freeze
    // there makes Connect itself fail and ends the case.
    const bool at_connect = at.rfind("SET SELF", 0) == 0 && at != "SET SELF RATE";
    Connection c([&at, &c](const std::string& request) {
      // The emptiness check is needed: rfind("", 0) is 0 for any request, which would freeze the
      // very first one.
      if (!at.empty() && request.rfind(at, 0) == 0) {
        c.peer.frozen = true;
        return std::string();
      }
      return SsipPeer::Willing(request);
    });
    if (at_connect) {
      EXPECT_FALSE(c.Connect()) << at;
      continue;
    }
    ASSERT_TRUE(c.Connect()) << at;
    if (at.empty()) c.peer.Hangup();
    EXPECT_FALSE(f.call(*c.client)) << at;
    // Counted after the failing call, so the checks below show that none of them wrote another
    // request.
    const size_t asked = c.peer.Requests().size();
    // Given up: nothing more is sent, and every call fails at once.
    EXPECT_FALSE(c.client->Alive()) << at;
    EXPECT_EQ(c.client->Say("de novo"), -1) << at;
    EXPECT_FALSE(c.client->Cancel()) << at;
    EXPECT_EQ(c.peer.Requests().size(), asked) << at;
    c.client->Disconnect();
  }
}

TEST(SsipClientTest, ATextTheServiceDoesNotReadIsGivenUp) {
  // A stopped service reads nothing: the text fills the socket and the
  // writing must stop too.
  Connection c([&c](const std::string& request) {
    if (request == "SPEAK") c.peer.frozen = true;
    return SsipPeer::Willing(request);
  });
  ASSERT_TRUE(c.Connect());
  // 8 << 20 is 8,388,608 bytes, more than socket buffers hold, so writing stalls once the frozen
  // peer stops reading and must be given up by its deadline.
  EXPECT_EQ(c.client->Say(std::string(8 << 20, 'a')), -1);
  EXPECT_FALSE(c.client->Alive());
}

TEST(SsipClientTest, TheProgramEndingGivesUpEveryWaitAtOnce) {
  // Limits no test would wait out: only the program ending can end these waits.
  SsipClient::Limits limits{std::chrono::hours(1), std::chrono::hours(1)};
  int ending[2];
  ASSERT_EQ(::pipe(ending), 0);
  // The pipe's read end is the give_up descriptor: one byte written makes it readable until it is
  // read back.
  limits.give_up = ending[0];
  const char* frozen_at[] = {"SPEAK", "LIST", "GET LANGUAGE"};
  for (const char* at : frozen_at) {
    SsipPeer peer([&peer, at](const std::string& request) {
      if (request.rfind(at, 0) == 0) {
        peer.frozen = true;
        return std::string();
      }
      return SsipPeer::Willing(request);
    });
    SsipClient client([&peer] { return peer.ClientSocket(); }, limits);
    ASSERT_TRUE(client.Connect(nullptr)) << at;
    // The request to end comes while the client waits for the answer.
    std::thread end([&peer, &ending, at] {
      auto asked = [&] {
        for (const std::string& r : peer.Requests())
          if (r.rfind(at, 0) == 0) return true;
        return false;
      };
      while (!asked()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      ASSERT_EQ(::write(ending[1], "q", 1), 1);
    });
    // The && chain stops at the first failure: frozen at "SPEAK", Say fails; at "LIST", ListVoices
    // is the call cut short; at "GET LANGUAGE", Language is. The whole is false either way.
    EXPECT_EQ(client.Say("oi") > 0 && !client.ListVoices("pt-BR").empty() && !client.Language().empty(), false) << at;
    end.join();
    EXPECT_FALSE(client.Alive()) << at;
    client.Disconnect();
    char b;
    // Reading the byte back empties the pipe, so the next case's client is not given up before its
    // freeze.
    ASSERT_EQ(::read(ending[0], &b, 1), 1);
  }
  // Once asked to end, the program connects to nothing.
  ASSERT_EQ(::write(ending[1], "q", 1), 1);
  SsipPeer peer(SsipPeer::Willing);
  SsipClient client([&peer] { return peer.ClientSocket(); }, limits);
  EXPECT_FALSE(client.Connect(nullptr));
  ::close(ending[0]);
  ::close(ending[1]);
}

TEST(SsipClientTest, NoServiceNoConnection) {
  // An opener returning -1 leaves no socket: Connect fails and every later call fails too.
  SsipClient client([] { return -1; }, kLimits);
  EXPECT_FALSE(client.Connect(nullptr));
  EXPECT_FALSE(client.Alive());
  EXPECT_EQ(client.Say("nada"), -1);
  client.Disconnect();
}

}  // namespace
}  // namespace pavodin
