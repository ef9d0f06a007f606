/*
 * Presents only count frames, and the clock moves only when it is read, slept on or waited on.
 * Scripted keys reach the input queue on the first event pump and on every wait. Escape is
 * latched: it is queued at most once until Rearm, and it is posted as a press and release at the
 * next pump.
 */
#include "bench/quiet_backend.h"

#include <memory>

#include "platform/input.h"

void QuietBackend::Rearm() {
    presents = 0;
    readings = 0;
    escapePending_ = false;
    escapePressed_ = false;
}

bool QuietBackend::OpenWindow(int, int, int, std::string&) { return true; }

void QuietBackend::Present(const uint32_t*, int, int, int) {
    ++presents;
    // The Escape check runs first, but if the stop limit is reached on the same present, the throw
    // leaves before that Escape is pumped.
    if (escapeAfterPresents != 0 && presents >= escapeAfterPresents) PressEscapeOnce();
    if (stopAfterPresents != 0 && presents >= stopAfterPresents) throw QuietStop{-1};
}

void QuietBackend::PumpEvents() {
    if (!started_) {
        started_ = true;
        if (hitKeyAtStart != 0) {
            PostKeyDown(hitKeyAtStart, false);
            PostKeyUp(hitKeyAtStart);
        }
        if (holdKeyAtStart != 0) PostKeyDown(holdKeyAtStart, false);
    }
    if (escapePending_) {
        escapePending_ = false;
        PostKeyDown(Key::Escape, false);
        PostKeyUp(Key::Escape);
    }
}

void QuietBackend::WaitEvents(int timeoutMillis) {
    now_ += uint32_t(timeoutMillis > 0 ? timeoutMillis : 0);
    if (typeOnWait != 0) {
        PostKeyDown(typeOnWait, false);
        PostChar(typeOnWait);
        PostKeyUp(typeOnWait);
    }
    PumpEvents();
}

uint32_t QuietBackend::Millis() {
    ++readings;
    if (escapeAfterReadings != 0 && readings >= escapeAfterReadings) PressEscapeOnce();
    // Each reading returns the time before the step: from 1000 with clockStep 31, reads give 1000,
    // 1031, 1062.
    const uint32_t reading = now_;
    now_ += clockStep;
    return reading;
}

void QuietBackend::Sleep(int milliseconds) { now_ += uint32_t(milliseconds > 0 ? milliseconds : 0); }

void QuietBackend::Exit(int exitCode) { throw QuietStop{exitCode}; }

void QuietBackend::PressEscapeOnce() {
    if (escapePressed_) return;
    escapePressed_ = escapePending_ = true;
}

QuietBackend& InstallQuietBackend() {
    auto backend = std::make_unique<QuietBackend>();
    QuietBackend& installed = *backend;
    InstallBackend(std::move(backend));
    return installed;
}
