#pragma once
// A one-field text input over SDL's text input: a click on its entity (which needs a collider)
// focuses it and starts the platform's text entry (the on-screen keyboard on a phone); typed text
// is added at the end, Backspace removes the last character, Return or Escape ends the entry, and so
// does hiding the entity. `label` shows the text, or `placeholder` in `placeholderColor` while it
// is empty. Only one input is focused at a time.
//
//   <Entity name="Input"><SpriteWidget size="600 200" fitCollider="true"/><BoxCollider/>
//     <TextInput label="Text" maxLength="500" placeholder="Tell us more..."/>
//     <Entity name="Text"><Label size="560 180" wrap="true" hAlign="0" vAlign="0"/></Entity></Entity>

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

union SDL_Event;

namespace lh {

class Label;

class TextInput : public Component {
 public:
  /// Shows the text; a child label named "Text" when none is given.
  Handle<Label> label;
  /// Largest number of characters (not bytes).
  int maxLength = 500;
  /// Shown while the text is empty.
  std::string placeholder;
  Color placeholderColor{0.5f, 0.5f, 0.5f, 1};

  static void Describe(ClassInfo<TextInput>& c);
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

  const std::string& Text() const { return text_; }
  /// Characters (UTF-8 code points) of the text.
  size_t CharacterCount() const;
  /// Replaces the text (cut to `maxLength` characters).
  void SetText(std::string_view text);
  /// Adds typed text at the end, as far as `maxLength` allows; invalid UTF-8 is dropped.
  void InsertText(std::string_view typed);
  /// Removes the last character.
  void Backspace();

  void Focus();
  void Blur();
  bool IsFocused() const { return focused_ == this; }

  /// UI event: a click focuses the input.
  void OnClick() { Focus(); }

 private:
  static int OnSdlEvent(void* self, SDL_Event* event);
  void Show();

  std::string text_;
  Color textColor_{1, 1, 1, 1};
  bool colorKept_ = false;
  static TextInput* focused_;
};

/// Characters (UTF-8 code points) of `text`.
size_t Utf8Length(std::string_view text);
/// The valid UTF-8 of `text`, at most `maxCharacters` characters of it.
std::string Utf8Clip(std::string_view text, size_t maxCharacters);

}  // namespace lh
