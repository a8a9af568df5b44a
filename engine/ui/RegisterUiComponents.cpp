/*
 * Puts the UI toolkit's component classes into the registry, each under its own class name. The
 * tags in templates, such as Label or Panel, use the same names, so renaming an entry here would
 * leave existing templates behind.
 */
#include "engine/ui/RegisterUiComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/AlphaTween.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorTween.h"
#include "engine/ui/DragScroll.h"
#include "engine/ui/EventCamera.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/PositionTween.h"
#include "engine/ui/ScaleTween.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpringMover.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/Table.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/TextureWidget.h"
#include "engine/ui/Widget.h"

namespace lh {

void RegisterUiComponents(ComponentRegistry& r) {
  // PictureWidget has no entry of its own, only the two kinds derived from it. A new component
  // class needs a line here for this call to register it.
  r.Add<Widget>("Widget");
  r.Add<TextureWidget>("TextureWidget");
  r.Add<SpriteWidget>("SpriteWidget");
  r.Add<Label>("Label");
  r.Add<Panel>("Panel");
  r.Add<Slider>("Slider");
  r.Add<Button>("Button");
  r.Add<Grid>("Grid");
  r.Add<Table>("Table");
  r.Add<TextInput>("TextInput");
  r.Add<SpringMover>("SpringMover");
  r.Add<DragScroll>("DragScroll");
  r.Add<AlphaTween>("AlphaTween");
  r.Add<ColorTween>("ColorTween");
  r.Add<PositionTween>("PositionTween");
  r.Add<ScaleTween>("ScaleTween");
  r.Add<EventCamera>("EventCamera");
  r.Add<ParticleSystem>("ParticleSystem");
}

}  // namespace lh
