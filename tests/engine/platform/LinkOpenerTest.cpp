// Links reach the system's opener only when they lead to a web page: the addresses come from
// settings and remote data, and any other kind (a local file, a script, another program's scheme)
// is logged and refused.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/platform/LinkOpener.h"
#include "tests/support/HeadlessGame.h"

namespace lh::test {
namespace {

struct LinkCase {
  const char* url;
  bool opened;
};

void PrintTo(const LinkCase& c, std::ostream* out) { *out << '"' << c.url << '"'; }

class LinkOpenerTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkOpenerTest, OpensOnlyWebLinks) {
  const LinkCase& c = GetParam();
  HeadlessGame game;
  LogCapture log;
  LinkOpener::ClearOpened();
  LinkOpener::Open(game.GetWorld(), c.url);
  const auto& opened = LinkOpener::Opened();
  EXPECT_EQ(std::find(opened.begin(), opened.end(), c.url) != opened.end(), c.opened);
  if (!c.opened) {
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings().front().find("refused"), std::string::npos) << log.Warnings().front();
  } else {
    EXPECT_TRUE(log.Warnings().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Links, LinkOpenerTest,
                         ::testing::Values(LinkCase{"https://play.example.invalid/store/apps/details?id=x", true},
                                           LinkCase{"http://example.invalid/", true},
                                           LinkCase{"HTTPS://EXAMPLE.INVALID/", true},
                                           LinkCase{"file:///etc/passwd", false},
                                           LinkCase{"javascript:alert(1)", false},
                                           LinkCase{"ftp://example.invalid/", false},
                                           LinkCase{"https:relative", false},
                                           LinkCase{"https://", false},
                                           LinkCase{"httpsx://example.invalid/", false},
                                           LinkCase{"https://example.invalid/\nfile:///etc/passwd", false},
                                           LinkCase{"/usr/bin/xterm", false},
                                           LinkCase{"", false}));

}  // namespace
}  // namespace lh::test
