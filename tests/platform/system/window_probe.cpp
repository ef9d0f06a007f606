// A small program for the real-window test: known rectangles and a text in a 200x150
// window titled "probe". Space prints "space" and ends it with exit code 0.
#include <cstdio>

#include "platform/backends/backend.h"
#include "platform/backends/sdl/sdl_backend.h"
#include "platform/platform.h"
#include "platform/startup.h"

namespace {

void Body() {
    Graphics(200, 150);
    for (;;) {
        Cls();
        SetColor(255, 0, 0);
        DrawRect(10, 10, 20, 20);
        SetColor(0, 255, 0);
        DrawRect(50, 20, 30, 10);
        SetColor(255, 255, 255);
        DrawText(u"Probe", 10, 100);
        Flip(0);
        if (KeyHit(32) > 0) {
            std::puts("space");
            std::fflush(stdout);
            EndProgram(0);
        }
        DelayMillis(5);
    }
}

}  // namespace

int main(int argc, char** argv) { return RunProgram(argc, argv, MakeSdlBackend("probe"), Body); }
