/*
 * Tests how the suite's paths are worked out on Linux. MapSuitePath should turn Windows-style
 * paths under the suite's own folder, in any case, into paths under the given root, and other
 * drive paths into root-relative ones. ChoosePlace should prefer the environment, then the first
 * listed place the check accepts, then the fallback. DiscoverSuitePaths is driven through
 * environment variables, which ScopedEnv sets and restores around each check, to fix where user
 * settings and MBROLA voices are looked for.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>
#include <set>

namespace pavodin {
namespace {

TEST(PathsTest, MapsSuitePathsOntoTheLinuxLayout) {
  struct Case {
    const char* configured;
    const char* expected;
  } cases[] = {
      {"c:\\tarmil\\som\\letras\\", "/usr/share/pavodin/som/letras/"},
      {"C:\\TARMIL\\fenditra.ini", "/usr/share/pavodin/fenditra.ini"},
      {"c:\\tarmilx\\a", "/tarmilx/a"},      // only the whole folder name is the suite's
      {"d:\\letras", "/letras"},
      {"/home/ana/som/", "/home/ana/som/"},  // Linux paths pass unchanged
      {"som\\letras", "som/letras"},         // relative stays relative
      {"", ""},
  };
  // The streamed configured text names the failing case in the test output.
  for (const Case& c : cases)
    EXPECT_EQ(MapSuitePath(c.configured, "/usr/share/pavodin"), c.expected) << c.configured;
}

TEST(PathsTest, ChoosesTheFirstPlaceThatQualifies) {
  // The data directory's places, in the order the program tries them.
  const std::vector<std::string> places = {"/opt/bin/../share/pavodin", "/b/data", "/src/data"};
  struct Case {
    const char* name;
    const char* env;
    std::set<std::string> existing;
    std::string expected;
  } cases[] = {
      {"environment wins", "/mine", {"/opt/bin/../share/pavodin", "/b/data"}, "/mine"},
      {"installed beside the program", "", {"/opt/bin/../share/pavodin", "/b/data"},
       "/opt/bin/../share/pavodin"},
      {"build tree before source tree", "", {"/b/data", "/src/data"}, "/b/data"},
      {"source tree when nothing was built", "", {"/src/data"}, "/src/data"},
      {"nothing qualifies: the fallback", "", {}, "/usr/share/pavodin"},
  };
  for (const Case& c : cases) {
    // Stands in for the file system, so only the case's `existing` set counts as present.
    const auto exists = [&](const std::string& p) { return c.existing.count(p) > 0; };
    EXPECT_EQ(ChoosePlace(c.env, places, exists, "/usr/share/pavodin"), c.expected) << c.name;
  }
}

// Sets environment variables for one test and puts them back after.
class ScopedEnv {
 public:
  // A null `value` unsets the variable; the old value is copied, since getenv's pointer may not
  // survive setenv.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  // Destroyed in reverse order, so stacked ScopedEnvs on one name unwind back to the value each
  // one found.
  ~ScopedEnv() {
    if (had_) ::setenv(name_, old_.c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  // Not copied: the name must outlive the object, as the string literals here do.
  const char* name_;
  bool had_;
  std::string old_;
};

TEST(PathsTest, TheUsersFolderIsNeverTheInstalledConfiguration) {
  {
    // The inner block restores the variable before it is unset below.
    ScopedEnv config("PAVODIN_CONFIG_DIR", "/tmp/pavodin-cfg/");
    EXPECT_EQ(DiscoverSuitePaths("").user_dir, "/tmp/pavodin-cfg");
  }
  ScopedEnv config("PAVODIN_CONFIG_DIR", nullptr);
  ScopedEnv xdg("XDG_CONFIG_HOME", "/home/ana/.cfg");
  EXPECT_EQ(DiscoverSuitePaths("").user_dir, "/home/ana/.cfg/pavodin");
  // This unsets XDG_CONFIG_HOME again, so only HOME is left to decide the next result.
  ScopedEnv no_xdg("XDG_CONFIG_HOME", nullptr);
  ScopedEnv home("HOME", "/home/bia");
  EXPECT_EQ(DiscoverSuitePaths("").user_dir, "/home/bia/.config/pavodin");
}

TEST(PathsTest, MbrolaVoicesAreLookedForWhereTheEnvironmentSaysElseInTheSystemsFolders) {
  const std::vector<std::string> system = {"/usr/share/mbrola", "/usr/local/share/mbrola"};
  struct Case {
    const char* env;  // nullptr: not set
    std::vector<std::string> expected;
  };
  // ":" holds only empty entries, so the system folders are used, just as with an empty or unset
  // variable.
  const Case cases[] = {
      {nullptr, system},
      {"", system},
      {":", system},
      {"/tmp/vozes", {"/tmp/vozes"}},
      {"/tmp/vozes/::/opt/mbrola", {"/tmp/vozes", "/opt/mbrola"}},
  };
  for (const Case& c : cases) {
    // Created inside the loop, so each case starts from the variable as it was before the test.
    ScopedEnv env("PAVODIN_MBROLA_DIR", c.env);
    EXPECT_EQ(DiscoverSuitePaths("").mbrola_dirs, c.expected) << (c.env ? c.env : "(unset)");
  }
  // Paths made by hand look for no installed voice at all.
  EXPECT_TRUE((SuitePaths{"/cfg", "/data", "/start", "/user"}).mbrola_dirs.empty());
}

}  // namespace
}  // namespace pavodin
