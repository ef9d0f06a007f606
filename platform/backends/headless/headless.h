// Headless back end: a virtual clock, scripted keys and captured frames, for tests.
// The same script with the same seed always gives the same frames and the same world.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace headless {

// Virtual time counts milliseconds from the start of the run (event times, stop limits,
// NowMillis); the clock that the program reads shows startMillis plus it, wrapped to 32 bits.

struct KeyEvent {
    enum Kind { Down, Up, Type, FocusLost } kind;
    uint32_t atMillis;  // virtual time at which the event becomes pending
    int code;           // key code for Down/Up, character for Type
};

struct Scenario {
    uint32_t startMillis = 0;   // first clock value (near 2^32 to test the wrap)
    uint32_t clockStep = 1;     // added to the virtual clock on every MilliClock read
    // Run until this virtual time has passed, then unwind as if ended (exit code kStopped).
    // 0: no limit.
    uint64_t stopAfterMillis = 0;
    int stopAfterFrames = 0;        // stop after this many presented frames; 0: no limit
    bool keepFrames = false;        // keep every presented frame's pixels (else only hashes)
    std::vector<KeyEvent> events;   // in any order; sorted by time before the run
    // Called after each present with the frame's index (0-based).
    std::function<void(int frameIndex)> onPresent;

    // Helpers for building scripts.
    Scenario& Press(uint32_t atMillis, int key, uint32_t holdMillis = 20);  // down, then up
    Scenario& Hold(uint32_t fromMillis, uint32_t toMillis, int key);
    Scenario& TypeChar(uint32_t atMillis, int character);  // key down+up and a typed char
};

struct Frame {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB
    uint32_t pixel(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

constexpr int kStopped = -1000;  // exit code of a run stopped by the scenario's limits

struct Result {
    int exitCode = 0;                  // 0 when the body returned, EndProgram's code, or kStopped
    std::vector<uint64_t> frameHashes; // one per presented frame
    std::vector<Frame> frames;         // every presented frame when keepFrames was set
    Frame lastFrame;                   // the last presented frame
    uint64_t endMillis = 0;            // virtual time at the end (not wrapped)
};

// Installs a fresh headless back end with the scenario, resets the platform's state
// (canvas, drawing state, keys, random generator to 4660), runs body on it and returns
// what it presented. EndProgram unwinds to here.
Result Run(const Scenario& scenario, const std::function<void()>& body);

// For unit tests that call game functions directly: installs a fresh headless back end
// with the scenario and resets the platform's state, without running anything.
// Graphics still has to be called to get a canvas.
void Install(const Scenario& scenario = Scenario());

// Virtual time now, not wrapped.
uint64_t NowMillis();
// Makes script events up to the virtual time pending (key tests use it).
void AdvanceTo(uint64_t millis);

uint64_t HashPixels(const uint32_t* pixels, size_t count);
// Writes a frame as PNG (docs screenshots).
bool SaveFrame(const Frame& frame, const std::string& path);

}  // namespace headless
