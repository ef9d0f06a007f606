// Plays a scripted game on the headless back end and writes two screenshots:
// <out>/paddles-play.png (play with power-ups on the field) and <out>/paddles-winner.png.
// Usage: paddles_screenshots <powerup.png> <out dir>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "paddles/game.h"
#include "paddles/globals.h"
#include "paddles/paddle.h"
#include "platform/backends/headless/headless.h"
#include "platform/platform.h"

namespace {

// Play worth showing: two seconds into a normal phase, with power-ups on the field and a
// score on the board.
bool WorthShowing() {
    return SlowPhase == 0 && FrameCount % 600 >= 120 && PowerUpList &&
           PowerUpList->Count() > 0 && Player1 && Player1->Points > 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <powerup.png> <out dir>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path picture = std::filesystem::absolute(argv[1]);
    const std::filesystem::path out = std::filesystem::absolute(argv[2]);
    std::filesystem::create_directories(out);

    // The game loads "powerup.png" from the working directory: a new folder for each run, so
    // that runs side by side (the test suite's and a developer's) do not remove each other's.
    std::string workTemplate =
        (std::filesystem::temp_directory_path() / "paddles_screenshots.XXXXXX").string();
    if (!mkdtemp(workTemplate.data())) {
        std::perror("paddles_screenshots: cannot make a working folder");
        return 1;
    }
    const std::filesystem::path work = workTemplate;
    std::filesystem::copy_file(picture, work / "powerup.png",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::current_path(work);

    // The computer plays left; the right paddle goes up a little and stays there.
    headless::Scenario scenario;
    scenario.TypeChar(100, '1');
    scenario.Hold(300, 600, Key::Up);
    for (uint32_t t = 5000; t < 3'600'000; t += 5000) scenario.Press(t, Key::Space);
    bool shot = false;
    bool playSaved = false;
    scenario.onPresent = [&](int) {
        if (shot || !WorthShowing()) return;
        shot = true;
        playSaved = SavePng((out / "paddles-play.png").string(), CanvasWidth(), CanvasHeight(),
                            CanvasPixels());
        if (!playSaved) std::fprintf(stderr, "cannot write %s\n", (out / "paddles-play.png").c_str());
    };
    const headless::Result result = headless::Run(scenario, GameMain);
    std::filesystem::current_path(out);
    std::filesystem::remove_all(work);

    if (result.exitCode != 0 || !shot) {
        std::fprintf(stderr, "the scripted game did not play to a winner (exit %d)\n",
                     result.exitCode);
        return 1;
    }
    if (!playSaved) return 1;
    if (!headless::SaveFrame(result.lastFrame, (out / "paddles-winner.png").string())) {
        std::fprintf(stderr, "cannot write %s\n", (out / "paddles-winner.png").c_str());
        return 1;
    }
    std::printf("%s: %d to %d after %zu frames\n", out.c_str(), int(Player1->Points),
                int(Player2->Points), result.frameHashes.size());
    return 0;
}
