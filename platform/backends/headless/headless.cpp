/*
 * Implements the test back end. Its virtual millisecond clock moves only when the program
 * presents, waits, sleeps, reads the clock or calls AdvanceTo. A time-sorted script of key events
 * is delivered as that clock passes each one, and every presented frame is recorded. Run installs
 * the back end, runs the body and catches the Unwind that both Exit and the stop limits throw,
 * then hands back the Result. Present, WaitEvents, Millis and Sleep each check the stop limits, so
 * a body that never ends is still cut off.
 */
#include "platform/backends/headless/headless.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/backends/backend.h"
#include "platform/image.h"
#include "platform/random.h"

namespace headless {

namespace {

// Thrown to unwind the program's body back to Run.
struct Unwind {
    // The code given to Exit, or kStopped when a limit ended the run.
    int exitCode;
};

// A run that no stop limit ends is stopped this far beyond its start.
constexpr uint64_t kRunawayMillis = 1'000'000'000;

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(const Scenario& scenario) : scenario_(scenario) {
        // The sort is stable, so events at the same time keep their script order: TypeChar's key
        // down still comes before its typed character.
        std::stable_sort(scenario_.events.begin(), scenario_.events.end(),
                         [](const KeyEvent& a, const KeyEvent& b) { return a.atMillis < b.atMillis; });
    }

    bool OpenWindow(int /*width*/, int /*height*/, int hertz, std::string& /*error*/) override {
        // A rate of 0 or below falls back to 60, which also keeps NextRefresh from dividing by
        // zero.
        hertz_ = hertz > 0 ? hertz : 60;
        return true;
    }

    void Present(const uint32_t* pixels, int width, int height, int sync) override {
        // Only synchronised presents take time, up to the next refresh boundary; a sync 0 present
        // leaves the clock where it is.
        if (sync != 0) now_ = NextRefresh();
        Frame& frame = result_.lastFrame;
        frame.width = width;
        frame.height = height;
        frame.pixels.assign(pixels, pixels + size_t(width) * height);
        result_.frameHashes.push_back(HashPixels(frame.pixels.data(), frame.pixels.size()));
        if (scenario_.keepFrames) result_.frames.push_back(frame);
        // The hash is already recorded, so the index is the count minus one and the first frame is
        // 0.
        if (scenario_.onPresent) scenario_.onPresent(int(result_.frameHashes.size()) - 1);
        // This check comes after recording, so the frame that reaches stopAfterFrames is still in
        // the result.
        CheckStop();
    }

    void PumpEvents() override {
        // Delivers each event due by now, in order, and leaves next_ at the first one still ahead.
        for (; next_ < scenario_.events.size() && scenario_.events[next_].atMillis <= now_; ++next_) {
            const KeyEvent& event = scenario_.events[next_];
            switch (event.kind) {
                case KeyEvent::Down: PostKeyDown(event.code, false); break;
                case KeyEvent::Up: PostKeyUp(event.code); break;
                case KeyEvent::Type: PostChar(event.code); break;
                case KeyEvent::FocusLost: PostFocusLost(); break;
            }
        }
    }

    void WaitEvents(int timeoutMillis) override {
        if (!EventPending()) {
            // With nothing pending, time jumps to the timeout or the next event, whichever is
            // sooner: at now 100 with timeout 50 and an event at 120, now becomes 120.
            uint64_t until = now_ + uint64_t(std::max(timeoutMillis, 0));
            if (next_ < scenario_.events.size()) until = std::min<uint64_t>(until, scenario_.events[next_].atMillis);
            now_ = until;
        }
        PumpEvents();
        CheckStop();
    }

    uint32_t Millis() override {
        // The reading is taken before the step, so the first read gives startMillis exactly, while
        // the step still lets loops that poll the clock move forward.
        uint32_t reading = uint32_t(scenario_.startMillis + now_);
        now_ += scenario_.clockStep;
        // A read that carries time past a limit unwinds instead of returning.
        CheckStop();
        return reading;
    }

    void Sleep(int milliseconds) override {
        now_ += uint64_t(std::max(milliseconds, 0));
        CheckStop();
    }

    [[noreturn]] void Exit(int exitCode) override { throw Unwind{exitCode}; }

    uint64_t Now() const { return now_; }
    // Time is never moved back.
    void SetNow(uint64_t millis) { now_ = std::max(now_, millis); }
    Result TakeResult() {
        result_.endMillis = now_;
        return std::move(result_);
    }

private:
    bool EventPending() const {
        return next_ < scenario_.events.size() && scenario_.events[next_].atMillis <= now_;
    }

