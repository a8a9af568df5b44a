#include "engine/platform/SystemLanguages.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace lh {

std::string LanguageOfLocale(const std::string& locale) {
  std::string code;
  for (char c : locale) {
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (code.size() < 2 || code.size() > 3 || code == "c" || code == "posix") return {};
  return code;
}

std::vector<std::string> SystemLanguages() {
  std::vector<std::string> codes;
  auto add = [&codes](const std::string& code) {
    if (!code.empty() && std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
  };
  // The first variable that is set decides, as for the C library's messages.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) {
      add(LanguageOfLocale(value));
      break;
    }
  }
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    for (const SDL_Locale* l = locales; l->language; ++l) add(LanguageOfLocale(l->language));
    SDL_free(locales);
  }
  return codes;
}

}  // namespace lh
