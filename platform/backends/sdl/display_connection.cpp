#include "platform/backends/sdl/display_connection.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

[[noreturn]] void EndForLostDisplay(const std::string& displayName) {
    // One write, so that the line stays whole; _exit, so that nothing touches the connection.
    const std::string line = std::string(program_invocation_short_name) +
                             ": lost the connection to the display " + displayName + "\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
    ::_exit(1);
}

int OnXConnectionLost(Display* display) { EndForLostDisplay(DisplayString(display)); }

}  // namespace

void WatchDisplayConnection() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && std::strcmp(driver, "x11") == 0) XSetIOErrorHandler(OnXConnectionLost);
}

void EndProgramIfDisplayLost(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND) return;
    if (wl_display_get_error(info.info.wl.display) == 0) return;
    const char* name = std::getenv("WAYLAND_DISPLAY");
    EndForLostDisplay(name != nullptr ? name : "wayland-0");
}
