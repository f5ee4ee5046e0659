#include "platform/program_modules.h"

#include <gtest/gtest.h>

namespace pavodin {
namespace {

// The modules themselves are loaded by the program's session tests (print,
// speech-dispatcher, generating documents) and by the package test.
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
