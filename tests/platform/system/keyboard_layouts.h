// What SDL 2 reports for each key under a few keyboard layouts: SDL_GetKeyFromScancode for every
// scancode, captured in a real window under a virtual X server after `setxkbmap LAYOUT`.
#pragma once
#include <initializer_list>

#include "platform/backends/sdl/sdl_keys.h"

namespace keyboard_layouts {

// The keycode SDL gives a key that the layout leaves without a symbol (a dead key, Zenkaku).
constexpr SDL_Keycode kUnnamed = SDLK_SCANCODE_MASK;

struct KeyChange {
    SDL_Scancode position;
    SDL_Keycode key;
};

// `setxkbmap us`: every key SDL knows is named after its scancode, except these.
inline KeyLayout Us() {
    KeyLayout layout{};
    for (int position = 0; position < SDL_NUM_SCANCODES; ++position) {
        layout[position] = SDL_SCANCODE_TO_KEYCODE(SDL_Scancode(position));
    }
    const char typed[] = "abcdefghijklmnopqrstuvwxyz1234567890\r\x1b\b\t -=[]\\#;'`,./";
    for (int i = 0; typed[i] != 0; ++i) layout[SDL_SCANCODE_A + i] = typed[i];
    layout[SDL_SCANCODE_DELETE] = SDLK_DELETE;
    layout[SDL_SCANCODE_NONUSBACKSLASH] = '<';
    layout[SDL_SCANCODE_KP_LEFTPAREN] = '(';
    layout[SDL_SCANCODE_KP_RIGHTPAREN] = ')';
    layout[SDL_SCANCODE_KP_PLUSMINUS] = 0xB1;
    for (SDL_Scancode position : {SDL_SCANCODE_F19, SDL_SCANCODE_F20, SDL_SCANCODE_INTERNATIONAL1,
                                  SDL_SCANCODE_INTERNATIONAL3}) {
        layout[position] = kUnnamed;
    }
    // Scancodes the X server has no key for.
    const int missing[][2] = {{0, 3}, {130, 132}, {140, 143}, {148, 152}, {165, 175}, {222, 223}, {232, 256},
                              {291, SDL_NUM_SCANCODES - 1}};
    for (const auto& run : missing) {
        for (int position = run[0]; position <= run[1]; ++position) layout[position] = SDLK_UNKNOWN;
    }
    return layout;
}

inline KeyLayout UsWith(std::initializer_list<KeyChange> changes) {
    KeyLayout layout = Us();
    for (const KeyChange& change : changes) layout[change.position] = change.key;
    return layout;
}

// `setxkbmap fr` (AZERTY).
inline KeyLayout French() {
    return UsWith({{SDL_SCANCODE_A, 'q'}, {SDL_SCANCODE_M, ','}, {SDL_SCANCODE_Q, 'a'},
                   {SDL_SCANCODE_W, 'z'}, {SDL_SCANCODE_Z, 'w'}, {SDL_SCANCODE_MINUS, ')'},
                   {SDL_SCANCODE_LEFTBRACKET, kUnnamed}, {SDL_SCANCODE_RIGHTBRACKET, '$'},
                   {SDL_SCANCODE_BACKSLASH, '*'}, {SDL_SCANCODE_SEMICOLON, 'm'},
                   {SDL_SCANCODE_APOSTROPHE, 0xF9 /* u grave */}, {SDL_SCANCODE_GRAVE, 0xB2 /* superscript 2 */},
                   {SDL_SCANCODE_COMMA, ';'}, {SDL_SCANCODE_PERIOD, ':'}, {SDL_SCANCODE_SLASH, '!'}});
}

// `setxkbmap de` (QWERTZ).
inline KeyLayout German() {
    return UsWith({{SDL_SCANCODE_Y, 'z'}, {SDL_SCANCODE_Z, 'y'}, {SDL_SCANCODE_MINUS, 0xDF /* sharp s */},
                   {SDL_SCANCODE_EQUALS, kUnnamed /* dead acute */}, {SDL_SCANCODE_LEFTBRACKET, 0xFC},
                   {SDL_SCANCODE_RIGHTBRACKET, '+'}, {SDL_SCANCODE_BACKSLASH, '#'},
                   {SDL_SCANCODE_SEMICOLON, 0xF6}, {SDL_SCANCODE_APOSTROPHE, 0xE4},
                   {SDL_SCANCODE_GRAVE, kUnnamed /* dead circumflex */}, {SDL_SCANCODE_SLASH, '-'}});
}

// `setxkbmap us -variant dvorak`.
inline KeyLayout Dvorak() {
    return UsWith({{SDL_SCANCODE_B, 'x'}, {SDL_SCANCODE_C, 'j'}, {SDL_SCANCODE_D, 'e'}, {SDL_SCANCODE_E, '.'},
                   {SDL_SCANCODE_F, 'u'}, {SDL_SCANCODE_G, 'i'}, {SDL_SCANCODE_H, 'd'}, {SDL_SCANCODE_I, 'c'},
                   {SDL_SCANCODE_J, 'h'}, {SDL_SCANCODE_K, 't'}, {SDL_SCANCODE_L, 'n'}, {SDL_SCANCODE_N, 'b'},
                   {SDL_SCANCODE_O, 'r'}, {SDL_SCANCODE_P, 'l'}, {SDL_SCANCODE_Q, '\''}, {SDL_SCANCODE_R, 'p'},
                   {SDL_SCANCODE_S, 'o'}, {SDL_SCANCODE_T, 'y'}, {SDL_SCANCODE_U, 'g'}, {SDL_SCANCODE_V, 'k'},
                   {SDL_SCANCODE_W, ','}, {SDL_SCANCODE_X, 'q'}, {SDL_SCANCODE_Y, 'f'}, {SDL_SCANCODE_Z, ';'},
                   {SDL_SCANCODE_MINUS, '['}, {SDL_SCANCODE_EQUALS, ']'}, {SDL_SCANCODE_LEFTBRACKET, '/'},
                   {SDL_SCANCODE_RIGHTBRACKET, '='}, {SDL_SCANCODE_SEMICOLON, 's'}, {SDL_SCANCODE_APOSTROPHE, '-'},
                   {SDL_SCANCODE_COMMA, 'w'}, {SDL_SCANCODE_PERIOD, 'v'}, {SDL_SCANCODE_SLASH, 'z'}});
}

// `setxkbmap -model jp106 jp` (plain `jp` gives the same). Ro and Yen both type a backslash;
// Hiragana/Katakana, Henkan and Muhenkan are named keys on every layout.
inline KeyLayout Japanese() {
    return UsWith({{SDL_SCANCODE_EQUALS, '^'}, {SDL_SCANCODE_LEFTBRACKET, '@'}, {SDL_SCANCODE_RIGHTBRACKET, '['},
                   {SDL_SCANCODE_BACKSLASH, ']'}, {SDL_SCANCODE_APOSTROPHE, ':'},
                   {SDL_SCANCODE_GRAVE, kUnnamed /* Zenkaku/Hankaku */}, {SDL_SCANCODE_CAPSLOCK, kUnnamed /* Eisu */},
                   {SDL_SCANCODE_INTERNATIONAL1, '\\'}, {SDL_SCANCODE_INTERNATIONAL3, '\\'}});
}

// `setxkbmap kr`: as us; Hangul and Hanja are named keys on every layout.
inline KeyLayout Korean() { return Us(); }

// `setxkbmap -model abnt2 br`. The keypad's separator is a named key on every layout.
inline KeyLayout Brazilian() {
    return UsWith({{SDL_SCANCODE_LEFTBRACKET, kUnnamed /* dead acute */}, {SDL_SCANCODE_RIGHTBRACKET, '['},
                   {SDL_SCANCODE_BACKSLASH, ']'}, {SDL_SCANCODE_SEMICOLON, 0xE7 /* c cedilla */},
                   {SDL_SCANCODE_APOSTROPHE, kUnnamed /* dead tilde */}, {SDL_SCANCODE_GRAVE, '\''},
                   {SDL_SCANCODE_SLASH, ';'}, {SDL_SCANCODE_NONUSBACKSLASH, '\\'},
                   {SDL_SCANCODE_INTERNATIONAL1, '/'}});
}

struct NamedLayout {
    const char* name;
    KeyLayout (*layout)();
};

inline constexpr NamedLayout kAll[] = {
    {"us", Us}, {"fr", French}, {"de", German}, {"us dvorak", Dvorak},
    {"jp jp106", Japanese}, {"kr", Korean}, {"br abnt2", Brazilian},
};

}  // namespace keyboard_layouts
