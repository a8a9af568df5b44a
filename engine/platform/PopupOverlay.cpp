/*
 * Shows yes/no questions one at a time in a modal popup built in code. Ask creates the popup for
 * the first question and queues later ones behind it. The buttons, the back button and the Enter
 * keys all end in Answer, which removes the front question, then shows the next or destroys the
 * popup, and last runs the callback. A popup with an empty queue counts as gone.
 */
#include "engine/platform/PopupOverlay.h"

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventCamera.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/SpriteWidget.h"

namespace lh {
namespace {

// Showing finds the popup among the world's roots by this name.
constexpr const char* kRootName = "Two Button Popup";
/// One world unit is 360 virtual pixels: the root scales its children to virtual pixels.
constexpr float kPixel = 1.0f / 360.0f;

// `position` is relative to `parent`, in virtual pixels. The layer is set on every child because
// the popup's camera is masked to that layer alone.
Entity& Child(World& world, Entity& parent, const char* name, Vec2 position) {
  Entity& e = world.CreateEntity(name, &parent);
  e.SetLayer(PopupOverlay::kLayer);
  e.SetLocalPosition(position);
  return e;
}

SpriteWidget& AddBox(Entity& e, Vec2 size, Color color, int depth, bool takesPresses) {
  auto& box = e.AddComponent<SpriteWidget>();
  box.size = size;
  box.color = color;
  box.depth = depth;
  if (takesPresses) {
    e.AddComponent<BoxCollider>();
    box.fitCollider = true;
    box.FitCollider();
  }
  return box;
}

Label& AddLabel(Entity& e, Vec2 size, float fontSize, int depth) {
  Label& label = e.AddComponent<Label>();
  label.size = size;
  label.fontSize = fontSize;
  label.depth = depth;
  label.wrap = true;
  return label;
}

}  // namespace

void PopupOverlay::Ask(World& world, Question question) {
  PopupOverlay* overlay = Showing(world);
  if (!overlay) {
    Entity& root = world.CreateEntity(kRootName);
    root.SetLayer(kLayer);
    root.SetLocalScale({kPixel, kPixel});
    root.KeepOnSceneLoad();
    overlay = &root.AddComponent<PopupOverlay>();
    overlay->Build();
  }
  overlay->questions_.push_back(std::move(question));
  // A second question makes the count 2 and leaves the text on screen alone; Answer shows it when
  // its turn comes.
  if (overlay->questions_.size() == 1) overlay->ShowCurrent();
}

// Passes over a popup whose last question was answered, so an Ask made from inside that answer's
// callback builds a new popup instead of queueing on one already given to Destroy.
PopupOverlay* PopupOverlay::Showing(const World& world) {
  for (const auto& root : world.Roots()) {
    if (root->IsDestroyed() || root->Name() != kRootName) continue;
    PopupOverlay* overlay = root->GetComponent<PopupOverlay>();
    if (overlay && !overlay->questions_.empty()) return overlay;
  }
  return nullptr;
}

void PopupOverlay::Build() {
  World& world = GetWorld();
  Entity& root = GetEntity();
  root.AddComponent<Panel>().depth = 1;
  Entity& camera = Child(world, root, "Camera", {});
  camera.AddComponent<Camera>().SetCullingMask(1u << kLayer);
  camera.GetComponent<Camera>()->depth = kCameraDepth;
  camera.AddComponent<EventCamera>();

  // The backdrop dims the screen and takes every press meant for it: the popup is modal.
  AddBox(Child(world, root, "Backdrop", {}), {4000, 4000}, {0, 0, 0, 0.6f}, 0, true);
  // Frame is 16 larger than Box each way, which leaves a border of (780 - 764) / 2 = 8 pixels.
  AddBox(Child(world, root, "Frame", {0, 0}), {780, 380}, {0.86f, 0.72f, 0.38f, 1}, 1, false);
  AddBox(Child(world, root, "Box", {0, 0}), {764, 364}, {0.14f, 0.16f, 0.22f, 1}, 2, false);
  AddLabel(Child(world, root, "Title", {0, 135}), {700, 50}, 34, 3).color = {1, 0.86f, 0.45f, 1};
  AddLabel(Child(world, root, "Message", {0, 45}), {700, 120}, 28, 3);
  Label& keys = AddLabel(Child(world, root, "Keys", {0, -165}), {700, 30}, 18, 3);
  keys.color = {0.75f, 0.75f, 0.8f, 1};
  keys.textKey = "popup.keys";
  keys.FollowLanguage();

  struct Choice {
    const char* name;
    const char* caption;  ///< key of the caption
    float x;
    Color color;
    bool yes;
  };
  for (const Choice& c : {Choice{"Button_No", "common.no", -150, {0.42f, 0.44f, 0.5f, 1}, false},
                          Choice{"Button_Yes", "common.yes", 150, {0.22f, 0.6f, 0.3f, 1}, true}}) {
    Entity& button = Child(world, root, c.name, {c.x, -95});
    AddBox(button, {230, 80}, c.color, 4, true);
    // Copied because `c` refers to a loop element that is gone by the time a press runs the
    // action.
    const bool yes = c.yes;
    button.AddComponent<Button>().onClickAction = [this, yes](Entity&) { Answer(yes); };
    Label& caption = AddLabel(Child(world, button, "Caption", {}), {230, 50}, 32, 5);
    caption.textKey = c.caption;
    caption.FollowLanguage();
  }

  // Back means No while the popup holds the capture; the id is kept for OnDestroy to release.
  if (auto* input = world.GetSystem<InputSystem>()) backCapture_ = input->CaptureBack([this] { Answer(false); });
}

void PopupOverlay::ShowCurrent() {
  Entity& root = GetEntity();
  const Question& q = Current();
  auto text = [&root](const char* name, const std::string& value) {
    if (Entity* e = root.FindChild(name)) {
      if (auto* label = e->GetComponent<Label>()) label->SetText(value);
    }
  };
  text("Title", q.title);
  text("Message", q.message);
}

// The question is moved out before the pop destroys it, and its callback runs last, when the queue
// is up to date and no member is needed any more. Once the queue is empty, further calls do
// nothing.
void PopupOverlay::Answer(bool yes) {
  if (questions_.empty()) return;
  Question answered = std::move(questions_.front());
  questions_.pop_front();
  if (questions_.empty()) {
    GetWorld().Destroy(GetEntity());
  } else {
    ShowCurrent();
  }
  if (answered.onAnswer) answered.onAnswer(yes);
}

void PopupOverlay::Update() {
  const auto* input = GetWorld().GetSystem<InputSystem>();
  if (input && (input->KeyPressed("Return") || input->KeyPressed("Keypad Enter"))) Answer(true);
}

void PopupOverlay::OnDestroy() {
  if (backCapture_ < 0) return;
  if (auto* input = GetWorld().GetSystem<InputSystem>()) input->ReleaseBack(backCapture_);
  backCapture_ = -1;
}

}  // namespace lh
