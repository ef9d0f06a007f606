// The seam between the platform and the outside world. The SDL back end shows a real
// window; the headless back end runs on a virtual clock with scripted keys.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

class Backend {
public:
    virtual ~Backend() = default;
    // Opens the window; false, with the reason, when none can be opened.
    virtual bool OpenWindow(int width, int height, int hertz, std::string& error) = 0;
    // Shows the finished canvas (0xAARRGGBB). sync 0: at once; 1: after vertical
    // synchronisation, or paced in software where the display offers none; -1: paced in
    // software at the window's refresh rate.
    virtual void Present(const uint32_t* pixels, int width, int height, int sync) = 0;
    // Processes pending window events; key events go to the Post* functions below.
    virtual void PumpEvents() = 0;
    // Waits until an event arrives or the timeout passes, then processes pending events.
    virtual void WaitEvents(int timeoutMillis) = 0;
    virtual uint32_t Millis() = 0;  // wrapping 32-bit millisecond clock
    virtual void Sleep(int milliseconds) = 0;
    // Ends the program (the headless back end unwinds to its harness instead).
    [[noreturn]] virtual void Exit(int exitCode) = 0;
};

void InstallBackend(std::unique_ptr<Backend> backend);
Backend& CurrentBackend();  // aborts with a message when none is installed
bool BackendInstalled();

// Keyboard events from the back end (kept by the keyboard module).
void PostKeyDown(int key, bool autoRepeat);
void PostKeyUp(int key);
void PostChar(int character);
void PostFocusLost();
// Resets the keyboard module's state (tests and back-end installation).
void ResetKeyboard();
// Resets the drawing state and drops the canvas (tests and back-end installation).
void ResetGraphics();
