/*
 * Turns random draws into input events for a running headless game. Act picks a gesture, Tap, Drag
 * or Back stamps its events on the game's real-time clock and hands them to the input system, and
 * Wait steps the frames until they are delivered. One generator feeds the random choices, so an
 * extra draw shifts what follows for a given seed. Entity pointers are looked up again for each
 * action, because the frames run by Wait may destroy what they point to.
 */
#include "tests/e2e/Monkey.h"

#include <algorithm>

#include "core/Master.h"
#include "engine/core/Entity.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/InputScript.h"
#include "engine/platform/InputSystem.h"
#include "tests/support/HeadlessGame.h"
#include "ui/UIController.h"

namespace lh::test {
namespace {

constexpr double kFrame = HeadlessGame::kFrame;
/// The virtual screen, pixels.
constexpr float kWidth = 1280;
constexpr float kHeight = 720;
/// One world unit is 360 virtual pixels, with every camera at its root's origin.
constexpr float kPixelsPerUnit = 360;
/// Colliders wider than this are touch blockers and backdrops, not things to press.
constexpr float kLargestPressable = 700;

// Walks the tree depth first, parent before children. An inactive or destroyed entity ends its
// whole branch, while one that is merely too large is left out and its children are still visited.
void Collect(const Entity& e, std::vector<const Entity*>& into) {
  if (!e.ActiveInHierarchy() || e.IsDestroyed()) return;
  if (const auto* box = e.GetComponent<BoxCollider>(); box && box->TakesPart()) {
    const Rect r = box->WorldBox();
    // Both sides must fit: 700 pixels are about 1.94 world units, so a box 2 units wide is dropped
    // however low it is.
    if (r.size.x * kPixelsPerUnit <= kLargestPressable && r.size.y * kPixelsPerUnit <= kLargestPressable)
      into.push_back(&e);
  }
  for (const auto& child : e.Children()) Collect(*child, into);
}

// The parent's name is checked too, so a "Button_Yes" in another dialog stays pressable.
bool IsExitYes(const Entity& e) {
  const Entity* parent = e.Parent();
  return e.Name() == "Button_Yes" && parent && parent->Name() == "ExitGameDialog";
}

}  // namespace

// Screen y grows downwards and world y upwards, hence the minus. An entity at (1, 0.5) lands at
// (640 + 360, 360 - 180) = (1000, 180).
Vec2 Monkey::ScreenPoint(const Entity& entity) {
  const Vec2 p = entity.Position();
  return {kWidth / 2 + p.x * kPixelsPerUnit, kHeight / 2 - p.y * kPixelsPerUnit};
}

std::vector<const Entity*> Monkey::Pressable() const {
  std::vector<const Entity*> found;
  for (const auto& root : game_.GetWorld().Roots()) Collect(*root, found);
  std::erase_if(found, [](const Entity* e) { return IsExitYes(*e); });
  return found;
}

const Entity* Monkey::TopDialog() const {
  const Entity* top = nullptr;
  for (const Handle<Entity>& d : UIController::Dialog::listDialogShowing()) {
    // The last live handle in the list wins; handles whose entity is gone are skipped.
    if (const Entity* e = d.Get()) top = e;
  }
  return top;
}

float Monkey::Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); }

void Monkey::Tap(Vec2 screen) {
  const double now = game_.GetWorld().GetTime().RealTimeSinceStartup() + kFrame;
  game_.GetWorld().GetSystem<InputSystem>()->Replay(
      {{now, InputEvent::Kind::Down, screen, {}}, {now + 3 * kFrame, InputEvent::Kind::Up, screen, {}}});
}

// With 4 moves the press comes on frame 1 from now, the moves on frames 2 to 5 and the release on
// frame 6. The last move has t = 1, so the pointer is already at the target when it is let go.
void Monkey::Drag(Vec2 from, Vec2 to, int moves) {
  const double now = game_.GetWorld().GetTime().RealTimeSinceStartup() + kFrame;
  std::vector<InputEvent> events{{now, InputEvent::Kind::Down, from, {}}};
  for (int i = 1; i <= moves; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(moves);
    events.push_back({now + i * kFrame, InputEvent::Kind::Move, from + (to - from) * t, {}});
  }
  events.push_back({now + (moves + 1) * kFrame, InputEvent::Kind::Up, to, {}});
  game_.GetWorld().GetSystem<InputSystem>()->Replay(std::move(events));
}

