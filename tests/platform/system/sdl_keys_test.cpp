// The SDL back end's key codes: every key of a PC keyboard has one, whatever the layout, and
// within a layout no two keys share one.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/backends/sdl/sdl_keys.h"
#include "platform/input.h"
#include "tests/platform/system/keyboard_layouts.h"

namespace {

namespace layouts = keyboard_layouts;

// One key: the keycode its layout reports, the scancode it sits on, and the code VirtualKeyCodes
// must give that scancode.
struct KeyCase {
    const char* name;
    SDL_Keycode key;
    SDL_Scancode position;
    int code;
};

// The keycode is what the layout makes of the key, the scancode where it sits; the other keys
// are as on a US layout.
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
    {"ISO key beside Enter (SDL names its place backslash)", SDLK_HASH, SDL_SCANCODE_BACKSLASH, 220},
    {"ISO key beside left Shift", SDLK_LESS, SDL_SCANCODE_NONUSBACKSLASH, 226},
    {"German o umlaut, by position", 0xF6, SDL_SCANCODE_SEMICOLON, 186},
    {"a key the layout leaves unnamed, by position", SDLK_UNKNOWN, SDL_SCANCODE_EQUALS, 187},
    {"media key: no code", SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY, 0},
    {"unknown key: no code", SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0},
};

// Each case starts from the US layout and overrides only its own scancode, so the code is checked
// for that key alone. A keycode with no code of its own falls back to the code of the US key at
// that position: the Cyrillic ef on A gives 65, and an unnamed key on = gives 187.
TEST(SdlKeys, EveryKeyHasItsConventionalCode) {
    for (const KeyCase& c : kKeyCases) {
        EXPECT_EQ(VirtualKeyCodes(layouts::UsWith({{c.position, c.key}}))[c.position], c.code) << c.name;
    }
}

// The keys both games poll, by the literal codes of the programs' key table: a wrong constant
// or a wrong mapping leaves a game deaf to its key.
TEST(SdlKeys, TheGamesKeysHaveTheirFixedCodes) {
    // Each game key is checked twice, so a wrong constant and a wrong mapping fail separately. The
    // Key constant must equal the literal code, and the US layout must give that code at the key's
    // scancode.
    struct GameKey {
        const char* name;
        int constant;
        SDL_Scancode position;
        int code;
    };
    const GameKey keys[] = {
        {"W", Key::W, SDL_SCANCODE_W, 87},
        {"A", Key::A, SDL_SCANCODE_A, 65},
        {"S", Key::S, SDL_SCANCODE_S, 83},
        {"D", Key::D, SDL_SCANCODE_D, 68},
        {"1", Key::Digit(1), SDL_SCANCODE_1, 49},
        {"5", Key::Digit(5), SDL_SCANCODE_5, 53},
        {"Enter", Key::Enter, SDL_SCANCODE_RETURN, 13},
        {"Escape", Key::Escape, SDL_SCANCODE_ESCAPE, 27},
        {"Space", Key::Space, SDL_SCANCODE_SPACE, 32},
        {"cursor up", Key::Up, SDL_SCANCODE_UP, 38},
        {"cursor down", Key::Down, SDL_SCANCODE_DOWN, 40},
    };
    const KeyCodes codes = VirtualKeyCodes(layouts::Us());
    for (const GameKey& key : keys) {
        EXPECT_EQ(key.constant, key.code) << key.name;
        EXPECT_EQ(codes[key.position], key.code) << key.name;
    }
}

// What the keys of each layout are, by where they sit.
struct LayoutKeyCase {
    // A layout function, a scancode, and the code that layout must give the key there.
    const char* name;
    KeyLayout (*layout)();
    SDL_Scancode position;
    int code;
};

