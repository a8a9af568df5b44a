#pragma once
// Opens store and web links with the platform (SDL's URL opener), and writes store-page links. A headless run opens nothing and
// only records the link, so tests and scripted runs can see which link a control would open.

#include <string>
#include <vector>

namespace lh {

class World;

class LinkOpener {
 public:
  /// Opens `url` in the platform's browser or store, or records it when `world` runs headless.
  /// Only http and https links are opened; any other is logged and refused.
  static void Open(const World& world, const std::string& url);
  /// The store page of `packageId`: the build setting "linkStorePage" followed by the id, written
  /// as one link value (any byte but letters, digits and "-._~" as "%XX"). Package ids come from
  /// the remote settings, so they may only ever name a package, never add to the link or change
  /// where it leads.
  static std::string StorePage(const World& world, const std::string& packageId);
  /// The links handed to Open in this process, oldest first.
  static const std::vector<std::string>& Opened();
  static void ClearOpened();
};

}  // namespace lh
