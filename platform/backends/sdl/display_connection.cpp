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

// Which display the program uses: the one of the driver SDL_VIDEODRIVER names (x11 or wayland),
// else DISPLAY's, else WAYLAND_DISPLAY's. kVideoDriverVariable: SDL_VIDEODRIVER names another
// driver, or a list, and SDL chooses by itself.
enum class DisplaySource { kNone, kVideoDriverVariable, kX11, kWayland };

// An environment variable's value; null when it is unset or empty (an empty SDL_VIDEODRIVER
// names no driver, an empty DISPLAY or WAYLAND_DISPLAY no display).
const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0' ? value : nullptr;
}

DisplaySource ChosenDisplaySource() {
    if (const char* driver = NonEmptyEnv("SDL_VIDEODRIVER")) {
        // SDL compares driver names regardless of case.
        if (SDL_strcasecmp(driver, "x11") == 0) return DisplaySource::kX11;
        if (SDL_strcasecmp(driver, "wayland") == 0) return DisplaySource::kWayland;
        return DisplaySource::kVideoDriverVariable;
    }
    if (NonEmptyEnv("DISPLAY") != nullptr) return DisplaySource::kX11;
    if (NonEmptyEnv("WAYLAND_DISPLAY") != nullptr) return DisplaySource::kWayland;
    return DisplaySource::kNone;
}

// The Wayland display libwayland connects to: WAYLAND_DISPLAY, or wayland-0 when it is unset
// (an empty one it takes as it is, and names nothing it could reach).
const char* WaylandDisplayName() {
    const char* name = std::getenv("WAYLAND_DISPLAY");
    return name != nullptr ? name : "wayland-0";
}

// SDL reads SDL_VIDEODRIVER, even an empty one, in preference to a hint of normal priority.
void UseVideoDriver(const char* driver) { SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE); }

std::string CannotReach(const char* displayName) {
    return std::string("cannot reach the display ") + displayName;
}

[[noreturn]] void EndForLostDisplay(const std::string& displayName) {
    // One write, so that the line stays whole; _exit, so that nothing touches the connection.
    const std::string line = std::string(program_invocation_short_name) +
                             ": lost the connection to the display " + displayName + "\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
    ::_exit(1);
}

int OnXConnectionLost(Display* display) { EndForLostDisplay(DisplayString(display)); }

}  // namespace

bool ChooseVideoDriver(std::string& error) {
    switch (ChosenDisplaySource()) {
        case DisplaySource::kVideoDriverVariable: return true;
        case DisplaySource::kX11:
            if (NonEmptyEnv("DISPLAY") == nullptr) break;  // SDL_VIDEODRIVER=x11 and no display
            UseVideoDriver("x11");
            return true;
        case DisplaySource::kWayland: {
            const char* name = WaylandDisplayName();
            if (name[0] == '\0') {
                error = "no display (WAYLAND_DISPLAY is empty)";
                return false;
            }
            // libwayland looks for a relative name in XDG_RUNTIME_DIR, and without that folder
            // (or with a relative one) it would print a line of its own before failing.
            const char* runtimeDir = NonEmptyEnv("XDG_RUNTIME_DIR");
            if (name[0] != '/' && runtimeDir == nullptr) {
                error = CannotReach(name) + " (XDG_RUNTIME_DIR is not set)";
                return false;
            }
            if (name[0] != '/' && runtimeDir[0] != '/') {
                error = CannotReach(name) + " (XDG_RUNTIME_DIR is not an absolute path: " + runtimeDir + ")";
                return false;
            }
            UseVideoDriver("wayland");
            return true;
        }
        case DisplaySource::kNone: break;
    }
    error = "no display (DISPLAY is not set)";
    return false;
}

std::string WhyVideoDidNotStart() {
    // SDL says only that the driver is "not available", as if it were not installed. Connect
    // once more to tell a display that does not answer from any other failure. (Only here,
    // after the failure: a connection of our own before SDL's would be the server's only
    // client for a moment, and a server that resets when its last client leaves could then
    // refuse SDL's.)
    const std::string sdlError = SDL_GetError();
    switch (ChosenDisplaySource()) {
        case DisplaySource::kX11: {
            Display* display = XOpenDisplay(nullptr);
            if (display == nullptr) return CannotReach(NonEmptyEnv("DISPLAY"));
            XCloseDisplay(display);
            break;
        }
        case DisplaySource::kWayland: {
            wl_display* display = wl_display_connect(nullptr);
            if (display == nullptr) return CannotReach(WaylandDisplayName());
            wl_display_disconnect(display);
            break;
        }
        default: break;
    }
    return sdlError;
}

void WatchDisplayConnection() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && std::strcmp(driver, "x11") == 0) XSetIOErrorHandler(OnXConnectionLost);
}

void EndProgramIfDisplayLost(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND) return;
    if (wl_display_get_error(info.info.wl.display) == 0) return;
    EndForLostDisplay(WaylandDisplayName());
}
