// Software pacing of presents on a fixed grid of due times, one refresh period apart.
#pragma once
#include <chrono>

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(Clock::duration period = std::chrono::milliseconds(16)) : period_(period) {}

    // The time at which a present asked for at `now` is due. The grid advances by one period
    // per present, so a late wake-up is made up on the next frame instead of adding up; only
    // a present more than a period late starts a new grid at `now`.
    Clock::time_point Due(Clock::time_point now) {
        if (!started_ || now - next_ > period_) {
            next_ = now;
            started_ = true;
        }
        const Clock::time_point due = next_;
        next_ += period_;
        return due;
    }

private:
    Clock::duration period_;
    Clock::time_point next_{};
    bool started_ = false;
};