// Most cases name a key by the symbol its layout types there: fr's Q key types 'a' and gives 65.
// Digit-row keys keep their digit codes whatever they type. A symbol with no code, like fr's ')',
// takes the code of the US key at that position (189). Cases ending in "spare code" cover a key
// whose position code another key already holds. On de, the / key types '-' and takes 189, so
// sharp s on the - key gets 191, which the / key left unused.
const LayoutKeyCase kLayoutKeyCases[] = {
    {"fr: comma (where us has M)", layouts::French, SDL_SCANCODE_M, 188},
    {"fr: M (where us has ;)", layouts::French, SDL_SCANCODE_SEMICOLON, 77},
    {"fr: A (where us has Q)", layouts::French, SDL_SCANCODE_Q, 65},
    {"fr: Q (where us has A)", layouts::French, SDL_SCANCODE_A, 81},
    {"fr: Z (where us has W)", layouts::French, SDL_SCANCODE_W, 90},
    {"fr: W (where us has Z)", layouts::French, SDL_SCANCODE_Z, 87},
    {"fr: semicolon (where us has ,)", layouts::French, SDL_SCANCODE_COMMA, 186},
    {"fr: digit row 1, typing &", layouts::French, SDL_SCANCODE_1, 49},
    {"fr: digit row 5, typing (", layouts::French, SDL_SCANCODE_5, 53},
    {"fr: digit row 6, typing -", layouts::French, SDL_SCANCODE_6, 54},
    {"fr: digit row 4, typing '", layouts::French, SDL_SCANCODE_4, 52},
    {"fr: ) key, by position", layouts::French, SDL_SCANCODE_MINUS, 189},
    {"dvorak: comma (where us has W)", layouts::Dvorak, SDL_SCANCODE_W, 188},
    {"dvorak: period (where us has E)", layouts::Dvorak, SDL_SCANCODE_E, 190},
    {"dvorak: apostrophe (where us has Q)", layouts::Dvorak, SDL_SCANCODE_Q, 222},
    {"dvorak: semicolon (where us has Z)", layouts::Dvorak, SDL_SCANCODE_Z, 186},
    {"dvorak: W (where us has ,)", layouts::Dvorak, SDL_SCANCODE_COMMA, 87},
    {"dvorak: S (where us has ;)", layouts::Dvorak, SDL_SCANCODE_SEMICOLON, 83},
    {"dvorak: minus (where us has ')", layouts::Dvorak, SDL_SCANCODE_APOSTROPHE, 189},
    {"dvorak: [ (where us has -)", layouts::Dvorak, SDL_SCANCODE_MINUS, 219},
    {"de: Z (where us has Y)", layouts::German, SDL_SCANCODE_Y, 90},
    {"de: plus (where us has ])", layouts::German, SDL_SCANCODE_RIGHTBRACKET, 187},
    {"de: minus (where us has /)", layouts::German, SDL_SCANCODE_SLASH, 189},
    {"de: o umlaut, by position", layouts::German, SDL_SCANCODE_SEMICOLON, 186},
    {"de: ISO key beside left Shift", layouts::German, SDL_SCANCODE_NONUSBACKSLASH, 226},
    {"jp: Ro", layouts::Japanese, SDL_SCANCODE_INTERNATIONAL1, 226},
    {"jp: Yen", layouts::Japanese, SDL_SCANCODE_INTERNATIONAL3, 220},
    {"jp: Henkan (convert)", layouts::Japanese, SDL_SCANCODE_INTERNATIONAL4, 28},
    {"jp: Muhenkan (non-convert)", layouts::Japanese, SDL_SCANCODE_INTERNATIONAL5, 29},
    {"jp: Hiragana/Katakana (Kana)", layouts::Japanese, SDL_SCANCODE_INTERNATIONAL2, 21},
    {"jp: [ (where us has ])", layouts::Japanese, SDL_SCANCODE_RIGHTBRACKET, 219},
    {"jp: ] (where us has backslash)", layouts::Japanese, SDL_SCANCODE_BACKSLASH, 221},
    {"jp: Zenkaku/Hankaku, by position", layouts::Japanese, SDL_SCANCODE_GRAVE, 192},
    {"kr: Hangul", layouts::Korean, SDL_SCANCODE_LANG1, 21},
    {"kr: Hanja", layouts::Korean, SDL_SCANCODE_LANG2, 25},
    {"br: slash beside right Shift (ABNT C1)", layouts::Brazilian, SDL_SCANCODE_INTERNATIONAL1, 193},
    {"br: keypad separator (ABNT C2)", layouts::Brazilian, SDL_SCANCODE_KP_COMMA, 194},
    {"br: semicolon (where us has /)", layouts::Brazilian, SDL_SCANCODE_SLASH, 186},
    {"br: apostrophe (where us has `)", layouts::Brazilian, SDL_SCANCODE_GRAVE, 222},
    {"de: sharp s (where us has -), the first spare code", layouts::German, SDL_SCANCODE_MINUS, 191},
    {"de: dead acute (where us has =), the next spare code", layouts::German, SDL_SCANCODE_EQUALS, 221},
    {"br: c cedilla (where us has ;), a spare code", layouts::Brazilian, SDL_SCANCODE_SEMICOLON, 192},
    {"jp: # where ISO keyboards have it, a further spare code", layouts::Japanese, SDL_SCANCODE_NONUSHASH, 227},
    {"us: backslash", layouts::Us, SDL_SCANCODE_BACKSLASH, 220},
    {"us: ISO key beside left Shift", layouts::Us, SDL_SCANCODE_NONUSBACKSLASH, 226},
};

