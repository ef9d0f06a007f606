// Keyboard polling with virtual key codes (13 Enter, 27 Escape, 32 Space, 37-40 cursor keys
// left/up/right/down, 48-57 main-row digits, 65-90 letters). Every query processes
// pending window events first.
#pragma once

int KeyHit(int key);   // presses since the last KeyHit for this key; resets the count
int KeyDown(int key);  // 1 while held, else 0; leaves the press count untouched
int GetChar();         // next typed character, 0 when none
void FlushKeys();      // forget held keys, press counts and typed characters
int WaitKey();         // flush, then wait for a key press and return its code (1..255)
