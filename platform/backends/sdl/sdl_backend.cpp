#include "platform/backends/sdl/sdl_backend.h"

#include <SDL.h>
#include <time.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "platform/backends/backend.h"
#include "platform/backends/frame_pacer.h"
#include "platform/backends/sdl/display_connection.h"
#include "platform/backends/sdl/sdl_keys.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

// Presents timed once with and once without vertical synchronisation, to find out whether it
// really waits for the display.
constexpr int kProbeWarmUps = 2;
constexpr int kProbePresents = 4;

// Milliseconds since the system started, cut to 32 bits. The boot-time clock is monotonic:
// setting the date does not move it.
uint32_t MillisSinceBoot() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return uint32_t(uint64_t(now.tv_sec) * 1000u + uint64_t(now.tv_nsec) / 1000000u);
}

// Posts each character of UTF-8 text that fits in 16 bits; malformed bytes are skipped.
void PostUtf8(const char* text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p != 0) {
        int length = *p < 0x80 ? 1 : (*p >> 5) == 0x6 ? 2 : (*p >> 4) == 0xE ? 3 : (*p >> 3) == 0x1E ? 4 : 0;
        if (length == 0) {
            ++p;
            continue;
        }
        long code = length == 1 ? *p : *p & (0x7F >> length);
        int i = 1;
        for (; i < length && (p[i] & 0xC0) == 0x80; ++i) code = (code << 6) | (p[i] & 0x3F);
        if (i == length && code < 0x10000) PostChar(int(code));
        p += i;
    }
}

class SdlBackend : public Backend {
public:
    explicit SdlBackend(std::string title) : title_(std::move(title)) {}

    ~SdlBackend() override { CloseWindow(); }

    bool OpenWindow(int width, int height, int hertz, std::string& error) override {
        CloseWindow();
        // Leave SIGINT and SIGTERM alone, so that Ctrl+C in a terminal ends the program.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // A write to a connection that the display server has closed would raise SIGPIPE,
        // which ends the program silently before the connection's loss can be reported
        // (WatchDisplayConnection); ignored, the write fails and the loss is reported.
        std::signal(SIGPIPE, SIG_IGN);
        if (!ChooseVideoDriver(error)) return false;
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            error = WhyVideoDidNotStart();
            return false;
        }
        WatchDisplayConnection();
        window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                   width, height, SDL_WINDOW_SHOWN);
        // An accelerated renderer can wait for vertical synchronisation (Flip 1); the software
        // one, the fallback, cannot, so its Flip 1 is paced in software.
        if (window_ != nullptr) {
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
            if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (renderer_ != nullptr) {
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                         width, height);
        }
        if (texture_ == nullptr) {
            error = SDL_GetError();
            CloseWindow();
            return false;
        }
        width_ = width;
        height_ = height;
        pacer_ = FramePacer(PeriodOf(hertz));
        syncProbed_ = false;
        displaySyncs_ = false;
        SDL_RenderSetVSync(renderer_, 0);
        SDL_StartTextInput();
        keys_.SetLayout(CurrentKeyLayout());
        return true;
    }

    void Present(const uint32_t* pixels, int width, int height, int sync) override {
        if (texture_ == nullptr || width != width_ || height != height_) return;
        SDL_UpdateTexture(texture_, nullptr, pixels, width * int(sizeof(uint32_t)));
        if (sync == 1 && !syncProbed_) {
            displaySyncs_ = ProbeSynchronisation();
            syncProbed_ = true;
        }
        // Flip 1 waits for the display where it really synchronises; everywhere else a paced
        // present waits for its due time in software (a virtual X server has no
        // synchronisation, and waiting twice would skip frames on a real screen).
        const bool displayWaits = sync == 1 && displaySyncs_;
        SetVsync(displayWaits);
        if (sync != 0 && !displayWaits) std::this_thread::sleep_until(pacer_.Due(SteadyClock::now()));
        PresentTexture();
    }

    void PumpEvents() override {
        SDL_Event event;
        while (SDL_PollEvent(&event)) Handle(event);
    }

    void WaitEvents(int timeoutMillis) override {
        // With no event given, the wait leaves the event queued for the pump below.
        SDL_WaitEventTimeout(nullptr, timeoutMillis > 0 ? timeoutMillis : 0);
        PumpEvents();
    }

    uint32_t Millis() override { return MillisSinceBoot(); }

    void Sleep(int milliseconds) override { SDL_Delay(uint32_t(milliseconds > 0 ? milliseconds : 0)); }

    [[noreturn]] void Exit(int exitCode) override {
        CloseWindow();
        SDL_Quit();
        std::exit(exitCode);
    }

