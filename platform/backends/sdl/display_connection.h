// The connection to the X server, when it breaks.
#pragma once

// From now on, a broken connection to the X server (the server ended with the session, or a
// window manager killed the client) ends the program at once with one line on standard error
// and exit code 1. Xlib's own handler calls exit(), whose clean-up tears the window down over
// the dead connection and can wait for an answer forever.
void EndProgramWhenDisplayLost();
