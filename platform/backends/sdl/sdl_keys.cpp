#include "platform/backends/sdl/sdl_keys.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "platform/input.h"

namespace {

// Every code is below this: the codes a layout has taken are kept in an array of this size.
constexpr int kCodeCount = 256;

// A run of consecutive scancodes with consecutive key codes.
struct KeyRun {
    SDL_Scancode first;
    SDL_Scancode last;
    int code;  // the key code of `first`
};

// The conventional virtual key codes of a PC keyboard's letters, digits and named keys, by
// position (the punctuation keys follow below).
constexpr KeyRun kKeys[] = {
    {SDL_SCANCODE_A, SDL_SCANCODE_Z, Key::A},
    {SDL_SCANCODE_1, SDL_SCANCODE_9, Key::Digit(1)},
    {SDL_SCANCODE_0, SDL_SCANCODE_0, Key::Digit(0)},
    {SDL_SCANCODE_RETURN, SDL_SCANCODE_RETURN, Key::Enter},
    {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_BACKSPACE, 8},
    {SDL_SCANCODE_TAB, SDL_SCANCODE_TAB, 9},
    {SDL_SCANCODE_SPACE, SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, 20},
    {SDL_SCANCODE_F1, SDL_SCANCODE_F12, 112},
    {SDL_SCANCODE_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, 44},
    {SDL_SCANCODE_SCROLLLOCK, SDL_SCANCODE_SCROLLLOCK, 145},
    {SDL_SCANCODE_PAUSE, SDL_SCANCODE_PAUSE, 19},
    {SDL_SCANCODE_INSERT, SDL_SCANCODE_INSERT, 45},
    {SDL_SCANCODE_HOME, SDL_SCANCODE_HOME, 36},
    {SDL_SCANCODE_PAGEUP, SDL_SCANCODE_PAGEUP, 33},
    {SDL_SCANCODE_DELETE, SDL_SCANCODE_DELETE, 46},
    {SDL_SCANCODE_END, SDL_SCANCODE_END, 35},
    {SDL_SCANCODE_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 34},
    {SDL_SCANCODE_RIGHT, SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_LEFT, SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_UP, SDL_SCANCODE_UP, Key::Up},
    {SDL_SCANCODE_NUMLOCKCLEAR, SDL_SCANCODE_NUMLOCKCLEAR, 144},
    {SDL_SCANCODE_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, 111},
    {SDL_SCANCODE_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, 106},
    {SDL_SCANCODE_KP_MINUS, SDL_SCANCODE_KP_MINUS, 109},
    {SDL_SCANCODE_KP_PLUS, SDL_SCANCODE_KP_PLUS, 107},
    {SDL_SCANCODE_KP_ENTER, SDL_SCANCODE_KP_ENTER, Key::Enter},
    {SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_9, 97},
    {SDL_SCANCODE_KP_0, SDL_SCANCODE_KP_0, 96},
    {SDL_SCANCODE_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, 110},
    {SDL_SCANCODE_APPLICATION, SDL_SCANCODE_APPLICATION, 93},
    {SDL_SCANCODE_F13, SDL_SCANCODE_F24, 124},
    {SDL_SCANCODE_MENU, SDL_SCANCODE_MENU, 93},
    {SDL_SCANCODE_LCTRL, SDL_SCANCODE_LCTRL, 17},
    {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_LSHIFT, Key::Shift},
    {SDL_SCANCODE_LALT, SDL_SCANCODE_LALT, 18},
    {SDL_SCANCODE_LGUI, SDL_SCANCODE_LGUI, 91},
    {SDL_SCANCODE_RCTRL, SDL_SCANCODE_RCTRL, 17},
    {SDL_SCANCODE_RSHIFT, SDL_SCANCODE_RSHIFT, Key::Shift},
    {SDL_SCANCODE_RALT, SDL_SCANCODE_RALT, 18},
    {SDL_SCANCODE_RGUI, SDL_SCANCODE_RGUI, 92},
    {SDL_SCANCODE_MODE, SDL_SCANCODE_MODE, 18},                       // AltGr on some layouts
    {SDL_SCANCODE_KP_COMMA, SDL_SCANCODE_KP_COMMA, 194},              // Brazilian keypad separator
    {SDL_SCANCODE_INTERNATIONAL2, SDL_SCANCODE_INTERNATIONAL2, 21},   // Hiragana/Katakana (Kana)
    {SDL_SCANCODE_INTERNATIONAL4, SDL_SCANCODE_INTERNATIONAL4, 28},   // Henkan (convert)
    {SDL_SCANCODE_INTERNATIONAL5, SDL_SCANCODE_INTERNATIONAL5, 29},   // Muhenkan (non-convert)
    {SDL_SCANCODE_LANG1, SDL_SCANCODE_LANG1, 21},                     // Hangul, the code of Kana
    {SDL_SCANCODE_LANG2, SDL_SCANCODE_LANG2, 25},                     // Hanja
};

// The punctuation keys of a US keyboard, in the order of their places: each has its code there,
// and a key of any layout that types one of its ASCII characters has that code.
struct PunctuationKey {
    SDL_Scancode position;
    const char* characters;
    int code;
};

constexpr PunctuationKey kPunctuationKeys[] = {
    {SDL_SCANCODE_MINUS, "-", 189},       {SDL_SCANCODE_EQUALS, "=+", 187},   {SDL_SCANCODE_LEFTBRACKET, "[", 219},
    {SDL_SCANCODE_RIGHTBRACKET, "]", 221}, {SDL_SCANCODE_BACKSLASH, "\\", 220}, {SDL_SCANCODE_SEMICOLON, ";", 186},
    {SDL_SCANCODE_APOSTROPHE, "'", 222},   {SDL_SCANCODE_GRAVE, "`", 192},      {SDL_SCANCODE_COMMA, ",", 188},
    {SDL_SCANCODE_PERIOD, ".", 190},       {SDL_SCANCODE_SLASH, "/", 191},
};

// The character keys that US keyboards lack, with the codes that the keyboards having them give
// them whatever they type, in the order in which they claim codes: after all others, since SDL
// gives them characters even on layouts for keyboards that lack them (Japanese ones have neither
// ISO key).
struct OwnCodeKey {
    SDL_Scancode position;
    int code;
};

constexpr OwnCodeKey kNonUsCharacterKeys[] = {
    {SDL_SCANCODE_INTERNATIONAL1, 193},  // the Brazilian slash (ABNT C1), or Ro: kRoCode
    {SDL_SCANCODE_INTERNATIONAL3, 220},  // Yen
    {SDL_SCANCODE_NONUSBACKSLASH, 226},  // the ISO key beside left Shift
    {SDL_SCANCODE_NONUSHASH, 220},       // the ISO key beside Enter
};

// The code of the key beside right Shift where it types a backslash: the Ro key of Japanese
// keyboards, which have no ISO key beside left Shift, whose code this is too.
constexpr int kRoCode = 226;

// The codes a character key takes when the one it wants is another key's: the punctuation keys'
// codes from the lowest, then these further codes of that kind. The order decides which key gets
// which code: reordering them changes codes.
constexpr int kFurtherSpareCodes[] = {223, 226, 225, 227, 228, 230, 233, 234, 235, 236, 237, 238, 239,
                                      240, 241, 242, 243, 244, 245};

constexpr auto kSpareCodes = [] {
    std::array<int, std::size(kPunctuationKeys) + std::size(kFurtherSpareCodes)> codes{};
    auto next = codes.begin();
    for (const PunctuationKey& key : kPunctuationKeys) *next++ = key.code;
    std::sort(codes.begin(), next);
    std::copy(std::begin(kFurtherSpareCodes), std::end(kFurtherSpareCodes), next);
    return codes;
}();

// Whether no position is listed twice in the position tables, which would give it two codes.
constexpr bool EachPositionListedOnce() {
    std::array<int, SDL_NUM_SCANCODES> listed{};
    for (const KeyRun& run : kKeys) {
        for (int position = run.first; position <= run.last; ++position) ++listed[position];
    }
    for (const PunctuationKey& key : kPunctuationKeys) ++listed[key.position];
    for (const OwnCodeKey& key : kNonUsCharacterKeys) ++listed[key.position];
    return std::all_of(listed.begin(), listed.end(), [](int times) { return times <= 1; });
}
static_assert(EachPositionListedOnce(), "a key position is listed twice");

// Every key's code by position.
constexpr auto kCodeAtPosition = [] {
    std::array<int, SDL_NUM_SCANCODES> codes{};
    for (const KeyRun& run : kKeys) {
        for (int position = run.first; position <= run.last; ++position) codes[position] = run.code + (position - run.first);
    }
    for (const PunctuationKey& key : kPunctuationKeys) codes[key.position] = key.code;
    for (const OwnCodeKey& key : kNonUsCharacterKeys) codes[key.position] = key.code;
    return codes;
}();

constexpr bool FitsTheTable(int code) { return code >= 0 && code < kCodeCount; }
static_assert(std::all_of(kCodeAtPosition.begin(), kCodeAtPosition.end(), FitsTheTable) &&
                  std::all_of(kSpareCodes.begin(), kSpareCodes.end(), FitsTheTable) && FitsTheTable(kRoCode),
              "every key code must be below kCodeCount");

// The keys whose codes depend on what they type, in the order in which they claim codes: of two
// keys that want one code, the earlier keeps it. The letters and the US keyboard's punctuation
// (kUsCharacterKeyCount) come first, then the keys that US keyboards lack.
constexpr size_t kUsCharacterKeyCount = (SDL_SCANCODE_Z - SDL_SCANCODE_A + 1) + std::size(kPunctuationKeys);
constexpr auto kCharacterKeys = [] {
    std::array<SDL_Scancode, kUsCharacterKeyCount + std::size(kNonUsCharacterKeys)> keys{};
    auto next = keys.begin();
    for (int position = SDL_SCANCODE_A; position <= SDL_SCANCODE_Z; ++position) *next++ = SDL_Scancode(position);
    for (const PunctuationKey& key : kPunctuationKeys) *next++ = key.position;
    for (const OwnCodeKey& key : kNonUsCharacterKeys) *next++ = key.position;
    return keys;
}();

int CodeAtPosition(SDL_Scancode position) {
    return unsigned(position) < kCodeAtPosition.size() ? kCodeAtPosition[position] : 0;
}

bool IsCharacterKey(SDL_Scancode position) {
    return std::find(kCharacterKeys.begin(), kCharacterKeys.end(), position) != kCharacterKeys.end();
}

// The code of the ASCII punctuation that a key types, or 0.
int PunctuationCode(SDL_Keycode key) {
    if (key <= 0 || key >= 128) return 0;
    for (const PunctuationKey& punctuation : kPunctuationKeys) {
        if (std::string_view(punctuation.characters).find(char(key)) != std::string_view::npos) return punctuation.code;
    }
    return 0;
}

// A character key's code by position.
int OwnCode(SDL_Keycode key, SDL_Scancode position) {
    if (position == SDL_SCANCODE_INTERNATIONAL1 && key == SDLK_BACKSLASH) return kRoCode;
    return CodeAtPosition(position);
}

// The code that a key has whatever the other keys have, or 0: a letter's, the name's of a key
// that the layout names, a main-row digit's by position.
int FixedCode(SDL_Keycode key, SDL_Scancode position) {
    if (key >= SDLK_a && key <= SDLK_z) return Key::A + (key - SDLK_a);
    switch (key) {
        case SDLK_RETURN: return Key::Enter;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_BACKSPACE: return 8;
        case SDLK_TAB: return 9;
        case SDLK_SPACE: return Key::Space;
        case SDLK_DELETE: return 46;
        default: break;
    }
    // Keys without a character are named by the scancode they stand for.
    if ((key & SDLK_SCANCODE_MASK) != 0) {
        if (int code = CodeAtPosition(SDL_Scancode(key & ~SDLK_SCANCODE_MASK))) return code;
    }
    if (position >= SDL_SCANCODE_1 && position <= SDL_SCANCODE_0) return CodeAtPosition(position);
    return 0;
}

}  // namespace

