/*
 * Prepares a screen's UI when its controller wakes and runs the dialog stack that the screens
 * share. Awake resolves the scene's entities, has FindDialogRoot create or adopt the dialog root
 * and empty the stack, and only then calls the hooks AssignObject and OnCreate. ShowDialog appends
 * a dialog to the list and CloseDialog takes it out once its slide has ended, so the last live
 * entry is the dialog on top; ScreenShown and the panel depths depend on that order. Work that
 * follows an animation sits in tween callbacks, which hold handles because the entity may be gone
 * by then.
 */
#include "ui/UIController.h"

#include "engine/platform/InputSystem.h"

#include <algorithm>

#include "core/Master.h"
#include "core/PlayerOptions.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/AlphaTween.h"
#include "engine/ui/InstantiateAsChild.h"
#include "engine/ui/Panel.h"
#include "progress/TutorialController.h"
#include "ui/Transition.h"

namespace lh {

namespace {

// The dialogs shown in one game, a part of its registry.
struct ShownDialogs {
  // Entries can outlive their entities, so readers test each handle before using it.
  std::vector<Handle<Entity>> list;
};

// The order is a contract: pos is filled in it, and the show and close types are cast to an index
// into pos, so 1 must stay the top.
constexpr const char* kMarkers[5] = {"Pos_Left", "Pos_Top", "Pos_Right", "Pos_Bottom", "Pos_Center"};
constexpr int kCenter = 4;

/// The first entity named `name` among every root of the world, hidden ones included.
Entity* FindAnywhere(const World& world, std::string_view name) {
  for (const auto& root : world.Roots()) {
    if (Entity* found = Master::GetChildByName(root.get(), name)) return found;
  }
  return nullptr;
}

Camera* CameraOf(Entity* holder) { return holder ? holder->GetComponent<Camera>() : nullptr; }

/// True when the template's root entity carries a dialog component (through nested templates too).
bool MakesDialog(const TemplateNode& node, TemplateCache& templates) {
  for (const ComponentDeclaration& component : node.components) {
    // The declaration only names a class, so a throwaway instance is made for the dynamic_cast to
    // test; classes derived from DialogController count too.
    auto scratch = component.info->Create();
    if (dynamic_cast<DialogController*>(scratch.get())) return true;
  }
  // A root that is itself an instance of another template can get its dialog component from there,
  // so the search goes on into that template's first root.
  if (!node.isInstance) return false;
  const Template* nested = templates.FindTemplate(node.templatePath);
  return nested && !nested->Roots().empty() && MakesDialog(nested->Roots().front(), templates);
}

void SetPanelDepth(Entity* dialog, int depth) {
  if (Panel* panel = dialog ? dialog->GetComponent<Panel>() : nullptr) panel->SetDepth(depth);
}

void SetPanelAlpha(Entity& dialog, float alpha) {
  if (auto* panel = dialog.GetComponent<Panel>()) panel->SetAlpha(alpha);
}

void SetActiveIfThere(const Handle<Entity>& e, bool active) {
  if (Entity* entity = e.Get()) entity->SetActive(active);
}

}  // namespace

// Callers get a reference to the stack itself, so their pushes and erases are seen by every
// screen. The fallback list is emptied on each call: what is pushed without a running game is gone
// at the next one.
std::vector<Handle<Entity>>& UIController::Dialog::listDialogShowing() {
  if (GameRegistry* registry = GameRegistry::Current()) return registry->Part<ShownDialogs>().list;
  static std::vector<Handle<Entity>> none;  // no game runs: nothing is shown and nothing is kept
  none.clear();
  return none;
}

void UIController::Describe(ClassInfo<UIController>&) {}

void UIController::Awake() {
  World& world = GetWorld();
  Entity* root = GetEntity().Name() == "UI Root" ? &GetEntity() : world.Find("UI Root");
  uiRoot = root;
  camera = CameraOf(Master::GetChildByName(root, "Camera"));
  pf_transition = Master::GetTemplateByPath("UI/Transition");
  dialogPanel = Master::GetChildByName(root, "Dialogs");
  // Has to come before the marker lookup below, which searches the same root. The test for an
  // existing child keeps a scene that brings its own markers from getting a second set.
  if (root && !root->FindChild("PosUI")) {
    if (const Template* markers = Master::GetTemplateByPath("PosUI")) {
      if (Entity* made = InstantiateAsChild(*root, *markers)) made->SetName("PosUI");
    }
  }
  for (int i = 0; i < 5; ++i) pos[i] = Master::GetChildByName(root, kMarkers[i]);
  FindDialogRoot();
  if (!Master::UI) Master::UI = this;
  if (auto* input = world.GetSystem<InputSystem>()) {
    // The callback captures this, so OnDestroy has to remove it. Several controllers may be
    // listening at once; the test inside lets only the published one answer the key.
    backListener_ = input->AddBackListener([this] {
      if (Master::UI.Get() == this) OnBack();
    });
  }
  // Both hooks come last so that overrides find uiRoot, pos and the dialog root ready, and
  // OnCreate can use what AssignObject has set.
  AssignObject();
  OnCreate();
}

void UIController::LateUpdate() {
  OnLateTick();
  // The tutorials show only on the screen their step points at; the current screen tells them.
  if (Master::UI.Get() == this) {
    if (TutorialController* tutorial = Master::Tutorial.Get()) tutorial->SetScreen(ScreenShown());
  }
}

std::string UIController::ScreenShown() const {
  std::string screen = GetWorld().Scenes().CurrentScene();
  std::string view;
  // Walks from the newest entry back and skips destroyed ones. A dialog that is sliding out still
  // counts, since CloseDialog unlists it only at the end.
  for (auto d = Dialog::listDialogShowing().rbegin(); d != Dialog::listDialogShowing().rend(); ++d) {
    if (const Entity* dialog = d->Get()) {
      view = dialog->Name();
      break;
    }
  }
  if (view.empty()) view = ViewShown();
  if (!view.empty()) screen += "/" + view;
  return screen;
}

void UIController::FindDialogRoot() {
  World& world = GetWorld();
  Entity* existing = FindAnywhere(world, "Dialog Root");
  if (!existing) {
    // A new dialog root starts a new stack: entries of a root that is gone are dead.
    std::erase_if(Dialog::listDialogShowing(), [](const Handle<Entity>& d) { return !d; });
    if (const Template* t = Master::GetTemplateByPath("UI/Dialogs/Dialog Root")) {
      existing = world.Instantiate(*t);
      if (existing) {
        existing->SetLocalPosition({0, 0});
        SetLayerInTree(*existing, existing->Layer());
        Dialog::root = existing;
      }
    }
  } else if (!Dialog::root) {
    // The entity is in the world but the slot is empty: adopt it instead of making a second root.
    Dialog::root = existing;
  }
  Entity* dialogRoot = Dialog::root.Get();
  if (!dialogRoot) return;
  Dialog::blackPanel = Master::GetChildByName(dialogRoot, "Blackpanel");
  Dialog::blockTouch = Master::GetChildByName(dialogRoot, "BlockTouch");
  Dialog::camera = CameraOf(Master::GetChildByName(dialogRoot, "Camera"));
  // A new screen starts with the root hidden: dialogs an earlier screen left open (the title's exit
  // question asked while the curtain to the menu closed) go with that screen; kept, they would stay
  // on the stack unseen and hold every back key of the new one.
  for (const Handle<Entity>& dialog : Dialog::listDialogShowing()) {
    if (Entity* e = dialog.Get()) world.Destroy(*e);
  }
  Dialog::listDialogShowing().clear();
  dialogRoot->SetActive(false);
}

void UIController::OnDestroy() {
  // An id of -1 means that Awake found no input system and registered nothing.
  if (auto* input = GetWorld().GetSystem<InputSystem>(); input && backListener_ >= 0) input->RemoveBackListener(backListener_);
  GetWorld().GetScheduler().StopRoutines(GetEntity());
  GetWorld().GetScheduler().CancelRepeats(*this);
}

void UIController::ShowDialog(const std::string& dialogName, float duration, const std::vector<std::string>& agruments,
                              std::function<void()> onComplete, std::function<void()> onCloseComplete,
                              DialogController::ShowDialogType showDialogType, bool isBlockTouch,
                              bool /*isTouchAnywhereToCloseDialog*/, bool isHighlight) {
  World& world = GetWorld();
  const std::string path = "UI/Dialogs/" + dialogName;
  const Template* t = world.Templates().TemplateExists(path) ? Master::GetTemplateByPath(path) : nullptr;
  if (!t || t->Roots().empty()) {
    Log::Warning("cannot show the dialog " + dialogName + ": there is no template " + path);
    return;
  }
  // The controller fetched further down is used without a null test and relies on this check. All
  // checks stand before the first change, so a refused dialog leaves the screen and stack as they
  // were, and neither callback runs.
  if (!MakesDialog(t->Roots().front(), world.Templates())) {
    Log::Warning("cannot show the dialog " + dialogName + ": its template has no dialog component");
    return;
  }
  Entity* dialogRoot = Dialog::root.Get();
  if (!dialogRoot) {
    Log::Warning("cannot show the dialog " + dialogName + ": there is no dialog root");
    return;
  }

  dialogRoot->SetActive(true);
  SetActiveIfThere(Dialog::blockTouch, isBlockTouch);
  SetActiveIfThere(Dialog::blackPanel, isHighlight);

  std::erase_if(Dialog::listDialogShowing(), [](const Handle<Entity>& d) { return !d; });
  // Dead entries were dropped first, or they would use up depth numbers. With two dialogs shown,
  // the older gets 48 and the other 47; the new one is not listed yet and keeps its template's
  // depth.
  int depth = kStackedDepth;
  for (const Handle<Entity>& shown : Dialog::listDialogShowing()) SetPanelDepth(shown.Get(), depth--);

  Entity* dialog = InstantiateAsChild(*dialogRoot, *t);
  auto* controller = dialog->GetComponent<DialogController>();
  controller->OnOpen(agruments, std::move(onCloseComplete));

  SetPanelAlpha(*dialog, 0);
  AlphaTween::Begin(*dialog, duration, 1);

  Dialog::listDialogShowing().push_back(dialog);

  const int from = static_cast<int>(showDialogType);
  // A type out of range or a missing marker leaves the dialog where its template put it.
  if (from >= 0 && from < 5 && pos[from]) dialog->SetPosition(pos[from]->Position());
  const Vec2 centre = pos[kCenter] ? pos[kCenter]->Position() : dialog->Position();
  Handle<DialogController> shown(controller);
  Tween::Move(*dialog, centre, duration).SetUpdate(true).OnComplete([shown, onComplete = std::move(onComplete)] {
    if (DialogController* c = shown.Get()) c->OnShowComplete();
    if (onComplete) onComplete();
  });
}

void UIController::CloseDialog(Entity* dialog, float speed, std::function<void()> onComplete,
                               DialogController::CloseDialogType closeDialogType, bool, bool, bool) {
  if (!dialog || dialog->IsDestroyed()) return;
  const int to = static_cast<int>(closeDialogType);
  // Only 0 to 3 are sides; the centre (4) and other values fall back to 1, the top.
  const Handle<Entity>& marker = pos[to >= 0 && to < 4 ? to : 1];
  const Vec2 target = marker ? marker->Position() : dialog->Position();

  SetPanelAlpha(*dialog, 1);
  AlphaTween::Begin(*dialog, speed, 0);
  Handle<Entity> closing(dialog);
  Tween::Move(*dialog, target, speed).SetUpdate(true).OnComplete([closing, onComplete = std::move(onComplete)] {
    auto& list = Dialog::listDialogShowing();
    // The closing dialog is still listed here, so a size above 1 means another one remains. With A
    // and B listed and B closing, the size is 2 and entry 0, A, is raised.
    if (list.size() > 1) {
      SetPanelDepth(list[list.size() - 2].Get(), kUncoveredDepth);
    } else {
      SetActiveIfThere(Dialog::root, false);
      SetActiveIfThere(Dialog::blockTouch, false);
      SetActiveIfThere(Dialog::blackPanel, false);
    }
    // Runs after the root was hidden, so a dialog opened from this callback can switch the root on
    // again and keep it on.
    if (onComplete) onComplete();
    std::erase_if(list, [&closing](const Handle<Entity>& d) { return !d || d == closing; });
    if (Entity* e = closing.Get()) e->GetWorld().Destroy(*e);
  });
}

void UIController::Transition(std::function<void()> onHalfComplete, std::function<void()> onComplete, float time,
                              float delay) {
  if (!pf_transition) {
    Log::Warning("no door transition: the template UI/Transition is missing");
    return;
  }
  Entity* curtain = GetWorld().Instantiate(*pf_transition);
  if (!curtain) return;
  curtain->SetLocalPosition({0, 0});
  SetLayerInTree(*curtain, curtain->Layer());
  // The lh:: is needed: inside this class the plain name means the method, not the component.
  if (auto* doors = curtain->GetComponent<lh::Transition>()) {
    // With reduced motion, a time of 0.6 and a delay of 0.4 become 0.3 and 0.2.
    const float share = PlayerOptions::Switch(GetWorld(), PlayerOptions::kReducedMotionKey) ? kReducedMotionShare : 1;
    doors->Play(std::move(onHalfComplete), std::move(onComplete), time * share, delay * share);
  } else {
    Log::Warning("the template UI/Transition has no Transition component");
    GetWorld().Destroy(*curtain);
  }
}

}  // namespace lh
