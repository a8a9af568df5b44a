// SDL opened at its first use: nothing loads it before a call that needs it, hints set before then
// reach it in order, and what is read without it (the preferred languages) is what SDL reads.
// Each test runs in a process of its own, so each starts with SDL not loaded.

#include "engine/platform/SdlLibrary.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/SystemLanguages.h"

namespace lh {
namespace {

/// SDL as the loader has it, without loading it: null while the process has not mapped it.
void* MappedSdl() { return dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD); }

/// SDL's own value of a hint (SDL_GetHint is not one of the engine's calls: looked up in SDL).
std::optional<std::string> SdlHint(const char* name) {
  void* sdl = MappedSdl();
  if (!sdl) return std::nullopt;
  auto get = reinterpret_cast<decltype(&SDL_GetHint)>(dlsym(sdl, "SDL_GetHint"));
  const char* value = get ? get(name) : nullptr;
  return value ? std::optional<std::string>(value) : std::nullopt;
}

TEST(SdlLibraryTest, HintsSetBeforeTheLoadReachSdlInOrder) {
  ASSERT_EQ(MappedSdl(), nullptr) << "SDL was mapped before the test began";
  setenv("LANEHOLD_TEST_FROM_ENVIRONMENT", "environment", 1);
  EXPECT_EQ(SDL_SetHint("LANEHOLD_TEST_HINT", "first"), SDL_TRUE);
  EXPECT_EQ(SDL_SetHintWithPriority("LANEHOLD_TEST_HINT", "second", SDL_HINT_OVERRIDE), SDL_TRUE);
  EXPECT_EQ(SDL_SetHint("LANEHOLD_TEST_HINT", "third"), SDL_TRUE);  // below the override: kept out
  // An environment variable of the hint's name wins over a hint below the override priority.
  EXPECT_EQ(SDL_SetHint("LANEHOLD_TEST_FROM_ENVIRONMENT", "hint"), SDL_FALSE);
  // Calls that need no library do not load it.
  EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_TLSCleanup();
  SDL_free(nullptr);
  EXPECT_FALSE(SdlLibraryLoaded());
  EXPECT_EQ(MappedSdl(), nullptr);

  SDL_GetError();  // the first call that needs the library opens it
  EXPECT_TRUE(SdlLibraryLoaded());
  ASSERT_NE(MappedSdl(), nullptr);
  EXPECT_EQ(SdlHint("LANEHOLD_TEST_HINT"), "second");
  EXPECT_EQ(SdlHint("LANEHOLD_TEST_FROM_ENVIRONMENT"), "environment");
  // Once loaded, hints go straight to SDL.
  EXPECT_EQ(SDL_SetHintWithPriority("LANEHOLD_TEST_HINT", "after", SDL_HINT_OVERRIDE), SDL_TRUE);
  EXPECT_EQ(SdlHint("LANEHOLD_TEST_HINT"), "after");
}

// The system's languages, read from the environment, against what SDL reports for the same
// environment (the first of LC_ALL, LC_MESSAGES, LANG decides first; then SDL's preferred locales).
struct LocaleEnvironment {
  const char* name;
  const char* lcAll;
  const char* lcMessages;
  const char* lang;
  const char* language;
  friend void PrintTo(const LocaleEnvironment& c, std::ostream* out) { *out << c.name; }
};

class SystemLanguagesTest : public ::testing::TestWithParam<LocaleEnvironment> {
 protected:
  void SetUp() override {
    Set("LC_ALL", GetParam().lcAll);
    Set("LC_MESSAGES", GetParam().lcMessages);
    Set("LANG", GetParam().lang);
    Set("LANGUAGE", GetParam().language);
  }
  static void Set(const char* name, const char* value) {
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  /// The languages with SDL asked for its preferred locales.
  static std::vector<std::string> AsSdlReportsThem() {
    std::vector<std::string> codes;
    auto add = [&codes](const std::string& code) {
      if (!code.empty() && std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
    };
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
};

TEST_P(SystemLanguagesTest, AreTheLanguagesSdlReports) {
  const std::vector<std::string> read = SystemLanguages();
  EXPECT_FALSE(SdlLibraryLoaded());
  EXPECT_EQ(read, AsSdlReportsThem());
}

INSTANTIATE_TEST_SUITE_P(
    Platform, SystemLanguagesTest,
    ::testing::Values(LocaleEnvironment{"nothing_set", nullptr, nullptr, nullptr, nullptr},
                      LocaleEnvironment{"lang_only", nullptr, nullptr, "de_DE.UTF-8", nullptr},
                      LocaleEnvironment{"lang_and_list", nullptr, nullptr, "de_DE.UTF-8", "fr:en_GB:es"},
                      LocaleEnvironment{"list_only", nullptr, nullptr, nullptr, "es_ES:pt_BR"},
                      LocaleEnvironment{"c_locale", "C", nullptr, "C.UTF-8", ""},
                      LocaleEnvironment{"messages_over_lang", nullptr, "it_IT", "en_US", "en_US:de::@euro:ja"},
                      LocaleEnvironment{"all_over_the_rest", "pt_PT", "it_IT", "sr_RS@latin", "POSIX:nl"},
                      LocaleEnvironment{"empty_lang", nullptr, nullptr, "", "fr_CA.ISO-8859-1"}),
    [](const ::testing::TestParamInfo<LocaleEnvironment>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lh