KeyLayout CurrentKeyLayout() {
    KeyLayout layout{};
    for (int position = 0; position < SDL_NUM_SCANCODES; ++position) {
        layout[position] = SDL_GetKeyFromScancode(SDL_Scancode(position));
    }
    return layout;
}

KeyCodes VirtualKeyCodes(const KeyLayout& layout) {
    KeyCodes codes{};
    std::array<bool, kCodeCount> taken{};
    for (int index = 0; index < SDL_NUM_SCANCODES; ++index) {
        const auto position = SDL_Scancode(index);
        int code = FixedCode(layout[position], position);
        if (code == 0 && !IsCharacterKey(position)) code = CodeAtPosition(position);
        codes[position] = code;
        taken[code] = true;
    }
    auto claim = [&](SDL_Scancode position, int code) {
        if (codes[position] != 0 || code == 0 || taken[code]) return;
        codes[position] = code;
        taken[code] = true;
    };
    // A character key takes the code of the punctuation it types, else its own, else a spare.
    for (size_t i = 0; i < kUsCharacterKeyCount; ++i) {
        claim(kCharacterKeys[i], PunctuationCode(layout[kCharacterKeys[i]]));
    }
    for (SDL_Scancode position : kCharacterKeys) claim(position, OwnCode(layout[position], position));
    for (SDL_Scancode position : kCharacterKeys) {
        for (int spare : kSpareCodes) claim(position, spare);
    }
    return codes;
}

int KeyTranslator::Press(SDL_Scancode position) {
    if (unsigned(position) >= unsigned(SDL_NUM_SCANCODES)) return 0;
    if (held_[position] == 0) held_[position] = codes_[position];
    return held_[position];
}

int KeyTranslator::Release(SDL_Scancode position) {
    if (unsigned(position) >= unsigned(SDL_NUM_SCANCODES)) return 0;
    const int code = held_[position];
    held_[position] = 0;
    if (code == 0 || std::find(held_.begin(), held_.end(), code) != held_.end()) return 0;
    return code;
}
