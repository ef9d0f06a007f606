/*
 * Checks the start-up entry points. RunProgram runs the body with the current folder set to the
 * executable's folder and returns 0 when the body returns. ExitWithError prints its message after
 * "platform_system_tests: " on one stderr line and ends the run with code 1. EndProgram ends a
 * headless run with code 0, or with the code it is given.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/backends/backend.h"
#include "platform/backends/headless/headless.h"
#include "platform/clock.h"
#include "platform/startup.h"

namespace fs = std::filesystem;

namespace {

// A back end that does nothing; RunProgram only installs it.
class IdleBackend : public Backend {
public:
    bool OpenWindow(int, int, int, std::string&) override { return true; }
    void Present(const uint32_t*, int, int, int) override {}
    void PumpEvents() override {}
    void WaitEvents(int) override {}
    uint32_t Millis() override { return 0; }
    void Sleep(int) override {}
    // Exit must not return, so abort keeps that promise; the first test expects RunProgram to
    // return 0 without reaching it.
    [[noreturn]] void Exit(int) override { std::abort(); }
};

// Kept at file scope so the body lambda can set it without capturing anything.
fs::path bodyFolder;

TEST(Startup, RunsTheBodyInTheProgramsFolder) {
    fs::path previous = fs::current_path();
    // Starting from "/" shows that RunProgram moved into the executable's folder rather than
    // finding it already current.
    fs::current_path("/");
    int exitCode = RunProgram(0, nullptr, std::make_unique<IdleBackend>(), [] {
        bodyFolder = fs::current_path();
    });
    // Put back before the checks, so that later tests resolve relative paths from the usual
    // folder.
    fs::current_path(previous);
    EXPECT_EQ(exitCode, 0);
    // On Linux, /proc/self/exe is a symlink to the running executable, so its parent is the
    // program's folder.
    EXPECT_EQ(bodyFolder, fs::read_symlink("/proc/self/exe").parent_path());
}

TEST(Startup, FailStartupWritesOneLineAndEndsWithCodeOne) {
    testing::internal::CaptureStderr();
    auto result = headless::Run(headless::Scenario(), [] { ExitWithError("res/map.txt: file not found"); });
    std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(output, "platform_system_tests: res/map.txt: file not found\n");
}

TEST(Startup, EndProgramEndsTheRunWithItsCode) {
    struct Case {
        const char* name;
        void (*body)();
        int exitCode;
    };
    for (const Case& c : {Case{"body returns", [] {}, 0},
                          Case{"EndProgram()", [] { EndProgram(); }, 0},
                          Case{"EndProgram(3)", [] { EndProgram(3); }, 3}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(headless::Run(headless::Scenario(), c.body).exitCode, c.exitCode);
    }
}

}  // namespace