void Monkey::Back() {
  const double now = game_.GetWorld().GetTime().RealTimeSinceStartup() + kFrame;
  game_.GetWorld().GetSystem<InputSystem>()->Replay({{now, InputEvent::Kind::Key, {}, "Escape"}});
}

void Monkey::Wait(double seconds) {
  auto* input = game_.GetWorld().GetSystem<InputSystem>();
  while (input->PendingScriptEvents() > 0 && !game_.GetWorld().QuitRequested()) game_.Step();
  // The pause counts from the delivery of the last event, so a long drag does not eat into it.
  game_.RunFor(seconds);
}

void Monkey::NoteScene() {
  const std::string& scene = game_.GetWorld().Scenes().CurrentScene();
  if (std::find(scenes_.begin(), scenes_.end(), scene) == scenes_.end()) scenes_.push_back(scene);
}

Vec2 Monkey::AnyPoint() {
  // The exit question's "Yes" is the one place the monkey leaves alone.
  const Entity* dialog = TopDialog();
  const Entity* yes = dialog && dialog->Name() == "ExitGameDialog"
                          ? Master::GetChildByName(const_cast<Entity*>(dialog), "Button_Yes")
                          : nullptr;
  const BoxCollider* box = yes ? yes->GetComponent<BoxCollider>() : nullptr;
  // Draws again until the point misses the button, so the number of random draws used depends on
  // what is shown.
  while (true) {
    const Vec2 p{Uniform(0, kWidth), Uniform(0, kHeight)};
    if (!box) return p;
    // The inverse of ScreenPoint: (1000, 180) gives (1, 0.5) again.
    const Vec2 world{(p.x - kWidth / 2) / kPixelsPerUnit, (kHeight / 2 - p.y) / kPixelsPerUnit};
    if (!box->WorldBox().Contains(world)) return p;
  }
}

void Monkey::Act() {
  NoteScene();
  const float roll = Uniform(0, 1);
  const auto pressable = Pressable();
  // Out of 100 rolls about 6 press back, 49 go to a pressable entity, 30 tap anywhere and 15 drag
  // anywhere. With nothing to press, the 49 fall through to the tap anywhere.
  if (roll < 0.06f) {
    Back();
  } else if (roll < 0.55f && !pressable.empty()) {
    // The distribution includes both bounds, hence size - 1; the check for an empty list above
    // keeps that from wrapping round.
    const Entity* target = pressable[std::uniform_int_distribution<size_t>(0, pressable.size() - 1)(random_)];
    const Vec2 at = ScreenPoint(*target);
    // Cards and units are dragged about as often as they are tapped.
    if (Uniform(0, 1) < 0.3f) {
      Drag(at, AnyPoint(), static_cast<int>(Uniform(5, 40)));
    } else {
      Tap(at);
    }
  } else if (roll < 0.85f) {
    Tap(AnyPoint());
  } else {
    Drag(AnyPoint(), AnyPoint(), static_cast<int>(Uniform(5, 40)));
  }
  ++actions_;
  Wait(Uniform(0.05f, 2.0f));
}

bool Monkey::WayHome(int maxSteps) {
  World& world = game_.GetWorld();
  for (int step = 0; step < maxSteps && !world.QuitRequested(); ++step) {
    const Entity* dialog = TopDialog();
    const std::string name = dialog ? dialog->Name() : "";
    // Any other dialog, or none, leaves the button null, and the step then presses back.
    const char* button = name == "ExitGameDialog"                                     ? "Button_Yes"
                         : name == "PauseGame" || name == "LevelCompleteDialog" ? "MenuButton"
                                                                                      : nullptr;
    const Entity* target = button ? Master::GetChildByName(const_cast<Entity*>(dialog), button) : nullptr;
    if (target && target->ActiveInHierarchy()) {
      Tap(ScreenPoint(*target));
    } else {
      Back();
    }
    Wait(2.5);
  }
  // Asked again after the loop, so a quit during the last step still counts.
  return world.QuitRequested();
}

}  // namespace lh::test
