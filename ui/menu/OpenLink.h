#pragma once
// Opens a web or store link with the platform's link handling. Headless runs (tests, the
// simulator) open nothing and only log the link, so a test run never starts a browser.

#include <string>

namespace lh {

class World;

void OpenLink(World& world, const std::string& url);

}  // namespace lh
