// Writes the README's screenshots of the day/night game from a scripted headless run of the
// whole program: the title menu, and play in the morning sun after a short walk.
// Usage: murkorb_screenshots DOCS_FOLDER   (run from anywhere; res/ is found beside the tool)
#include <cstdio>
#include <filesystem>
#include <string>

#include "murkorb/game_loop.h"
#include "murkorb/globals.h"
#include "platform/backends/headless/headless.h"
#include "platform/platform.h"

namespace {

constexpr float kPlayAngle = 60.0f;  // a bright morning

bool Save(const std::filesystem::path& path) {
    if (SavePng(path.string(), CanvasWidth(), CanvasHeight(), CanvasPixels())) return true;
    std::fprintf(stderr, "murkorb_screenshots: cannot write %s\n", path.string().c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: murkorb_screenshots DOCS_FOLDER\n", stderr);
        return 2;
    }
    const std::filesystem::path docs = std::filesystem::absolute(argv[1]);
    std::filesystem::current_path(std::filesystem::canonical("/proc/self/exe").parent_path());

    bool menuSaved = false;
    bool playSaved = false;
    bool ok = true;
    headless::Scenario scenario;
    scenario.stopAfterMillis = 60000;
    // Enter starts a game; the figure then walks down and right, away from the map's corner.
    scenario.Hold(400, 450, Key::Enter).Hold(600, 5000, Key::S).Hold(600, 5000, Key::D);
    scenario.onPresent = [&](int) {
        // Each menu frame takes a few milliseconds, as drawing does in a real window.
        headless::AdvanceTo(headless::NowMillis() + 4);
        if (!menuSaved && GameRunning == 0 && headless::NowMillis() > 200) {
            ok = Save(docs / "murkorb-menu.png") && ok;
            menuSaved = true;
        }
        if (!playSaved && GameRunning == 1 && DayAngle >= kPlayAngle) {
            ok = Save(docs / "murkorb-play.png") && ok;
            playSaved = true;
            headless::AdvanceTo(scenario.stopAfterMillis + 1);  // done: stop the run
        }
    };
    headless::Run(scenario, Main);
    if (!menuSaved || !playSaved) {
        std::fputs("murkorb_screenshots: the run ended before both screenshots\n", stderr);
        return 1;
    }
    return ok ? 0 : 1;
}
