#pragma once
// The languages the player's system asks for, most wanted first, as two-letter codes ("de"):
// the locale of the environment (LC_ALL, else LC_MESSAGES, else LANG; "C" and "POSIX" name no
// language), then the system's preferred locales as SDL reports them (LANG, then LANGUAGE's list).

#include <string>
#include <vector>

namespace lh {

std::vector<std::string> SystemLanguages();

/// The two-letter language of a locale name ("de_DE.UTF-8" gives "de"); empty for "C", "POSIX" or
/// a name that does not start with a language.
std::string LanguageOfLocale(const std::string& locale);

}  // namespace lh
