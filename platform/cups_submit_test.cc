#include "platform/cups_submit.h"

#include <cups/cups.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace pavodin {
namespace {

// A print server that takes connections (into its backlog) and never
// answers: a frozen or overloaded server as its clients see it.
class SilentServerTest : public ::testing::Test {
 protected:
  SilentServerTest() {
    char tmpl[] = "/tmp/pavodin-cups-XXXXXX";
    dir_ = ::mkdtemp(tmpl);
    path_ = dir_ + "/cups.sock";
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    path_.copy(addr.sun_path, sizeof addr.sun_path - 1);
    EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    EXPECT_EQ(::listen(fd_, 16), 0);
    // libcups keeps its server per thread: this test's thread.
    cupsSetServer(path_.c_str());
  }
  ~SilentServerTest() override {
    cupsSetServer(nullptr);
    ::close(fd_);
    std::system(("rm -rf '" + dir_ + "'").c_str());
  }

  std::string dir_;
  std::string path_;
  int fd_ = -1;
};

TEST_F(SilentServerTest, TheHandOverGivesUpInsteadOfWaitingForAnAnswer) {
  const std::string pdf(200000, 'x');  // more than the socket holds unread
  std::string err;
  EXPECT_FALSE(SubmitPdfToCups("pavodin_teste", "carta.txt", pdf, std::stop_token(), &err, 300));
  EXPECT_NE(err.find("did not answer in time"), std::string::npos) << err;

  std::stop_source stop;
  std::jthread asker([&stop] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    stop.request_stop();
  });
  err.clear();
  EXPECT_FALSE(SubmitPdfToCups("pavodin_teste", "carta.txt", pdf, stop.get_token(), &err, 600000));
  EXPECT_NE(err.find("given up"), std::string::npos) << err;
}

// An embosser's raw job waits under the same limits.
TEST_F(SilentServerTest, ARawJobGivesUpAsAPdfDoes) {
  const std::string brf(200000, 'A');
  std::string err;
  EXPECT_FALSE(SubmitRawToCups("pavodin_braille", "carta.txt", brf, std::stop_token(), &err, 300));
  EXPECT_NE(err.find("did not answer in time"), std::string::npos) << err;
}

TEST_F(SilentServerTest, NoServerAtAllIsAFailure) {
  ::close(fd_);
  fd_ = -1;
  ::unlink(path_.c_str());
  std::string err;
  EXPECT_FALSE(SubmitPdfToCups("pavodin_teste", "", "%PDF", std::stop_token(), &err));
  EXPECT_NE(err.find("no print server"), std::string::npos) << err;
}

}  // namespace
}  // namespace pavodin
