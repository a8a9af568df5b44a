/*
 * Edits a UTF-8 string at its end and mirrors it into a label. Focus registers OnSdlEvent with
 * SDL, which passes typed text and keys on to InsertText, Backspace or Blur; each change of the
 * text ends in Show. SDL holds a raw pointer to the focused input, so Blur has to run before the
 * object goes away, which OnDisable and OnDestroy see to.
 */
#include "engine/ui/TextInput.h"

#include <algorithm>

#include <SDL.h>

#include "engine/core/Entity.h"
#include "engine/ui/Label.h"

namespace lh {

TextInput* TextInput::focused_ = nullptr;

namespace {

/// Bytes of the UTF-8 sequence starting at `text[at]`, or 0 when it is not a valid one.
size_t SequenceLength(std::string_view text, size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  size_t length = 0;
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 could only start overlong forms, and bytes above 0xF4 would pass the end of
  // Unicode, so none of them counts as a lead byte. A stray continuation byte is turned down as
  // well.
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  else return 0;
  if (at + length > text.size()) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 0;
  }
  return length;
}

}  // namespace

size_t Utf8Length(std::string_view text) {
  size_t count = 0;
  for (size_t at = 0; at < text.size();) {
    const size_t n = SequenceLength(text, at);
    // An invalid byte is stepped over alone and not counted, so counting resumes at the next valid
    // sequence.
    at += n ? n : 1;
    if (n) ++count;
  }
  return count;
}

// Copies whole sequences, so the limit never cuts a character in half. Dropped bytes and control
// characters use up none of it.
std::string Utf8Clip(std::string_view text, size_t maxCharacters) {
  std::string out;
  size_t count = 0;
  for (size_t at = 0; at < text.size() && count < maxCharacters;) {
    const size_t n = SequenceLength(text, at);
    if (n == 0) {
      ++at;
      continue;
    }
    // Control characters other than the line break never enter the text.
    if (n > 1 || static_cast<unsigned char>(text[at]) >= 0x20 || text[at] == '\n') {
      out.append(text.substr(at, n));
      ++count;
    }
    at += n;
  }
  return out;
}

void TextInput::Describe(ClassInfo<TextInput>& c) {
  c.Field("label", &TextInput::label);
  c.Field("maxLength", &TextInput::maxLength);
  c.Field("placeholder", &TextInput::placeholder);
  c.Field("placeholderColor", &TextInput::placeholderColor);
  c.Message("OnClick", &TextInput::OnClick);
}

void TextInput::Awake() {
  if (!label) {
    if (Entity* child = GetEntity().FindChild("Text")) label = child->GetComponent<Label>();
  }
  if (Label* shown = label.Get()) {
    // The label's own colour has to be read before Show, which may paint it in the placeholder's
    // colour. The label's initial text becomes the input's text.
    textColor_ = shown->color;
    colorKept_ = true;
    text_ = Utf8Clip(shown->Text(), static_cast<size_t>(std::max(0, maxLength)));
  }
  Show();
}

void TextInput::OnDisable() { Blur(); }

void TextInput::OnDestroy() { Blur(); }

size_t TextInput::CharacterCount() const { return Utf8Length(text_); }

void TextInput::SetText(std::string_view text) {
  text_ = Utf8Clip(text, static_cast<size_t>(std::max(0, maxLength)));
  Show();
}

void TextInput::InsertText(std::string_view typed) {
  const size_t limit = static_cast<size_t>(std::max(0, maxLength));
  // The inner min keeps the unsigned subtraction from wrapping: with 8 characters and a limit
  // lowered to 5, the room is 0.
  const size_t room = limit - std::min(CharacterCount(), limit);
  text_ += Utf8Clip(typed, room);
  Show();
}

void TextInput::Backspace() {
  if (text_.empty()) return;
  // Walks back over continuation bytes (binary 10xxxxxx) to the lead byte. For a final "é", bytes
  // C3 A9, it steps from A9 to C3 and cuts both.
  size_t at = text_.size() - 1;
  while (at > 0 && (static_cast<unsigned char>(text_[at]) & 0xC0) == 0x80) --at;
  text_.resize(at);
  Show();
}

void TextInput::Focus() {
  if (IsFocused()) return;
  // The old input must let go first: its Blur stops SDL's text input, which would end the new
  // entry if it came afterwards.
  if (focused_) focused_->Blur();
  focused_ = this;
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    SDL_AddEventWatch(&TextInput::OnSdlEvent, this);
    SDL_StartTextInput();
  }
}

void TextInput::Blur() {
  // Disabling an input that lacks the focus must not end another one's entry.
  if (!IsFocused()) return;
  focused_ = nullptr;
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    SDL_DelEventWatch(&TextInput::OnSdlEvent, this);
    SDL_StopTextInput();
  }
}

int TextInput::OnSdlEvent(void* self, SDL_Event* event) {
  auto* input = static_cast<TextInput*>(self);
  if (!input->IsFocused()) return 1;
  if (event->type == SDL_TEXTINPUT) {
    input->InsertText(event->text.text);
  } else if (event->type == SDL_KEYDOWN) {
    const SDL_Keycode key = event->key.keysym.sym;
    if (key == SDLK_BACKSPACE) input->Backspace();
    // Return ends the entry without adding a line break, and Escape keeps what was typed.
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_ESCAPE) input->Blur();
  }
  return 1;
}

void TextInput::Show() {
  Label* shown = label.Get();
  if (!shown) return;
  if (text_.empty()) {
    shown->SetText(placeholder);
    shown->SetColor(placeholderColor);
  } else {
    shown->SetText(text_);
    // A label assigned after Awake has no remembered colour, so its colour is left alone here.
    if (colorKept_) shown->SetColor(textColor_);
  }
}

}  // namespace lh
