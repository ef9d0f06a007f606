// A small window on a test-local back end: no other back end is needed to draw and look.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/backends/backend.h"
#include "platform/graphics.h"
#include "platform/image.h"

// Thrown by RecordingBackend::Exit, so a test can catch the exit code instead of the process
// ending.
struct WindowClosed {
    int exitCode;
};

// Records every presented frame and sync value into vectors that the fixture owns; every other
// call does nothing, and Millis always returns 0.
class RecordingBackend : public Backend {
public:
    std::string openError;  // non-empty: OpenWindow fails with it
    // Left null, nothing is recorded; once set, the vectors must live as long as the backend is
    // used.
    std::vector<std::vector<uint32_t>>* presented = nullptr;
    std::vector<int>* syncs = nullptr;

    bool OpenWindow(int, int, int, std::string& error) override {
        error = openError;
        return openError.empty();
    }
    void Present(const uint32_t* pixels, int width, int height, int sync) override {
        // Copies width * height pixels, with the product taken in size_t.
        if (presented) presented->emplace_back(pixels, pixels + size_t(width) * size_t(height));
        if (syncs) syncs->push_back(sync);
    }
    void PumpEvents() override {}
    void WaitEvents(int) override {}
    uint32_t Millis() override { return 0; }
    void Sleep(int) override {}
    // Throwing meets the noreturn promise without ending the process.
    [[noreturn]] void Exit(int exitCode) override { throw WindowClosed{exitCode}; }
};

constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;

inline uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return (a << 24) | (r << 16) | (g << 8) | b; }

// An image of one frame from rows of pixels.
inline Ref<TImage> MakeImage(int width, int height, std::vector<uint32_t> pixels) {
    // The pixels are moved in as the only frame; their count is not checked against width *
    // height.
    auto image = std::make_shared<TImage>();
    image->width = width;
    image->height = height;
    image->frames.push_back(std::move(pixels));
    return image;
}

class DrawingTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 32;
    static constexpr int kHeight = 24;
    std::vector<std::vector<uint32_t>> presented;
    std::vector<int> syncs;

    void SetUp() override {
        auto backend = std::make_unique<RecordingBackend>();
        backend->presented = &presented;
        backend->syncs = &syncs;
        // The recording backend must be installed before Graphics, so that the window opens on it.
        InstallBackend(std::move(backend));
        Graphics(kWidth, kHeight);
    }
    // Undoes Graphics, so the next test starts from a fresh canvas and backend.
    void TearDown() override { ResetGraphics(); }

    // The canvas is row-major, CanvasWidth pixels per row.
    static uint32_t Pixel(int x, int y) { return CanvasPixels()[y * CanvasWidth() + x]; }
    static std::vector<uint32_t> Canvas() {
        return std::vector<uint32_t>(CanvasPixels(), CanvasPixels() + CanvasWidth() * CanvasHeight());
    }
    static int CountNot(uint32_t colour) {
        int count = 0;
        for (uint32_t pixel : Canvas()) count += pixel != colour;
        return count;
    }
    // Fills the whole canvas with one opaque colour.
    static void Fill(int r, int g, int b) {
        int oldR, oldG, oldB;
        // The colour and alpha are saved here and restored afterwards, so Fill leaves them as the
        // test set them.
        GetColor(oldR, oldG, oldB);
        const double oldAlpha = GetAlpha();
        SetColor(r, g, b);
        SetAlpha(1.0);
        DrawRect(0, 0, CanvasWidth(), CanvasHeight());
        SetColor(oldR, oldG, oldB);
        SetAlpha(oldAlpha);
    }
};
