// SDL events become engine events: one pointer path for mouse and fingers, touches seen once.
#include "engine/platform/event_translator.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

namespace vexlo {
namespace {

// Zeroes the whole event first, so fields that a test does not set have a known value. The default
// for which is an ordinary mouse; SDL_TOUCH_MOUSEID marks one that SDL derived from a touch.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Unwraps a translated event that has to be a pointer event. If it is not, the test is marked as
// failed and a default event is returned, so the caller's checks still run instead of std::get
// throwing.
PointerEvent Pointer(const std::optional<InputEvent>& event) {
    EXPECT_TRUE(event.has_value());
    EXPECT_TRUE(event && std::holds_alternative<PointerEvent>(*event));
    return event && std::holds_alternative<PointerEvent>(*event) ? std::get<PointerEvent>(*event) : PointerEvent{};
}

TEST(EventTranslatorTest, LeftMouseButtonIsPointerZero) {
    EventTranslator translator;
    const PointerEvent down = Pointer(translator.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20)));
    EXPECT_EQ(down.phase, PointerPhase::Down);
    EXPECT_EQ(down.id, MOUSE_POINTER_ID);
    EXPECT_EQ(down.x, 10);
    EXPECT_EQ(down.y, 20);
    // A second press without a release (a lost event) is not a second touch.
    EXPECT_FALSE(translator.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 11, 20)).has_value());
    // The repeated press did not upset the pressed state: one release still gives an Up.
    EXPECT_EQ(Pointer(translator.Translate(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 12, 21))).phase,
              PointerPhase::Up);
}

// The right button skips the pointer path and yields an event type of its own, so it cannot be
// taken for a touch. Buttons other than left and right give no event.
TEST(EventTranslatorTest, TheRightButtonIsItsOwnEventAndOtherButtonsAreIgnored) {
    EventTranslator translator;
    const auto right = translator.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 3, 4));
    ASSERT_TRUE(right && std::holds_alternative<SecondaryButtonEvent>(*right));
    EXPECT_TRUE(std::get<SecondaryButtonEvent>(*right).down);
    EXPECT_EQ(std::get<SecondaryButtonEvent>(*right).x, 3);
    EXPECT_FALSE(translator.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1, 1)).has_value());
}

// SDL can report a touch twice, as a finger event and as a mouse event made from it. Dropping the
// mouse copy, for buttons and motion alike, keeps one touch from acting as two pointers.
TEST(EventTranslatorTest, IgnoresMiceMadeFromTouches) {
    EventTranslator translator;
    EXPECT_FALSE(
        translator.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1, SDL_TOUCH_MOUSEID)).has_value());
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(translator.Translate(motion).has_value());
}

TEST(EventTranslatorTest, FingersGetTheirOwnIdsInWindowPixels) {
    EventTranslator translator;
    // The size has to be known before fingers are translated, since it scales their fractions: 0.5
    // of 400 and 0.25 of 800 both give 200 pixels.
    translator.SetWindowSize(400, 800);
    const PointerEvent first = Pointer(translator.Translate(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f)));
    // SDL's own id for this finger is 0, which shows that raw ids are not passed through: both
    // fingers must get ids above the mouse's and differ from each other.
    const PointerEvent second = Pointer(translator.Translate(Finger(SDL_FINGERDOWN, 0, 0.1f, 0.1f)));
    EXPECT_GT(first.id, MOUSE_POINTER_ID);
    EXPECT_GT(second.id, MOUSE_POINTER_ID);
    EXPECT_NE(first.id, second.id);
    EXPECT_FLOAT_EQ(first.x, 200.0f);
    EXPECT_FLOAT_EQ(first.y, 200.0f);

    // The same SDL finger keeps the id it was given on touching, through moves (0.75 of 400 is
    // 300) until it is lifted.
    const PointerEvent moved = Pointer(translator.Translate(Finger(SDL_FINGERMOTION, 77, 0.75f, 0.5f)));
    EXPECT_EQ(moved.phase, PointerPhase::Move);
    EXPECT_EQ(moved.id, first.id);
    EXPECT_FLOAT_EQ(moved.x, 300.0f);
    const PointerEvent up = Pointer(translator.Translate(Finger(SDL_FINGERUP, 77, 0.75f, 0.5f)));
    EXPECT_EQ(up.phase, PointerPhase::Up);
    EXPECT_EQ(up.id, first.id);
    // Once lifted, the finger is unknown until it touches again.
    EXPECT_FALSE(translator.Translate(Finger(SDL_FINGERMOTION, 77, 0.7f, 0.5f)).has_value());
}

