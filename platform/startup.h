// Program start-up: makes the program's folder the working directory, installs the back end
// and runs the program's body. The exit code is 0 when the body returns, or the code given
// to EndProgram.
#pragma once
#include <memory>
#include <string>

class Backend;

int RunProgram(int argc, char** argv, std::unique_ptr<Backend> backend, void (*body)());

// Ends the program with exit code 1 after one line on standard error, "<program>: <message>":
// at start-up, and whenever a file the program cannot go on without fails later (the map
// that every new game reads again).
[[noreturn]] void ExitWithError(const std::string& message);
