// Which language the game speaks: the system's at first start, the player's setting "Language"
// after (at once, on the screen already shown), and --lang over both for a scripted run.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "core/LanguageChoice.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferencesSystem.h"
#include "engine/ui/Label.h"
#include "tests/support/HeadlessGame.h"

namespace lh::test {
namespace {

/// Sets LC_ALL for the test and puts the old value back after.
class SystemLocale {
 public:
  explicit SystemLocale(const char* locale) {
    if (const char* old = std::getenv("LC_ALL")) old_ = old;
    setenv("LC_ALL", locale, 1);
  }
  ~SystemLocale() {
    if (old_) setenv("LC_ALL", old_->c_str(), 1);
    else unsetenv("LC_ALL");
  }

 private:
  std::optional<std::string> old_;
};

/// The caption of the title's Play button, as the player reads it.
std::string PlayCaption(HeadlessGame& game) {
  Entity* button = game.GetWorld().Find("Button_Play");
  if (!button) return "(no play button)";
  const Label* label = button->GetComponentInChildren<Label>(true);
  return label ? label->Text() : "(no caption)";
}

void ChooseLanguage(HeadlessGame& game, const std::string& code) {
  auto& prefs = game.GetWorld().GetSystem<PreferencesSystem>()->Prefs();
  prefs.Plain().SetString(LanguageChoice::kPrefKey, code);
  prefs.Save();
}

TEST(LanguageChoice, TheSystemLocalePicksTheLanguageAtFirstStartAndTheSettingWinsAfter) {
  SystemLocale spanish("es_ES.UTF-8");
  TempFolder data;
  {
    HeadlessGame game(1, {}, data.Path());
    game.Start("FirstMenu");
    EXPECT_EQ(PlayCaption(game), "Jugar");
    ChooseLanguage(game, "de");
    game.Step();
    EXPECT_EQ(PlayCaption(game), "Spielen") << "the change shows on the screen already open";
  }
  HeadlessGame again(1, {}, data.Path());
  again.Start("FirstMenu");
  EXPECT_EQ(PlayCaption(again), "Spielen") << "the stored choice wins over the locale";
}

TEST(LanguageChoice, ASystemLanguageWithoutTableOrAChoiceWithoutTableSpeaksEnglish) {
  SystemLocale french("fr_FR.UTF-8");
  HeadlessGame game;
  game.Start("FirstMenu");
  EXPECT_EQ(PlayCaption(game), "Play");
  ChooseLanguage(game, "xx");
  game.Step();
  EXPECT_EQ(PlayCaption(game), "Play");
}

TEST(LanguageChoice, TheLanguageOfTheRunWinsOverTheSetting) {
  TempFolder data;
  {
    HeadlessGame game(1, {}, data.Path());
    ChooseLanguage(game, "es");
  }
  HeadlessGame game(1, {}, data.Path(), "de");
  game.Start("FirstMenu");
  EXPECT_EQ(PlayCaption(game), "Spielen");
  ChooseLanguage(game, "es");
  game.Step();
  EXPECT_EQ(PlayCaption(game), "Spielen");
}

}  // namespace
}  // namespace lh::test
