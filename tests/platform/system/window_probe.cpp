// A small program for the real-window test: known rectangles and a text in a 200x150
// window titled "probe". Prints "key N" for each press of another key, "char N" for each
// typed character, and "held N ..." (or "held none") whenever the set of held keys changes;
// Space prints "space" and ends it with exit code 0.
#include <cstdio>
#include <string>

#include "platform/backends/backend.h"
#include "platform/backends/sdl/sdl_backend.h"
#include "platform/platform.h"
#include "platform/startup.h"

namespace {

void Body() {
    Graphics(200, 150);
    std::string held = "none";
    for (;;) {
        Cls();
        SetColor(255, 0, 0);
        DrawRect(10, 10, 20, 20);
        SetColor(0, 255, 0);
        DrawRect(50, 20, 30, 10);
        SetColor(255, 255, 255);
        DrawText(u"Probe", 10, 100);
        Flip(0);
        for (int key = 1; key < 256; ++key) {
            if (key == Key::Space) continue;
            for (int presses = KeyHit(key); presses > 0; --presses) std::printf("key %d\n", key);
        }
        for (int character = GetChar(); character != 0; character = GetChar()) {
            std::printf("char %d\n", character);
        }
        std::string nowHeld;
        for (int key = 1; key < 256; ++key) {
            if (KeyDown(key) == 0) continue;
            if (!nowHeld.empty()) nowHeld += ' ';
            nowHeld += std::to_string(key);
        }
        if (nowHeld.empty()) nowHeld = "none";
        if (nowHeld != held) std::printf("held %s\n", nowHeld.c_str());
        held = nowHeld;
        std::fflush(stdout);
        if (KeyHit(Key::Space) > 0) {
            std::puts("space");
            std::fflush(stdout);
            EndProgram(0);
        }
        DelayMillis(5);
    }
}

}  // namespace

int main(int argc, char** argv) { return RunProgram(argc, argv, MakeSdlBackend("probe"), Body); }
