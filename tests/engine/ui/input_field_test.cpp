// Text field editing: the buffer (insert, backspace, delete, caret, multi-byte characters, the
// character limit) and the field's focus, keys and end-of-edit callbacks.
#include <gtest/gtest.h>

#include "engine/ui/input_field.hpp"
#include "engine/ui/ui_system.hpp"
#include "tests/engine/text/fake_typeface.hpp"

namespace vexlo::ui {
namespace {

// Runs each case on a fresh buffer and checks text and caret after every step, so a wrong
// intermediate state cannot be hidden by a later step that happens to repair it.
TEST(TextEditBuffer, EditsByCharacterNotByByte) {
    enum class Op { Insert, Backspace, Delete, Left, Right, Home, End };
    struct Step {
        Op op;
        std::string text;  // for Insert
        std::string expected;
        // Counted in characters from the start of the text, so it can be smaller than the byte
        // offset. After a three-byte and a four-byte character follow "caf" it is 5, although the
        // text is 10 bytes long.
        std::size_t caret;
    };
    struct Case {
        const char* name;
        // Zero means no limit, as the cases that start with 0 and still take text show.
        std::size_t limit;
        // Goes in through SetText, which leaves the caret behind the last character: one Left on
        // "ACD" gives 2.
        std::string initial;
        std::vector<Step> steps;
    };
    // In the multi-byte case, Left from 5 puts the caret at 4, between the two inserted
    // characters, so Backspace removes the whole three-byte one and leaves 3. In the limit case
    // two characters are already in, so of "XYZ" just "XY" fits under 4. A full buffer then
    // refuses "Q" at the front as well, and the caret stays at 0 instead of moving past text that
    // never went in.
    const Case cases[] = {
        {"typing and erasing",
         0,
         "",
         {{Op::Insert, "AB", "AB", 2},
          {Op::Backspace, "", "A", 1},
          {Op::Backspace, "", "", 0},
          {Op::Backspace, "", "", 0}}},
        {"editing in the middle",
         0,
         "ACD",
         {{Op::Left, "", "ACD", 2},
          {Op::Left, "", "ACD", 1},
          {Op::Insert, "B", "ABCD", 2},
          {Op::Delete, "", "ABD", 2},
          {Op::End, "", "ABD", 3},
          {Op::Delete, "", "ABD", 3},
          {Op::Home, "", "ABD", 0},
          {Op::Left, "", "ABD", 0},
          {Op::Right, "", "ABD", 1}}},
        {"multi-byte characters are one each",
         0,
         "caf\xC3\xA9",
         {{Op::Backspace, "", "caf", 3},
          {Op::Insert, "\xE3\x81\x82\xF0\x9F\x90\xB8", "caf\xE3\x81\x82\xF0\x9F\x90\xB8", 5},
          {Op::Left, "", "caf\xE3\x81\x82\xF0\x9F\x90\xB8", 4},
          {Op::Backspace, "", "caf\xF0\x9F\x90\xB8", 3}}},
        {"the limit counts characters",
         4,
         "",
         {{Op::Insert, "\xE3\x81\x82\xE3\x81\x84", "\xE3\x81\x82\xE3\x81\x84", 2},
          {Op::Insert, "XYZ", "\xE3\x81\x82\xE3\x81\x84XY", 4},
          {Op::Insert, "Q", "\xE3\x81\x82\xE3\x81\x84XY", 4},
          {Op::Home, "", "\xE3\x81\x82\xE3\x81\x84XY", 0},
          {Op::Insert, "Q", "\xE3\x81\x82\xE3\x81\x84XY", 0}}},
        {"set text is cut to the limit", 3, "ABCDE", {{Op::End, "", "ABC", 3}}},
        {"line breaks and control characters are dropped",
         0,
         "a\nb",
         {{Op::Insert, "c\td\x7F", "abcd", 4}}},
        {"malformed bytes become replacement characters",
         0,
         "",
         {{Op::Insert, "a\xFF", "a\xEF\xBF\xBD", 2}}},
    };
    for (const Case& c : cases) {
        // The two checks below are shared by all cases, so the trace is what tells which case
        // failed.
        SCOPED_TRACE(c.name);
        // The limit has to be in place before SetText for the initial text to be cut, as "ABCDE"
        // is to "ABC" under a limit of 3.
        TextEditBuffer buffer(c.limit);
        buffer.SetText(c.initial);
        for (const Step& step : c.steps) {
            switch (step.op) {
                case Op::Insert:
                    buffer.Insert(step.text);
                    break;
                case Op::Backspace:
                    // At caret 0 there is nothing to remove, and the buffer stays as it is.
                    buffer.Backspace();
                    break;
                case Op::Delete:
                    // Removes the character behind the caret, so the caret keeps its number:
                    // "ABCD" at 2 becomes "ABD" at 2. At the end of the text it does nothing.
                    buffer.Delete();
                    break;
                case Op::Left:
                    buffer.MoveLeft();
                    break;
                case Op::Right:
                    buffer.MoveRight();
                    break;
                case Op::Home:
                    buffer.MoveHome();
                    break;
                case Op::End:
                    buffer.MoveEnd();
                    break;
            }
            EXPECT_EQ(buffer.text(), step.expected);
            EXPECT_EQ(buffer.caret(), step.caret);
        }
    }
}

TEST(TextEditBuffer, LoweringTheLimitCutsTheText) {
    TextEditBuffer buffer;
    buffer.SetText("ABCDEF");
    // The cut keeps the front of the text. The caret stood at 6 and has to come back to 2, or it
    // would point past the end.
    buffer.SetCharacterLimit(2);
    EXPECT_EQ(buffer.text(), "AB");
    EXPECT_EQ(buffer.caret(), 2u);
    // The return value tells the caller that nothing was inserted.
    EXPECT_FALSE(buffer.Insert("C"));
}

// Puts one field into a real UiSystem and records its callbacks in lists, so the tests can check
// how often and in which order they fired, not just the last value.
class InputFieldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ui.SetWindowSize({1080, 1920});
        Canvas& canvas = ui.AddCanvas("editor");
        // Gives a tap beside the field something else to land on, which is how one test takes the
        // focus away.
        canvas.Add<Image>("backdrop").rect = RectTransform::Stretched();
        field = &canvas.Add<InputField>("levelCreatorInputField");
        field->rect = RectTransform::Anchored({0.5f, 0.5f}, {0, 0}, {700, 120});
        field->font = &font;
        field->fontSize = 40;
        field->placeholder = "Enter text...";
        field->SetCharacterLimit(12);
        field->onEndEdit = [this](const std::string& text) { ended.push_back(text); };
        field->onValueChanged = [this](const std::string& text) { changes.push_back(text); };
        ui.onTextInputChanged = [this](bool on, const Rect&) { textInput.push_back(on); };
    }
    // Sent through the UiSystem and not to the field directly, so that the routing by focus is
    // tested too.
    void Key(const std::string& name) { ui.HandleEvent(KeyEvent{name, true, false}); }
    void Type(const std::string& text) { ui.HandleEvent(TextInputEvent{text}); }