TEST(EventTranslatorTest, KeysTextQuitAndResize) {
    EventTranslator translator;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F11;
    auto translated = translator.Translate(key);
    ASSERT_TRUE(translated && std::holds_alternative<KeyEvent>(*translated));
    EXPECT_EQ(std::get<KeyEvent>(*translated).name, "F11");
    EXPECT_TRUE(std::get<KeyEvent>(*translated).down);

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // SDL keeps the text in a fixed array inside the event, so it is copied with a bound and a
    // terminator. The letter takes more than one byte in UTF-8 and must come through whole.
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "é");
    translated = translator.Translate(text);
    ASSERT_TRUE(translated && std::holds_alternative<TextInputEvent>(*translated));
    EXPECT_EQ(std::get<TextInputEvent>(*translated).text, "é");

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    translated = translator.Translate(quit);
    EXPECT_TRUE(translated && std::holds_alternative<QuitEvent>(*translated));

    // A resize also rescales later finger positions.
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.data1 = 100;
    resize.window.data2 = 50;
    translated = translator.Translate(resize);
    ASSERT_TRUE(translated && std::holds_alternative<ResizeEvent>(*translated));
    EXPECT_EQ(std::get<ResizeEvent>(*translated).width, 100);
    // SetWindowSize is not called in this test, so 50 can only come from the height in the resize
    // event: 1.0 times 50.
    EXPECT_FLOAT_EQ(Pointer(translator.Translate(Finger(SDL_FINGERDOWN, 3, 1.0f, 1.0f))).y, 50.0f);
}

TEST(EventTranslatorTest, ControlKeysAndDroppedFiles) {
    EventTranslator translator;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_v;
    // The right Ctrl key alone must count as ctrl. The key name is upper case although SDL's code
    // for it is SDLK_v.
    key.key.keysym.mod = KMOD_RCTRL;
    auto translated = translator.Translate(key);
    ASSERT_TRUE(translated && std::holds_alternative<KeyEvent>(*translated));
    EXPECT_EQ(std::get<KeyEvent>(*translated).name, "V");
    EXPECT_TRUE(std::get<KeyEvent>(*translated).ctrl);
    // The same event is sent again with just the modifier changed, so the flag must come from the
    // event and not be left over from the previous one.
    key.key.keysym.mod = KMOD_SHIFT;
    EXPECT_FALSE(std::get<KeyEvent>(*translator.Translate(key)).ctrl);

    SDL_Event drop{};
    drop.type = SDL_DROPFILE;
    const char path[] = "/home/me/Pictures/code one.png";
    // With SDL 2 the receiver of a drop event releases the path with SDL_free. The test therefore
    // has to allocate it with SDL_malloc; the local array itself could not be freed that way.
    // sizeof path includes the terminating zero.
    drop.drop.file = static_cast<char*>(SDL_malloc(sizeof path));
    std::memcpy(drop.drop.file, path, sizeof path);
    translated = translator.Translate(drop);
    ASSERT_TRUE(translated && std::holds_alternative<FileDropEvent>(*translated));
    EXPECT_EQ(std::get<FileDropEvent>(*translated).path, path);
}

}  // namespace
}  // namespace vexlo
