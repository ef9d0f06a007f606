/*
 * Keeps one keyboard state that the back end fills through the Post functions and the game reads
 * through the queries. Each query pumps events first, so posts made during that pump count in its
 * answer. Held flags follow key-down and key-up. Press counts grow only on key-downs that are not
 * auto-repeats, and KeyHit or WaitKey clears them. Typed characters queue in arrival order for
 * GetChar. Focus loss, ResetKeyboard and FlushKeys each replace the whole state with a fresh one.
 */
#include "platform/input.h"

#include <array>
#include <deque>

#include "platform/backends/backend.h"

namespace {

// Codes index the arrays directly, so a key outside 0 to 255 is ignored by the posts and reads as
// not pressed.
constexpr int kKeyCount = 256;
constexpr int kWaitSliceMillis = 1000;

struct Keyboard {
    std::array<bool, kKeyCount> held{};
    std::array<int, kKeyCount> presses{};
    std::deque<int> typed;
};

Keyboard& State() {
    static Keyboard keyboard;
    return keyboard;
}

bool ValidKey(int key) { return key >= 0 && key < kKeyCount; }

}  // namespace

void PostKeyDown(int key, bool autoRepeat) {
    if (!ValidKey(key)) return;
    State().held[key] = true;
    if (!autoRepeat) ++State().presses[key];
}

void PostKeyUp(int key) {
    if (ValidKey(key)) State().held[key] = false;
}

void PostChar(int character) {
    if (character > 0) State().typed.push_back(character);  // 0 means "none" to GetChar
}

void PostFocusLost() { State() = Keyboard(); }

void ResetKeyboard() { State() = Keyboard(); }

int KeyHit(int key) {
    CurrentBackend().PumpEvents();
    if (!ValidKey(key)) return 0;
    int count = State().presses[key];
    State().presses[key] = 0;
    return count;
}

int KeyDown(int key) {
    CurrentBackend().PumpEvents();
    return ValidKey(key) && State().held[key] ? 1 : 0;
}

int GetChar() {
    CurrentBackend().PumpEvents();
    auto& typed = State().typed;
    if (typed.empty()) return 0;
    int character = typed.front();
    typed.pop_front();
    return character;
}

void FlushKeys() {
    CurrentBackend().PumpEvents();
    State() = Keyboard();
}

int WaitKey() {
    FlushKeys();
    for (;;) {
        // The scan starts at 1, so code 0 is never returned even if it was counted.
        for (int key = 1; key < kKeyCount; ++key) {
            if (State().presses[key] > 0) {
                State().presses[key] = 0;  // the wait consumes the press
                // The typed character follows its key-down: fetch it before returning.
                CurrentBackend().PumpEvents();
                return key;
            }
        }
        // When no press is found, the loop sleeps in slices before scanning again; it ends only
        // when a press arrives.
        CurrentBackend().WaitEvents(kWaitSliceMillis);
    }
}
