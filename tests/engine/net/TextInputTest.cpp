/*
 * Checks a text field through its entered text, its character count and the label that shows it.
 * The fixture starts a headless game and puts the label on a child of the field's entity, and each
 * test then drives the TextInput directly and compares both components.
 */
#include <gtest/gtest.h>

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "tests/support/HeadlessGame.h"

namespace lh {
namespace {

class TextInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g.Start("Play");
    Entity& field = g.GetWorld().CreateEntity("Field");
    Entity& text = g.GetWorld().CreateEntity("Text", &field);
    label = &text.AddComponent<Label>();
    // A recognisable colour: the first test expects its blue of 0.3 back once typed text replaces
    // the placeholder.
    label->color = Color{0.1f, 0.2f, 0.3f, 1};
    input = &field.AddComponent<TextInput>();
  }

  test::HeadlessGame g;
  Label* label = nullptr;
  TextInput* input = nullptr;
};

TEST_F(TextInputTest, TypingBackspaceAndThePlaceholder) {
  input->placeholder = "Write here";
  input->SetText("");
  EXPECT_EQ(label->Text(), "Write here");
  EXPECT_EQ(label->color.r, input->placeholderColor.r);
  input->InsertText("Gr");
  // The literal is split because a hex escape takes in every hex digit that follows, and the "a"
  // of "at" is one.
  input->InsertText("\xC3\xA9" "at");  // "éat": one character of two bytes
  EXPECT_EQ(input->Text(), "Gr\xC3\xA9" "at");
  EXPECT_EQ(input->CharacterCount(), 5u);
  EXPECT_EQ(label->Text(), input->Text());
  EXPECT_FLOAT_EQ(label->color.b, 0.3f);
  // Three calls remove "t", "a" and the two-byte "é", four bytes in all, so deletion goes by
  // character.
  input->Backspace();
  input->Backspace();
  input->Backspace();
  EXPECT_EQ(input->Text(), "Gr");
}

TEST_F(TextInputTest, KeepsToMaxLengthInCharactersAndDropsInvalidText) {
  input->maxLength = 4;
  // With the two invalid bytes dropped, a, b, c and € fill the four places, and "de" no longer
  // fits.
  input->InsertText("ab\x01\xFF" "c\xE2\x82\xAC" "de");  // a control byte, a stray byte, then "c€de"
  EXPECT_EQ(input->Text(), "abc\xE2\x82\xAC");
  EXPECT_EQ(input->CharacterCount(), 4u);
  input->InsertText("more");
  EXPECT_EQ(input->CharacterCount(), 4u);
}

TEST_F(TextInputTest, AClickFocusesAndHidingEndsTheEntry) {
  input->OnClick();
  EXPECT_TRUE(input->IsFocused());
  input->GetEntity().SetActive(false);
  EXPECT_FALSE(input->IsFocused());
}

}  // namespace
}  // namespace lh