    // Declared before ui and therefore destroyed after it, because the field keeps a pointer to
    // this font.
    Font font = testing::FakeFont();
    UiSystem ui;
    InputField* field = nullptr;
    std::vector<std::string> ended;
    std::vector<std::string> changes;
    // One entry for each switch of text input, true for on and false for off.
    std::vector<bool> textInput;
};

TEST_F(InputFieldTest, TapEditsAndEnterSubmits) {
    // With no text of its own the field shows the placeholder, while text() stays empty.
    EXPECT_EQ(field->shownText(), "Enter text...");
    // Typing before the field has focus goes nowhere.
    Type("X");
    EXPECT_EQ(field->text(), "");

    ASSERT_TRUE(ui.Tap("levelCreatorInputField").ok());
    EXPECT_TRUE(field->isEditing());
    EXPECT_EQ(ui.focused(), field);
    EXPECT_EQ(textInput, (std::vector<bool>{true}));
    Type("bram");
    // One character of two bytes. The single Backspace after it must take both, or half a
    // character would be left in the text.
    Type("\xC3\xA9");
    Key("Backspace");
    Key("Left");
    // Left moved the caret from 4 to 3, so the letter goes in before the "m".
    Type("W");
    EXPECT_EQ(field->text(), "braWm");
    EXPECT_EQ(field->shownText(), "braWm");
    EXPECT_EQ(changes.back(), "braWm");
    Key("Return");
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(ui.focused(), nullptr);
    EXPECT_EQ(ended, (std::vector<std::string>{"braWm"}));
    EXPECT_EQ(textInput, (std::vector<bool>{true, false}));
    // Keys after the edit are not the field's.
    EXPECT_FALSE(ui.HandleEvent(KeyEvent{"Backspace", true, false}));
    EXPECT_EQ(field->text(), "braWm");
}

