// Program start-up: makes the program's folder the working directory, installs the back end
// and runs the program's body. The exit code is 0 when the body returns, or the code given
// to EndProgram.
#pragma once
#include <memory>
#include <string>

class Backend;

int RunProgram(int argc, char** argv, std::unique_ptr<Backend> backend, void (*body)());

// Stops at start-up with one line on standard error and exit code 1.
[[noreturn]] void FailStartup(const std::string& message);
