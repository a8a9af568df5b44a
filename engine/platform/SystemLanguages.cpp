#include "engine/platform/SystemLanguages.h"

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
  // The preferred locales, read as SDL reads them on Linux (LANG, then the list in LANGUAGE) without
  // loading SDL for it.
  for (const char* name : {"LANG", "LANGUAGE"}) {
    const char* value = std::getenv(name);
    if (!value) continue;
    const std::string list = value;
    for (size_t from = 0; from <= list.size();) {
      const size_t end = std::min(list.find(':', from), list.size());
      add(LanguageOfLocale(list.substr(from, end - from)));
      from = end + 1;
    }
  }
  return codes;
}

}  // namespace lh
