// SDL's keys as the programs' virtual key codes.
#pragma once
#include <SDL.h>

// The virtual key code of a key, or 0 for a key without one (media keys and the like).
// Letters follow the keyboard layout, as their labels do; named keys (Enter, F-keys, the
// keypad, cursor and lock keys ...) follow what the layout makes of the key, so a remapped
// key keeps its new meaning; every other key (main-row digits, punctuation, letters of other
// scripts) is known by its position, so that any layout gives each key a code.
int VirtualKeyCode(SDL_Keycode key, SDL_Scancode position);
