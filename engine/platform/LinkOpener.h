#pragma once
// Opens store and web links with the platform (SDL's URL opener). A headless run opens nothing and
// only records the link, so tests and scripted runs can see which link a control would open.

#include <string>
#include <vector>

namespace lh {

class World;

class LinkOpener {
 public:
  /// Opens `url` in the platform's browser or store, or records it when `world` runs headless.
  static void Open(const World& world, const std::string& url);
  /// The links handed to Open in this process, oldest first.
  static const std::vector<std::string>& Opened();
  static void ClearOpened();
};

}  // namespace lh