// Each case builds its whole layout, because a key's code can depend on what the other keys of
// that layout type.
TEST(SdlKeys, EachLayoutGivesItsKeysTheirConventionalCodes) {
    for (const LayoutKeyCase& c : kLayoutKeyCases) {
        EXPECT_EQ(VirtualKeyCodes(c.layout())[c.position], c.code) << c.name;
    }
}

// Within a layout two keys share a code only when they mean one thing: the two Shifts, Enter
// and keypad Enter, Kana and Hangul (no keyboard has both) ...
TEST(SdlKeys, NoTwoKeysOfALayoutShareACode) {
    // Groups of scancodes allowed to share one code. A shared code passes only if all of its keys
    // lie within a single group.
    const std::vector<std::set<SDL_Scancode>> aliases = {
        {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT},
        {SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL},
        {SDL_SCANCODE_LALT, SDL_SCANCODE_RALT, SDL_SCANCODE_MODE},
        {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER},
        {SDL_SCANCODE_APPLICATION, SDL_SCANCODE_MENU},
        {SDL_SCANCODE_INTERNATIONAL2, SDL_SCANCODE_LANG1},
    };
    for (const layouts::NamedLayout& layout : layouts::kAll) {
        const KeyCodes codes = VirtualKeyCodes(layout.layout());
        // For each nonzero code, collects the scancodes that give it. Code 0 means no code, and
        // any number of keys may have it.
        std::map<int, std::set<SDL_Scancode>> keysOfCode;
        for (int position = 0; position < SDL_NUM_SCANCODES; ++position) {
            if (codes[position] != 0) keysOfCode[codes[position]].insert(SDL_Scancode(position));
        }
        for (const auto& [code, keys] : keysOfCode) {
            if (keys.size() < 2) continue;
            bool alias = false;
            for (const auto& group : aliases) {
                // std::includes needs both ranges sorted, which std::set iteration provides. It
                // asks whether the keys sharing the code are a subset of one group, so two keys
                // from different groups fail.
                alias = alias || std::includes(group.begin(), group.end(), keys.begin(), keys.end());
            }
            std::string names;
            // Names each key by SDL's name and number for the failure message.
            for (SDL_Scancode key : keys) names += std::string(" ") + SDL_GetScancodeName(key) + "(" + std::to_string(key) + ")";
            EXPECT_TRUE(alias) << layout.name << ": code " << code << " shared by" << names;
        }
    }
}

