// Keyboard polling with virtual key codes. Every query processes pending window events first.
#pragma once

// The virtual key codes the programs ask for by name. Every key of a PC keyboard has a code
// from 1 to 255 (the back ends map them): letters are 65-90, main-row digits 48-57.
namespace Key {
constexpr int Shift = 16;
constexpr int Enter = 13;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int A = 65;
constexpr int D = 68;
constexpr int S = 83;
constexpr int W = 87;
// The digit key of the main row (not the keypad's).
constexpr int Digit(int digit) { return 48 + digit; }
}  // namespace Key

int KeyHit(int key);   // presses since the last KeyHit for this key; resets the count
int KeyDown(int key);  // 1 while held, else 0; leaves the press count untouched
int GetChar();         // next typed character, 0 when none
void FlushKeys();      // forget held keys, press counts and typed characters
int WaitKey();         // flush, then wait for a key press and return its code (1..255)
