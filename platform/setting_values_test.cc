#include "platform/setting_values.h"

#include <gtest/gtest.h>

namespace pavodin {
namespace {

TEST(SettingValuesTest, NumbersAreReadTheSuitesWay) {
  struct Case {
    const char* value;
    int leading;  // digits before the first wrong character
    int whole;    // the whole value, or -999 when it is not entirely a number
  } cases[] = {
      {"", 0, -999},       {"7", 7, 7},           {"7x", 7, -999},       {"x7", 0, -999},
      {"-12", -12, -12},   {"+3", 3, 3},          {"-", 0, -999},        {"1 2", 1, -999},
      {"150", 150, 150},   {"99999999999999", 2147483647, 2147483647},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LeadingNumber(c.value), c.leading) << c.value;
    EXPECT_EQ(WholeNumberOr(c.value, -999), c.whole) << c.value;
  }
}

TEST(SettingValuesTest, SwitchesAreOnUnlessEmptyOrBeginningWithN) {
  for (const char* on : {"Sim", "S", "1", "x", "yes"}) EXPECT_TRUE(SwitchOn(on)) << on;
  for (const char* off : {"", "N", "nao", "NAO", "n"}) EXPECT_FALSE(SwitchOn(off)) << off;
}

}  // namespace
}  // namespace pavodin
