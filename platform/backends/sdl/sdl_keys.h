// SDL's keys as the programs' virtual key codes.
#pragma once
#include <SDL.h>

#include <array>

// What a keyboard layout makes of each key: SDL's keycode for every scancode.
using KeyLayout = std::array<SDL_Keycode, SDL_NUM_SCANCODES>;

// The virtual key code of every key under one layout, by scancode; 0 for a key without one
// (media keys and the like).
using KeyCodes = std::array<int, SDL_NUM_SCANCODES>;

// The layout in force, as SDL reports it.
KeyLayout CurrentKeyLayout();

// The codes of all keys under a layout. Within a layout no two keys share a code, except keys
// of one meaning (left and right Shift, Enter and keypad Enter, Kana and Hangul ...) and keys
// that the layout itself gives one meaning (Caps Lock made a second Escape).
//
// Letters follow the layout, as their labels do; named keys (Enter, F-keys, the keypad, cursor
// and lock keys ...) follow what the layout makes of the key, so a remapped key keeps its new
// meaning; the main-row digits keep 48-57 whatever they type. A key that types ASCII
// punctuation gets that character's code (`,` 188 wherever the layout puts the comma), unless
// it is one that US keyboards lack. Every other key has its code by position; when another key
// already has that code, it takes the first spare punctuation code that no key has.
KeyCodes VirtualKeyCodes(const KeyLayout& layout);

// Turns key events into codes under the layout in force. A key goes up, and repeats, with the
// code it went down with, even when the layout changed while it was held. A code that several
// held keys give (both Shifts, or two keys that a layout switch gave one code) stays held until
// the last of them goes up.
class KeyTranslator {
public:
    void SetLayout(const KeyLayout& layout) { codes_ = VirtualKeyCodes(layout); }
    // The code that goes down, or repeats, as the key goes down or repeats; 0 for a key without
    // one. A key that is held keeps its code.
    int Press(SDL_Scancode position);
    // The code that goes up, or 0 when none does: another held key still holds it, or the key
    // was never seen going down (it was pressed before the window had the focus).
    int Release(SDL_Scancode position);
    void ReleaseAll() { held_.fill(0); }

private:
    KeyCodes codes_{};
    KeyCodes held_{};  // the code each held key went down with
};
