// The connection to the display server: which one, whether it can be reached, and when it
// breaks.
#pragma once
#include <SDL.h>

#include <string>

// Without a display SDL would fall back to an invisible off-screen driver and the program
// would run unseen: unless SDL_VIDEODRIVER names a driver (an empty one names none), take the
// display's (X11 when DISPLAY names one, else Wayland when WAYLAND_DISPLAY does). False, with
// the reason, when no display is named for the driver taken or named (x11 or wayland), or the
// Wayland display cannot be looked for. Call before SDL's video starts.
bool ChooseVideoDriver(std::string& error);

// Why SDL's video did not start: the display that cannot be reached, named, or SDL's own
// reason when the display answers (or SDL_VIDEODRIVER names a driver other than x11 or
// wayland).
std::string WhyVideoDidNotStart();

// A broken connection to the display server (the server ended with the session, the
// compositor stopped, or a window manager killed the client) ends the program at once with
// one line on standard error and exit code 1.

// Call once SDL's video has started, before the window opens. On X11, Xlib's own handler
// would call exit(), whose clean-up tears the window down over the dead connection and can
// wait for an answer forever; this one ends the program without touching it.
void WatchDisplayConnection();

// SDL reports a Wayland compositor that went away only as a quit event, as it does a close
// request: call on each quit event, to end the program when the connection is broken.
void EndProgramIfDisplayLost(SDL_Window* window);
