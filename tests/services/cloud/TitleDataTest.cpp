/*
 * Checks how the title-data reply is parsed and how its text values become numbers and fields,
 * without a game or server.
 */
#include <gtest/gtest.h>

#include "services/cloud/TitleData.h"

namespace lh {
namespace {

TEST(TitleDataRead, ReadsTextEntriesAndSkipsOthers) {
  // The number 3 and the null are the two skipped entries: only text values are kept. Below, a
  // missing "data" is fine, but one that is not an object fails.
  const TitleDataRead read = ReadTitleData(R"({"data":{"adddelay":"2.5","RateAtNum":3,"x":null,"NeedRate":"yes_3"}})");
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(read.data, (TitleDataMap{{"adddelay", "2.5"}, {"NeedRate", "yes_3"}}));
  EXPECT_EQ(read.skipped.size(), 2u);
  EXPECT_TRUE(ReadTitleData(R"({"data":{}})").data.empty());
  EXPECT_TRUE(ReadTitleData(R"({})").ok);
  EXPECT_FALSE(ReadTitleData("").ok);
  EXPECT_FALSE(ReadTitleData(R"(["data"])").ok);
  EXPECT_FALSE(ReadTitleData(R"({"data":"adddelay"})").ok);
}

TEST(TitleDataRead, NumbersMustBeWholeAndFinite) {
  EXPECT_FLOAT_EQ(*ParseRemoteFloat("2.5"), 2.5f);
  EXPECT_FLOAT_EQ(*ParseRemoteFloat("-1"), -1.f);
  // The whole text must be used up and fit the type: 1e99 is too large for a float, and
  // 99999999999 for a 32-bit int.
  for (const char* bad : {"", "2,5", "2.5s", " 2.5", "nan", "inf", "1e99"}) {
    EXPECT_FALSE(ParseRemoteFloat(bad).has_value()) << bad;
  }
  EXPECT_EQ(*ParseRemoteInt("3"), 3);
  EXPECT_EQ(*ParseRemoteInt("+7"), 7);
  for (const char* bad : {"", "+", "3.0", "x3", "99999999999"}) EXPECT_FALSE(ParseRemoteInt(bad).has_value()) << bad;
  EXPECT_EQ(SplitFields("yes_com.pkg_Name"), (std::vector<std::string>{"yes", "com.pkg", "Name"}));
  EXPECT_EQ(SplitFields("a__b"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(SplitFields(""), (std::vector<std::string>{""}));
}

}  // namespace
}  // namespace lh
