// The SDL back end's key codes: every key of a PC keyboard has one, whatever the layout.
#include <gtest/gtest.h>

#include "platform/backends/sdl/sdl_keys.h"

namespace {

struct KeyCase {
    const char* name;
    SDL_Keycode key;
    SDL_Scancode position;
    int code;
};

// The keycode is what the layout makes of the key, the scancode where it sits.
const KeyCase kKeyCases[] = {
    {"letter", SDLK_a, SDL_SCANCODE_A, 65},
    {"letter Z", SDLK_z, SDL_SCANCODE_Z, 90},
    {"letter where the layout puts it (Z on a German Y key)", SDLK_z, SDL_SCANCODE_Y, 90},
    {"letter of another script, by position", 0x0444 /* Cyrillic ef */, SDL_SCANCODE_A, 65},
    {"main-row digit", SDLK_1, SDL_SCANCODE_1, 49},
    {"main-row 0", SDLK_0, SDL_SCANCODE_0, 48},
    {"main-row digit on a layout typing a sign there", SDLK_AMPERSAND, SDL_SCANCODE_1, 49},
    {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, 13},
    {"keypad Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13},
    {"Escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27},
    {"Caps Lock remapped to Escape", SDLK_ESCAPE, SDL_SCANCODE_CAPSLOCK, 27},
    {"Space", SDLK_SPACE, SDL_SCANCODE_SPACE, 32},
    {"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 8},
    {"Tab", SDLK_TAB, SDL_SCANCODE_TAB, 9},
    {"cursor left", SDLK_LEFT, SDL_SCANCODE_LEFT, 37},
    {"cursor up", SDLK_UP, SDL_SCANCODE_UP, 38},
    {"cursor right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, 39},
    {"cursor down", SDLK_DOWN, SDL_SCANCODE_DOWN, 40},
    {"left Shift", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 16},
    {"right Shift", SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 16},
    {"right Ctrl", SDLK_RCTRL, SDL_SCANCODE_RCTRL, 17},
    {"left Alt", SDLK_LALT, SDL_SCANCODE_LALT, 18},
    {"AltGr", SDLK_MODE, SDL_SCANCODE_MODE, 18},
    {"left system key", SDLK_LGUI, SDL_SCANCODE_LGUI, 91},
    {"right system key", SDLK_RGUI, SDL_SCANCODE_RGUI, 92},
    {"menu key", SDLK_APPLICATION, SDL_SCANCODE_APPLICATION, 93},
    {"keypad 0", SDLK_KP_0, SDL_SCANCODE_KP_0, 96},
    {"keypad 1", SDLK_KP_1, SDL_SCANCODE_KP_1, 97},
    {"keypad 9", SDLK_KP_9, SDL_SCANCODE_KP_9, 105},
    {"keypad *", SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, 106},
    {"keypad +", SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 107},
    {"keypad -", SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, 109},
    {"keypad .", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, 110},
    {"keypad /", SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, 111},
    {"F1", SDLK_F1, SDL_SCANCODE_F1, 112},
    {"F12", SDLK_F12, SDL_SCANCODE_F12, 123},
    {"F13", SDLK_F13, SDL_SCANCODE_F13, 124},
    {"F24", SDLK_F24, SDL_SCANCODE_F24, 135},
    {"Page Up", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 33},
    {"Page Down", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 34},
    {"End", SDLK_END, SDL_SCANCODE_END, 35},
    {"Home", SDLK_HOME, SDL_SCANCODE_HOME, 36},
    {"Insert", SDLK_INSERT, SDL_SCANCODE_INSERT, 45},
    {"Delete", SDLK_DELETE, SDL_SCANCODE_DELETE, 46},
    {"Print Screen", SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, 44},
    {"Pause", SDLK_PAUSE, SDL_SCANCODE_PAUSE, 19},
    {"Caps Lock", SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, 20},
    {"Num Lock", SDLK_NUMLOCKCLEAR, SDL_SCANCODE_NUMLOCKCLEAR, 144},
    {"Scroll Lock", SDLK_SCROLLLOCK, SDL_SCANCODE_SCROLLLOCK, 145},
    {";", SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, 186},
    {"=", SDLK_EQUALS, SDL_SCANCODE_EQUALS, 187},
    {",", SDLK_COMMA, SDL_SCANCODE_COMMA, 188},
    {"-", SDLK_MINUS, SDL_SCANCODE_MINUS, 189},
    {".", SDLK_PERIOD, SDL_SCANCODE_PERIOD, 190},
    {"/", SDLK_SLASH, SDL_SCANCODE_SLASH, 191},
    {"`", SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, 192},
    {"[", SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, 219},
    {"backslash", SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH, 220},
    {"]", SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, 221},
    {"'", SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, 222},
    {"ISO key beside Enter", SDLK_HASH, SDL_SCANCODE_NONUSHASH, 220},
    {"ISO key beside left Shift", SDLK_LESS, SDL_SCANCODE_NONUSBACKSLASH, 226},
    {"German o umlaut, by position", 0xF6, SDL_SCANCODE_SEMICOLON, 186},
    {"a key the layout leaves unnamed, by position", SDLK_UNKNOWN, SDL_SCANCODE_EQUALS, 187},
    {"media key: no code", SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY, 0},
    {"unknown key: no code", SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0},
};

TEST(SdlKeys, EveryKeyHasItsConventionalCode) {
    for (const KeyCase& c : kKeyCases) {
        EXPECT_EQ(VirtualKeyCode(c.key, c.position), c.code) << c.name;
    }
}

TEST(SdlKeys, EveryKeyOfAPcKeyboardHasACodeFromOneTo255) {
    // Whatever the layout makes of a key (here: nothing), each key of the main block, the
    // function rows, the keypad and the modifiers still ends "wait for any key".
    const SDL_Scancode blocks[][2] = {
        {SDL_SCANCODE_A, SDL_SCANCODE_APPLICATION},
        {SDL_SCANCODE_F13, SDL_SCANCODE_F24},
        {SDL_SCANCODE_LCTRL, SDL_SCANCODE_RGUI},
    };
    for (const auto& block : blocks) {
        for (int position = block[0]; position <= block[1]; ++position) {
            const int code = VirtualKeyCode(SDLK_UNKNOWN, SDL_Scancode(position));
            EXPECT_TRUE(code >= 1 && code <= 255) << SDL_GetScancodeName(SDL_Scancode(position)) << ": " << code;
        }
    }
}

}  // namespace
