#include "engine/platform/TwoButtonPopup.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace lh {

namespace {
std::vector<TwoButtonPopup::Shown>& Popups() {
  static std::vector<TwoButtonPopup::Shown> shown;
  return shown;
}

constexpr int kYes = 1;
constexpr int kNo = 0;

bool AskWithMessageBox(const std::string& title, const std::string& message) {
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kNo, "No"},
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kYes, "Yes"},
  };
  SDL_MessageBoxData data{};
  data.flags = SDL_MESSAGEBOX_INFORMATION;
  data.window = SDL_GetKeyboardFocus();
  data.title = title.c_str();
  data.message = message.c_str();
  data.numbuttons = 2;
  data.buttons = buttons;
  int pressed = kNo;
  if (SDL_ShowMessageBox(&data, &pressed) != 0) {
    Log::Warning(std::string("Could not show the popup: ") + SDL_GetError());
    return false;
  }
  return pressed == kYes;
}
}  // namespace

void TwoButtonPopup::Show(const World& world, const std::string& title, const std::string& message,
                          const std::function<void(bool yes)>& onAnswer) {
  bool yes = false;
  if (world.Options().headless) {
    yes = world.GetSettings().Get("popupHeadlessAnswer", "no") == "yes";
    Log::Info("Popup \"" + title + "\": " + message + " (answered " + (yes ? "Yes" : "No") + " without a window)");
  } else {
    yes = AskWithMessageBox(title, message);
  }
  Popups().push_back({title, message, yes});
  if (onAnswer) onAnswer(yes);
}

const std::vector<TwoButtonPopup::Shown>& TwoButtonPopup::History() { return Popups(); }

void TwoButtonPopup::ClearHistory() { Popups().clear(); }

}  // namespace lh
