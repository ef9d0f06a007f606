#include "platform/backends/sdl/display_connection.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace {

int OnConnectionLost(Display* display) {
    // One write, so that the line stays whole; _exit, so that nothing touches the connection.
    const std::string line = std::string(program_invocation_short_name) +
                             ": lost the connection to the display " + DisplayString(display) + "\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
    ::_exit(1);
}

}  // namespace

void EndProgramWhenDisplayLost() { XSetIOErrorHandler(OnConnectionLost); }
