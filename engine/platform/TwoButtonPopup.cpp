/*
 * Asks a yes/no question and records the answer in a process-wide list, at once from a setting in
 * a headless run, otherwise when the callback given to PopupOverlay is called.
 */
#include "engine/platform/TwoButtonPopup.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PopupOverlay.h"

namespace lh {

namespace {
std::vector<TwoButtonPopup::Shown>& Popups() {
  static std::vector<TwoButtonPopup::Shown> shown;
  return shown;
}
}  // namespace

void TwoButtonPopup::Show(World& world, const std::string& title, const std::string& message,
                          const std::function<void(bool yes)>& onAnswer) {
  if (world.Options().headless) {
    const bool yes = world.GetSettings().Get("popupHeadlessAnswer", "no") == "yes";
    Log::Info("Popup \"" + title + "\": " + message + " (answered " + (yes ? "Yes" : "No") + " without a window)");
    // Recorded before onAnswer runs, so the callback already finds this popup in History.
    Popups().push_back({title, message, yes});
    if (onAnswer) onAnswer(yes);
    return;
  }
  Log::Info("Popup \"" + title + "\": " + message);
  // The lambda keeps its own copies, since Show may have returned by the time of the answer.
  PopupOverlay::Ask(world, {title, message, [title, message, onAnswer](bool yes) {
                              Popups().push_back({title, message, yes});
                              if (onAnswer) onAnswer(yes);
                            }});
}

const std::vector<TwoButtonPopup::Shown>& TwoButtonPopup::History() { return Popups(); }

void TwoButtonPopup::ClearHistory() { Popups().clear(); }

}  // namespace lh