    // The first refresh boundary after now: boundary k lies at ceil(k * 1000 / hertz).
    uint64_t NextRefresh() const {
        // At 60 hertz and now 0, k is 1 and the boundary is (1000 + 59) / 60 = 17. At now 17, k is
        // 1020 / 1000 + 1 = 2, giving 34, so a present made exactly on a boundary waits a whole
        // period.
        uint64_t k = now_ * hertz_ / 1000 + 1;
        return (k * 1000 + hertz_ - 1) / hertz_;
    }

    void CheckStop() const {
        // The test is strictly beyond: with a limit of 1000 the run goes on at 1000 and stops at
        // the first later time.
        bool timeUp = scenario_.stopAfterMillis != 0 ? now_ > scenario_.stopAfterMillis
                                                     : now_ > kRunawayMillis;
        bool framesDone = scenario_.stopAfterFrames > 0 &&
                          result_.frameHashes.size() >= size_t(scenario_.stopAfterFrames);
        if (timeUp || framesDone) throw Unwind{kStopped};
    }

    Scenario scenario_;
    uint64_t hertz_ = 60;
    uint64_t now_ = 0;   // virtual milliseconds since the run began
    size_t next_ = 0;    // first script event not yet delivered
    Result result_;
};

HeadlessBackend& Current() {
    // Tests reach the headless state only through this cast; with any other back end installed the
    // program aborts.
    auto* backend = dynamic_cast<HeadlessBackend*>(&CurrentBackend());
    if (backend == nullptr) {
        std::fputs("headless: the installed back end is not the headless one\n", stderr);
        std::abort();
    }
    return *backend;
}

}  // namespace

Scenario& Scenario::Press(uint32_t atMillis, int key, uint32_t holdMillis) {
    return Hold(atMillis, atMillis + holdMillis, key);
}

Scenario& Scenario::Hold(uint32_t fromMillis, uint32_t toMillis, int key) {
    events.push_back({KeyEvent::Down, fromMillis, key});
    events.push_back({KeyEvent::Up, toMillis, key});
    return *this;
}

Scenario& Scenario::TypeChar(uint32_t atMillis, int character) {
    // The key that types the character: letters by their capital, digits, Space, Enter, Escape.
    int key = 0;
    // A lower-case letter takes the key of its capital, so 'a' presses key 'A'. A character with
    // no key, such as '!', gets only the Type event.
    if (character >= 'a' && character <= 'z') key = character - 'a' + 'A';
    else if ((character >= 'A' && character <= 'Z') || (character >= '0' && character <= '9') ||
             character == ' ' || character == 13 || character == 27) key = character;
    if (key != 0) events.push_back({KeyEvent::Down, atMillis, key});
    events.push_back({KeyEvent::Type, atMillis, character});
    // The key goes up 20 ms after the Type event.
    if (key != 0) events.push_back({KeyEvent::Up, atMillis + 20, key});
    return *this;
}

void Install(const Scenario& scenario) {
    InstallBackend(std::make_unique<HeadlessBackend>(scenario));
    // This comes after InstallBackend has reset keys and graphics, so every run also starts from
    // the same random sequence.
    ResetRandom();
}

Result Run(const Scenario& scenario, const std::function<void()>& body) {
    Install(scenario);
    int exitCode = 0;
    try {
        body();
    } catch (const Unwind& unwind) {
        // A body that returns normally keeps exit code 0.
        exitCode = unwind.exitCode;
    }
    // The result is read after the catch, so it also holds a run that a limit cut off.
    Result result = Current().TakeResult();
    result.exitCode = exitCode;
    return result;
}

uint64_t NowMillis() { return Current().Now(); }

void AdvanceTo(uint64_t millis) { Current().SetNow(millis); }

uint64_t HashPixels(const uint32_t* pixels, size_t count) {
    // FNV-1a, 64 bits, over the pixels' bytes from the lowest up.
    uint64_t hash = 14695981039346656037ull;
    for (size_t i = 0; i < count; ++i) {
        for (int shift = 0; shift < 32; shift += 8) {
            // The pixel 0xAARRGGBB is hashed as its bytes BB, GG, RR, then AA.
            hash ^= (pixels[i] >> shift) & 0xFF;
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

bool SaveFrame(const Frame& frame, const std::string& path) {
    return SavePng(path, frame.width, frame.height, frame.pixels.data());
}

}  // namespace headless