private:
    void Handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_KEYDOWN: {
                const bool autoRepeat = event.key.repeat != 0;
                if (int key = keys_.Press(event.key.keysym.scancode)) PostKeyDown(key, autoRepeat);
                break;
            }
            case SDL_KEYUP:
                if (int key = keys_.Release(event.key.keysym.scancode)) PostKeyUp(key);
                break;
            // The user switched layouts: keys pressed from now on get the new layout's codes.
            case SDL_KEYMAPCHANGED: keys_.SetLayout(CurrentKeyLayout()); break;
            case SDL_TEXTINPUT: PostUtf8(event.text.text); break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    keys_.ReleaseAll();
                    PostFocusLost();
                }
                break;
            // Closing the window ends nothing; a lost Wayland compositor comes as a quit too.
            case SDL_QUIT: EndProgramIfDisplayLost(window_); break;
            default: break;
        }
    }

    static SteadyClock::duration PeriodOf(int hertz) {
        return std::chrono::duration_cast<SteadyClock::duration>(
            std::chrono::duration<double, std::milli>(1000.0 / (hertz > 0 ? hertz : 60)));
    }

    void SetVsync(bool on) {
        if (on == vsync_) return;
        vsync_ = on && SDL_RenderSetVSync(renderer_, 1) == 0;
        if (!on) SDL_RenderSetVSync(renderer_, 0);
    }

    // Whether presents with vertical synchronisation wait for the display. A display without
    // a known refresh rate (a virtual X server) has nothing to wait for, though its driver may
    // still throttle synchronised presents at a rate of its own. Elsewhere, back-to-back
    // presents take about a refresh each where the wait is real and return at once where the
    // driver only pretends. Presents the uploaded frame a few times.
    bool ProbeSynchronisation() {
        SDL_DisplayMode mode{};
        const int display = SDL_GetWindowDisplayIndex(window_);
        if (display < 0 || SDL_GetDesktopDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return false;
        auto timePresents = [this](bool synchronised) {
            SetVsync(synchronised);
            for (int i = 0; i < kProbeWarmUps; ++i) PresentTexture();
            const SteadyClock::time_point start = SteadyClock::now();
            for (int i = 0; i < kProbePresents; ++i) PresentTexture();
            return SteadyClock::now() - start;
        };
        const SteadyClock::duration unsynchronised = timePresents(false);
        const SteadyClock::duration synchronised = timePresents(true);
        if (!vsync_) return false;  // the renderer refused synchronisation
        return synchronised - unsynchronised >= PeriodOf(mode.refresh_rate) * kProbePresents / 2;
    }

    void PresentTexture() {
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }

    void CloseWindow() {
        if (texture_ != nullptr) SDL_DestroyTexture(texture_);
        if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
        if (window_ != nullptr) SDL_DestroyWindow(window_);
        texture_ = nullptr;
        renderer_ = nullptr;
        vsync_ = false;
        window_ = nullptr;
    }

    std::string title_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
    bool vsync_ = false;         // presents wait for vertical synchronisation
    bool syncProbed_ = false;    // displaySyncs_ has been found out for this window
    bool displaySyncs_ = false;  // that wait is real
    FramePacer pacer_;
    KeyTranslator keys_;
};

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend(const std::string& windowTitle) {
    return std::make_unique<SdlBackend>(windowTitle);
}