TEST_F(InputFieldTest, LosingFocusEndsTheEditAndEscapePutsTheTextBack) {
    field->SetText("BRAMWIT");
    ASSERT_TRUE(ui.Tap("levelCreatorInputField").ok());
    // The edit opens with the caret at the end, so the letter is appended.
    Type("S");
    // A tap on the backdrop beside the field.
    ui.HandleEvent(PointerEvent{PointerPhase::Down, MOUSE_POINTER_ID, 540, 100});
    ui.HandleEvent(PointerEvent{PointerPhase::Up, MOUSE_POINTER_ID, 540, 100});
    EXPECT_EQ(ended, (std::vector<std::string>{"BRAMWITS"}));
    EXPECT_FALSE(field->isEditing());

    ASSERT_TRUE(ui.Tap("levelCreatorInputField").ok());
    Type("XYZ");
    EXPECT_EQ(field->text(), "BRAMWITSXYZ");
    // Escape goes back to the text this edit began with, "BRAMWITS", and not to the older
    // "BRAMWIT". The end is still reported, which is why the same string is recorded twice.
    Key("Escape");
    EXPECT_EQ(field->text(), "BRAMWITS");
    EXPECT_EQ(ended, (std::vector<std::string>{"BRAMWITS", "BRAMWITS"}));

    // The limit holds while typing.
    ASSERT_TRUE(ui.Tap("levelCreatorInputField").ok());
    // Eight of the twelve characters are taken, so the first four digits fit and the rest are
    // dropped.
    Type("0123456789");
    EXPECT_EQ(field->text(), "BRAMWITS0123");
    // Switching the field off while editing ends the edit.
    field->interactable = false;
    // The flag is a plain member, so the field's edit is ended by the next update. The typed text
    // is kept, unlike after Escape.
    ui.Update(0.016f);
    EXPECT_EQ(ended.back(), "BRAMWITS0123");
    EXPECT_EQ(ui.focused(), nullptr);
    EXPECT_FALSE(ui.Tap("levelCreatorInputField").ok());
    EXPECT_FALSE(field->isEditing());
}

TEST_F(InputFieldTest, AnEditStartsFromTheTextToEditAndEscapeGoesBackToIt) {
    // A field that shows its value in capitals edits the value; an empty one replaces a default.
    std::string value = "Île hop";
    // Asked for the text to edit when an edit begins. It holds value by reference, so clearing
    // value further down changes what the next edit starts from.
    field->textToEdit = [&value](const std::string& shown) {
        EXPECT_EQ(shown, "ÎLE HOP");
        return value;
    };
    field->SetText("ÎLE HOP");
    ASSERT_TRUE(ui.Tap("levelCreatorInputField").ok());
    EXPECT_EQ(field->text(), "Île hop");
    Type("s");
    // The way back leads to the text the edit started from, not to the capitals that were shown
    // before the tap.
    Key("Escape");
    EXPECT_EQ(ended, (std::vector<std::string>{"Île hop"}));

    field->SetText("ÎLE HOP");
    // An empty answer starts the edit with an empty field, so "Kai" becomes the whole text instead
    // of being added to the default.
    value.clear();
    ASSERT_TRUE(ui.Tap("levelCreatorInputField").ok());
    Type("Kai");
    Key("Return");
    EXPECT_EQ(ended.back(), "Kai");
}

}  // namespace
}  // namespace vexlo::ui
