#include "platform/program_modules.h"

#include <gtest/gtest.h>

namespace pavodin {
namespace {

// The program's own modules are loaded by its session tests (printing,
// speech-dispatcher, generating documents) and by the package test; these
// two stand beside the test program.
using Answer = int (*)();

TEST(ProgramModules, AModuleOfThisBuildGivesItsEntries) {
  std::string err;
  auto answer = reinterpret_cast<Answer>(ProgramModuleEntry("pavodin-test-this.so", "pavodin_test_answer", &err));
  ASSERT_NE(answer, nullptr) << err;
  EXPECT_EQ(answer(), 42);
  EXPECT_EQ(ProgramModuleEntry("pavodin-test-this.so", "pavodin_no_such_entry", &err), nullptr);
  EXPECT_NE(err.find("pavodin_no_such_entry"), std::string::npos) << err;
}

TEST(ProgramModules, AModuleOfAnotherBuildIsNotUsed) {
  std::string err;
  EXPECT_EQ(ProgramModuleEntry("pavodin-test-other.so", "pavodin_test_answer", &err), nullptr);
  EXPECT_NE(err.find("another build"), std::string::npos) << err;
}

TEST(ProgramModules, AMissingModuleIsNamedInTheReason) {
  std::string err;
  EXPECT_EQ(ProgramModuleEntry("pavodin-nothing.so", "entry", &err), nullptr);
  EXPECT_NE(err.find("pavodin-nothing.so"), std::string::npos) << err;
  err.clear();
  EXPECT_EQ(ProgramModuleEntry("pavodin-nothing.so", "entry", &err), nullptr) << "asked again";
  EXPECT_NE(err.find("cannot be loaded"), std::string::npos) << err;
}

}  // namespace
}  // namespace pavodin