TEST(SdlKeys, EveryKeyOfAPcKeyboardHasACodeFromOneTo255) {
    // Whatever the layout makes of a key (also: nothing), each key of the main block, the
    // function rows, the keypad, the modifiers and the Japanese, Korean and Brazilian keyboards'
    // own keys still ends "wait for any key".
    const SDL_Scancode blocks[][2] = {
        {SDL_SCANCODE_A, SDL_SCANCODE_APPLICATION},
        {SDL_SCANCODE_F13, SDL_SCANCODE_F24},
        {SDL_SCANCODE_KP_COMMA, SDL_SCANCODE_KP_COMMA},
        {SDL_SCANCODE_INTERNATIONAL1, SDL_SCANCODE_INTERNATIONAL5},
        {SDL_SCANCODE_LANG1, SDL_SCANCODE_LANG2},
        {SDL_SCANCODE_LCTRL, SDL_SCANCODE_RGUI},
    };
    // A zero-filled layout names no key, so every code for it must come from position alone. The
    // captured layouts follow it.
    KeyLayout nothing{};
    std::vector<std::pair<const char*, KeyLayout>> cases = {{"no symbols", nothing}};
    for (const layouts::NamedLayout& layout : layouts::kAll) cases.emplace_back(layout.name, layout.layout());
    for (const auto& [name, layout] : cases) {
        const KeyCodes codes = VirtualKeyCodes(layout);
        for (const auto& block : blocks) {
            // Each block is an inclusive scancode range, and both ends are checked.
            for (int position = block[0]; position <= block[1]; ++position) {
                const int code = codes[position];
                EXPECT_TRUE(code >= 1 && code <= 255)
                    << name << ": " << SDL_GetScancodeName(SDL_Scancode(position)) << " (" << position << "): " << code;
            }
        }
    }
}

// Key events in order, and the code each one gives: a key goes up and repeats with the code it
// went down with, even across a layout switch; a code stays held while any key that gives it is
// held; a key-up that follows no key-down (the key was pressed before the window had the focus)
// changes nothing; losing the focus releases everything.
struct KeyStep {
    // kPress covers a first key-down and a repeat alike, since Press takes only the scancode.
    enum Kind { kPress, kRelease, kSwitchLayout, kLoseFocus } kind;  // kPress: a key-down or a repeat
    SDL_Scancode position;
    int code;                      // what the translator returns: 0 for nothing
    // Only kSwitchLayout steps read this, and the others leave it null.
    KeyLayout (*layout)() = nullptr;  // for kSwitchLayout
};

// Steps run on a fresh translator that starts on the US layout.
struct KeySequence {
    const char* name;
    std::vector<KeyStep> steps;  // under the US layout at first
};

// Holds two keys that give one code, repeats the second, then releases them in press order.
// Releasing the first returns 0 because the second still holds the code, and only the last release
// returns it.
KeySequence BothDown(const char* name, SDL_Scancode first, SDL_Scancode second, int code) {
    return {name,
            {{KeyStep::kPress, first, code},
             {KeyStep::kPress, second, code},
             {KeyStep::kPress, second, code},  // a repeat
             {KeyStep::kRelease, first, 0},
             {KeyStep::kRelease, second, code}}};
}

