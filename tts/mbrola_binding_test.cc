/*
 * Tests MbrolaBinding against a real double library loaded with dlopen and against a scripted
 * provider that records each library opened and each symbol looked up. The cases check that a
 * complete load keeps the library in the process and an unload removes it. They check that a
 * library lacking any entry point is refused and closed again, and that names are resolved in
 * table order. They also check that unloading is idempotent, that a reload replaces the old
 * library, and that each call wrapper reaches the double's code.
 */
#include "tts/mbrola_binding.h"

#include <dlfcn.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/shared_library.h"
#include "mbrola_doubles.h"

namespace pavodin {
namespace {

// Whether the library is still in the process (without loading it).
bool Resident(const char* path) {
  // RTLD_NOLOAD returns a handle only for a library already in the process; dlclose drops the
  // reference this call added, so the check itself keeps nothing resident.
  void* h = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
  if (h == nullptr) return false;
  dlclose(h);
  return true;
}

TEST(MbrolaBindingTest, BindsTheDoubleWithAllEntryPoints) {
  DlSharedLibraries libraries;
  MbrolaBinding binding(&libraries);
  std::string err;
  ASSERT_TRUE(binding.LoadMbrola(PAVODIN_MBROLA_DOUBLE_LIBRARY, &err)) << err;
  EXPECT_TRUE(binding.loaded());
  EXPECT_TRUE(Resident(PAVODIN_MBROLA_DOUBLE_LIBRARY));
  binding.UnloadMbrola();
  EXPECT_FALSE(binding.loaded());
  EXPECT_FALSE(Resident(PAVODIN_MBROLA_DOUBLE_LIBRARY));
}

// The partial double lacks appendf0_Phone, the last name in the table, so every other name
// resolves before the load fails; `err` must name it and the library must leave the process.
TEST(MbrolaBindingTest, LibraryLackingAppendf0PhoneIsUnloadedAgain) {
  DlSharedLibraries libraries;
  MbrolaBinding binding(&libraries);
  std::string err;
  EXPECT_FALSE(binding.LoadMbrola(PAVODIN_MBROLA_DOUBLE_PARTIAL, &err));
  EXPECT_NE(err.find("appendf0_Phone"), std::string::npos) << err;
  EXPECT_FALSE(binding.loaded());
  EXPECT_FALSE(Resident(PAVODIN_MBROLA_DOUBLE_PARTIAL));
}

TEST(MbrolaBindingTest, MissingLibraryFails) {
  DlSharedLibraries libraries;
  MbrolaBinding binding(&libraries);
  // Both an absolute path and a bare name searched on the library path fail; `err` is left null
  // here.
  EXPECT_FALSE(binding.LoadMbrola("/nonexistent/libmbrola.so"));
  EXPECT_FALSE(binding.LoadMbrola("libpavodin-no-such-mbrola.so"));
  EXPECT_FALSE(binding.loaded());
}

// Libraries that export what a test says, and tell what was asked of them.
class ScriptedLibraries : public SharedLibraries {
 public:
  // The provider returns itself as every handle and symbol; open_handles counts opens minus
  // closes, so a leaked handle shows as a non-zero count.
  void* Open(const std::string& name, std::string* err) override {
    opened.push_back(name);
    if (!exists) {
      *err = "not found";
      return nullptr;
    }
    ++open_handles;
    return this;
  }
  void* Symbol(void*, const char* name) override {
    looked_up.push_back(name);
    // A name in `missing` resolves to null, which makes LoadMbrola fail at that name.
    return missing.count(name) ? nullptr : this;
  }
  void Close(void*) override { --open_handles; }

  bool exists = true;
  std::set<std::string> missing;
  std::vector<std::string> opened, looked_up;
  int open_handles = 0;
};

TEST(MbrolaBindingTest, ResolvesEveryNameInOrderAndFailsOnAnyMissingOne) {
  ScriptedLibraries all;
  MbrolaBinding binding(&all);
  ASSERT_TRUE(binding.LoadMbrola("libmbrola.so"));
  // Equality with the whole table means each name was looked up exactly once, in table order.
  EXPECT_EQ(all.looked_up, std::vector<std::string>(kMbrolaEntryPoints.begin(), kMbrolaEntryPoints.end()));
  EXPECT_EQ(all.opened, std::vector<std::string>{kDefaultMbrolaLibrary});

  // For each of the 23 names, a provider missing only that one: the load fails, its handle is
  // closed, and lookup stops at the missing name.
  for (const char* name : kMbrolaEntryPoints) {
    ScriptedLibraries libraries;
    libraries.missing = {name};
    MbrolaBinding partial(&libraries);
    EXPECT_FALSE(partial.LoadMbrola("libmbrola.so")) << name;
    EXPECT_FALSE(partial.loaded()) << name;
    EXPECT_EQ(libraries.open_handles, 0) << name;
    EXPECT_EQ(libraries.looked_up.back(), name);
  }
}

TEST(MbrolaBindingTest, UnloadsOnceAndReloadReplaces) {
  ScriptedLibraries libraries;
  {
    MbrolaBinding binding(&libraries);
    ASSERT_TRUE(binding.LoadMbrola("a.so"));
    // Loading b.so closes a.so first, so only one handle is open.
    ASSERT_TRUE(binding.LoadMbrola("b.so"));
    EXPECT_EQ(libraries.open_handles, 1);
    binding.UnloadMbrola();
    // The second unload finds nothing loaded; the count stays at 0 rather than going to -1.
    binding.UnloadMbrola();
    EXPECT_EQ(libraries.open_handles, 0);
    ASSERT_TRUE(binding.LoadMbrola("c.so"));
  }
  EXPECT_EQ(libraries.open_handles, 0);  // the destructor unloads
}

TEST(MbrolaBindingTest, CallsReachTheDoubleLibrary) {
  DlSharedLibraries libraries;
  MbrolaBinding binding(&libraries);
  ASSERT_TRUE(binding.LoadMbrola(PAVODIN_MBROLA_DOUBLE_LIBRARY));
  // A database path that does not exist makes init_MBR negative.
  EXPECT_LT(binding.init_MBR("/nonexistent/br4"), 0);
  const std::string db = ::testing::TempDir() + "binding_db";
  { FILE* f = fopen(db.c_str(), "wb"); ASSERT_NE(f, nullptr); fclose(f); }
  // The double accepts an empty file as its database.
  EXPECT_GE(binding.init_MBR(db), 0);
  binding.setNoError_MBR(1);
  binding.reset_MBR();
  binding.write_MBR("a 10\r\n");
  EXPECT_EQ(binding.lastError_MBR(), 0);
  binding.flush_MBR();
  int16_t samples[400];
  // "a 10" asks for 10 ms; at 16000 Hz that is 160 samples, after which the drained stream reads
  // 0.
  EXPECT_EQ(binding.read_MBR(samples, 400), 160);
  EXPECT_EQ(binding.read_MBR(samples, 400), 0);
  // The double flags an error for the phoneme ERRO; reset_MBR must clear it.
  binding.write_MBR("ERRO 10\r\n");
  EXPECT_NE(binding.lastError_MBR(), 0);
  binding.reset_MBR();
  EXPECT_EQ(binding.lastError_MBR(), 0);
  binding.close_MBR();
  std::remove(db.c_str());
  // The double leaves a ".lines" file beside the database, so that file is removed too.
  std::remove((db + ".lines").c_str());
}

}  // namespace
}  // namespace pavodin
