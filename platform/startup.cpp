/*
 * Starts and ends the program. RunProgram changes into the executable's folder, installs the back
 * end, then runs the body, so the back end is in place before any game code calls it.
 * ExitWithError reports to standard error and stops the program.
 */
#include "platform/startup.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/backends/backend.h"

namespace {

// The folder of the running executable, empty when it cannot be found.
std::filesystem::path ExecutableFolder() {
    std::error_code error;
    // /proc/self/exe links to the running binary. If it cannot be read, the working directory is
    // left unchanged.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return exe.parent_path();
}

}  // namespace

int RunProgram(int /*argc*/, char** /*argv*/, std::unique_ptr<Backend> backend, void (*body)()) {
    std::filesystem::path folder = ExecutableFolder();
    if (!folder.empty()) {
        std::error_code error;
        std::filesystem::current_path(folder, error);
    }
    InstallBackend(std::move(backend));
    body();
    return 0;
}

void ExitWithError(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, message.c_str());
    std::fflush(stderr);
    if (BackendInstalled()) CurrentBackend().Exit(1);
    std::exit(1);
}
