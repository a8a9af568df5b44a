#pragma once
// What the unit, skill and library panels and their dialogs share: finding the named parts of a
// template (a part that is missing is an authoring error of that template), numbers as the panels
// write them, ids read back from entity names, the upgrade progress icons and the dimmed look of an
// upgrade button that cannot be pressed.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DataError.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"

namespace lh {

class Panel;
class PictureWidget;

namespace PanelParts {

/// Picture of an upgrade step already bought, and of one still to buy.
inline constexpr const char* kProgressEnabled = "Textures/UI/upgrade_progress_icon_enable";
inline constexpr const char* kProgressDisabled = "Textures/UI/upgrade_progress_icon_disable";
/// Alpha of an upgrade button that cannot be pressed (0..1).
inline constexpr float kDimmedAlpha = 0.6f;

/// Opens the unlock notice `dialogName` for the new kinds `ids` (each followed by "-"), or runs
/// `actionAfterClose` at once when there are none or no screen controller to show it.
void ShowUnlockNotice(const char* dialogName, const std::string& ids, std::function<void()> actionAfterClose);

/// The descendant `name` of `root` (inactive ones included); `file` names the template for the error.
Entity& Require(Entity& root, std::string_view name, std::string_view file);

/// The component T of `entity`; `file` and `what` name the template and the part for the error.
template <class T>
T& RequireOn(Entity& entity, std::string_view file, std::string_view what) {
  T* component = entity.GetComponent<T>();
  if (!component)
    throw DataError(std::string(file), 0, std::string(what), "'" + entity.Name() + "' lacks its " + std::string(what));
  return *component;
}

/// The component T of the descendant `name` of `root`.
template <class T>
T& RequireIn(Entity& root, std::string_view name, std::string_view file) {
  return RequireOn<T>(Require(root, name, file), file, name);
}

/// `value` in its shortest decimal form without trailing zeros ("14.4", "2", "0.2").
std::string FloatText(float value);

/// Part `index` (0-based) of `name` split at "_" ("Unit_03_Lock", 1 gives "03"); empty when the
/// name has fewer parts.
std::string NamePart(std::string_view name, size_t index);

/// Gives every icon the picture of a step to buy, then the first `count` the picture of a bought one.
void SetUpgradeProgress(const std::vector<Handle<PictureWidget>>& icons, int count);

/// The pictures of the children of `progress`, in child order.
std::vector<Handle<PictureWidget>> ProgressIcons(Entity& progress, std::string_view file);

/// An upgrade button that can be pressed shows at alpha 1 with its collider on; otherwise dimmed to
/// kDimmedAlpha with its collider off. The collider is the first one on or below the panel's entity.
void SetButtonEnabled(Panel& buttonPanel, bool enabled);

/// Whether the collider on or below `entity` takes presses.
bool IsColliderEnabled(const Entity& entity);

/// Plays the effect `name` at `volume` (−1: the effects' own volume) when the audio controller runs.
void PlaySound(const char* name, float volume);

/// Shows `text` on the label entity `label` for `seconds` of real time, then hides it; a second
/// call before then starts the time again.
void ShowForAWhile(Entity& label, const std::string& text, float seconds);

}  // namespace PanelParts
}  // namespace lh
