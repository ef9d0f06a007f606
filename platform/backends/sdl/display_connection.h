// The connection to the display server, when it breaks.
#pragma once
#include <SDL.h>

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
