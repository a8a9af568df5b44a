#include "engine/platform/LinkOpener.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/core/DataError.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace lh {

namespace {

/// Store page prefix used when the build names none.
constexpr const char* kDefaultStorePage = "https://play.example.invalid/store/apps/details?id=";

/// `text` as one value of a link: letters, digits and "-._~" stay, every other byte becomes "%XX".
std::string LinkValue(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
                       byte == '-' || byte == '.' || byte == '_' || byte == '~';
    if (plain) {
      out += ch;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    }
  }
  return out;
}

/// True for an absolute http or https link with a host and no spaces or control characters: the
/// only links the game hands to the system, whose opener would also start programs and open
/// local files for other kinds.
bool IsWebLink(std::string_view url) {
  const size_t colon = url.find("://");
  if (colon == std::string_view::npos) return false;
  std::string scheme(url.substr(0, colon));
  for (char& ch : scheme) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (scheme != "http" && scheme != "https") return false;
  const std::string_view rest = url.substr(colon + 3);
  if (rest.empty() || rest.front() == '/') return false;
  return std::none_of(url.begin(), url.end(), [](char ch) {
    const auto byte = static_cast<unsigned char>(ch);
    return byte <= 0x20 || byte == 0x7F;
  });
}

std::vector<std::string>& OpenedLinks() {
  static std::vector<std::string> links;
  return links;
}
}  // namespace

void LinkOpener::Open(const World& world, const std::string& url) {
  if (!IsWebLink(url)) {
    Log::Warning("refused to open the link " + Echo(url) + ": only http and https links are opened");
    return;
  }
  OpenedLinks().push_back(url);
  Log::Info("opening link " + url);
  if (world.Options().headless) return;
  if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("Could not open the link " + url + ": " + SDL_GetError());
}

std::string LinkOpener::StorePage(const World& world, const std::string& packageId) {
  return world.GetSettings().Get("linkStorePage", kDefaultStorePage) + LinkValue(packageId);
}

const std::vector<std::string>& LinkOpener::Opened() { return OpenedLinks(); }

void LinkOpener::ClearOpened() { OpenedLinks().clear(); }

}  // namespace lh
