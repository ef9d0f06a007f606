/*
 * Runs GameMain through RunProgram on an SDL back end titled "Paddles".
 */
#include "paddles/game.h"
#include "platform/backends/sdl/sdl_backend.h"
#include "platform/startup.h"

int main(int argc, char** argv) {
    return RunProgram(argc, argv, MakeSdlBackend("Paddles"), GameMain);
}
