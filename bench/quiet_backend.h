// A back end for measuring: presents cost nothing, the clock moves only by a set step, and
// keys are pressed on cue, so that a game's own loops run a set number of passes. No window,
// no hashing, no copies of the canvas.
#pragma once
#include <cstdint>
#include <string>

#include "platform/backends/backend.h"

// Thrown by the back end to leave a game's body (EndProgram, or a stop limit reached).
struct QuietStop {
    int exitCode;
};

class QuietBackend : public Backend {
public:
    uint32_t clockStep = 0;        // added to the clock on every reading
    int escapeAfterReadings = 0;   // press Escape once the clock has been read this often (0: never)
    int escapeAfterPresents = 0;   // press Escape once this many frames were presented (0: never)
    int stopAfterPresents = 0;     // unwind after this many presented frames (0: never)
    int hitKeyAtStart = 0;         // pressed and released before the first key query (0: none)
    int holdKeyAtStart = 0;        // held down from the first key query on (0: none)
    int typeOnWait = 0;            // a key and its character, pressed whenever the program waits

    int presents = 0;
    int readings = 0;

    // Counts from zero again and allows the next Escape press.
    void Rearm();

    bool OpenWindow(int width, int height, int hertz, std::string& error) override;
    void Present(const uint32_t* pixels, int width, int height, int sync) override;
    void PumpEvents() override;
    void WaitEvents(int timeoutMillis) override;
    uint32_t Millis() override;
    void Sleep(int milliseconds) override;
    [[noreturn]] void Exit(int exitCode) override;

private:
    void PressEscapeOnce();
    uint32_t now_ = 1000;
    bool started_ = false;
    bool escapePending_ = false;
    bool escapePressed_ = false;
};

// Installs a fresh QuietBackend and returns it (owned by the platform).
QuietBackend& InstallQuietBackend();
