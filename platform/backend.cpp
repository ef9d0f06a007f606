/*
 * Holds the one installed back end in a function-local static. The platform reaches it through
 * CurrentBackend.
 */
#include "platform/backends/backend.h"

#include <cstdio>
#include <cstdlib>

namespace {
std::unique_ptr<Backend>& Installed() {
    static std::unique_ptr<Backend> backend;
    return backend;
}
}  // namespace

void InstallBackend(std::unique_ptr<Backend> backend) {
    Installed() = std::move(backend);
    // The earlier back end is destroyed first. Keyboard and drawing state are then cleared so
    // nothing carries over to the new one.
    ResetKeyboard();
    ResetGraphics();
}

Backend& CurrentBackend() {
    if (!Installed()) {
        std::fputs("platform: no back end installed\n", stderr);
        std::abort();
    }
    return *Installed();
}

bool BackendInstalled() { return Installed() != nullptr; }
