// The real window's clock counts milliseconds since the system started.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "platform/backends/sdl/sdl_backend.h"

namespace {

// The system's uptime in milliseconds, cut to 32 bits, or -1 when it cannot be read.
int64_t UptimeMillis() {
    std::ifstream uptime("/proc/uptime");
    double seconds = -1;
    if (!(uptime >> seconds)) return -1;
    return int64_t(uint64_t(seconds * 1000) & 0xFFFFFFFFu);
}

TEST(SdlClock, ReadsTheMillisecondsSinceTheSystemStarted) {
    auto backend = MakeSdlBackend("clock");
    const int64_t before = UptimeMillis();
    if (before < 0) GTEST_SKIP() << "/proc/uptime cannot be read";
    const uint32_t reading = backend->Millis();
    const int64_t after = UptimeMillis();
    // /proc/uptime is cut to 10 ms, so the reading lies from `before` to `after` plus 10 ms
    // (counted modulo 2^32, across the wrap).
    const uint32_t sinceBefore = reading - uint32_t(before);
    const uint32_t span = uint32_t(after) + 10u - uint32_t(before);
    EXPECT_LE(sinceBefore, span) << "reading " << reading << ", uptime from " << before << " to " << after;
}

}  // namespace