// A starts as 65 under us. After the switch to fr, the held A repeats and goes up as 65, while a
// new press of A gives 81. Q now also gives 65, so releasing A returns 0 while Q still holds that
// code. Releasing a key that is not down, like right Shift here, returns 0 and leaves left Shift
// held. A repeat whose key-down was never seen acts as a press.
const KeySequence kKeySequences[] = {
    BothDown("left Shift up while right Shift is down", SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT, 16),
    BothDown("right Shift up while left Shift is down", SDL_SCANCODE_RSHIFT, SDL_SCANCODE_LSHIFT, 16),
    BothDown("both Ctrls", SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL, 17),
    BothDown("both Alts", SDL_SCANCODE_LALT, SDL_SCANCODE_RALT, 18),
    BothDown("Enter and keypad Enter", SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER, 13),
    {"a key held across a layout switch goes up and repeats with its code",
     {{KeyStep::kPress, SDL_SCANCODE_A, 65},
      {KeyStep::kSwitchLayout, SDL_SCANCODE_UNKNOWN, 0, layouts::French},
      {KeyStep::kPress, SDL_SCANCODE_A, 65},  // a repeat
      {KeyStep::kRelease, SDL_SCANCODE_A, 65},
      {KeyStep::kPress, SDL_SCANCODE_A, 81},
      {KeyStep::kRelease, SDL_SCANCODE_A, 81}}},
    {"two keys that a layout switch gave one code",
     {{KeyStep::kPress, SDL_SCANCODE_A, 65},
      {KeyStep::kSwitchLayout, SDL_SCANCODE_UNKNOWN, 0, layouts::French},
      {KeyStep::kPress, SDL_SCANCODE_Q, 65},
      {KeyStep::kRelease, SDL_SCANCODE_A, 0},
      {KeyStep::kRelease, SDL_SCANCODE_Q, 65}}},
    {"a key-up without its key-down changes nothing",
     {{KeyStep::kRelease, SDL_SCANCODE_A, 0},
      {KeyStep::kPress, SDL_SCANCODE_LSHIFT, 16},
      {KeyStep::kRelease, SDL_SCANCODE_RSHIFT, 0},
      {KeyStep::kRelease, SDL_SCANCODE_LSHIFT, 16}}},
    {"a key pressed before the window had the focus, then repeating",
     {{KeyStep::kPress, SDL_SCANCODE_W, 87}, {KeyStep::kRelease, SDL_SCANCODE_W, 87}}},
    {"losing the focus releases every key",
     {{KeyStep::kPress, SDL_SCANCODE_LSHIFT, 16},
      {KeyStep::kPress, SDL_SCANCODE_RSHIFT, 16},
      {KeyStep::kLoseFocus, SDL_SCANCODE_UNKNOWN, 0},
      {KeyStep::kRelease, SDL_SCANCODE_LSHIFT, 0},
      {KeyStep::kRelease, SDL_SCANCODE_RSHIFT, 0},
      {KeyStep::kPress, SDL_SCANCODE_RSHIFT, 16},
      {KeyStep::kRelease, SDL_SCANCODE_RSHIFT, 16}}},
    {"a scancode beyond SDL's", {{KeyStep::kPress, SDL_NUM_SCANCODES, 0}, {KeyStep::kRelease, SDL_NUM_SCANCODES, 0}}},
};

// After ReleaseAll, every release returns 0 until a new press, and a scancode at SDL_NUM_SCANCODES
// gives 0 both ways. Switch and focus steps leave code at 0, which their steps expect, so one
// check serves every step.
TEST(SdlKeys, KeysGoUpWithTheCodesTheyHold) {
    for (const KeySequence& sequence : kKeySequences) {
        KeyTranslator keys;
        keys.SetLayout(layouts::Us());
        for (size_t i = 0; i < sequence.steps.size(); ++i) {
            const KeyStep& step = sequence.steps[i];
            int code = 0;
            switch (step.kind) {
                case KeyStep::kPress: code = keys.Press(step.position); break;
                case KeyStep::kRelease: code = keys.Release(step.position); break;
                case KeyStep::kSwitchLayout: keys.SetLayout(step.layout()); break;
                case KeyStep::kLoseFocus: keys.ReleaseAll(); break;
            }
            EXPECT_EQ(code, step.code) << sequence.name << ", step " << i + 1;
        }
    }
}

}  // namespace
