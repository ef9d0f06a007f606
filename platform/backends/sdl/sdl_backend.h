// The real window on SDL2.
#pragma once
#include <memory>
#include <string>

#include "platform/backends/backend.h"

std::unique_ptr<Backend> MakeSdlBackend(const std::string& windowTitle);
