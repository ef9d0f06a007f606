// The peak resident memory of this process, read from /proc, for tests that bound it.
#pragma once
#include <cstdint>
#include <fstream>
#include <string>

// A figure of this process's /proc/self/status ("VmRSS", "VmHWM") in bytes; 0 when missing.
inline uint64_t StatusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field + ":", 0) == 0) return std::stoull(line.substr(field.size() + 1)) * 1024;
    }
    return 0;
}

// Sets the peak resident memory back to the present one; false where the system refuses.
inline bool ResetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
    return StatusBytes("VmHWM") > 0 && StatusBytes("VmHWM") <= StatusBytes("VmRSS") + (1 << 20);
}
