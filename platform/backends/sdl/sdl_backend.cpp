#include "platform/backends/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/backends/backend.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

// Our virtual key code for an SDL key, or 0 for keys the games never see.
int VirtualKey(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return 13;
        case SDLK_ESCAPE: return 27;
        case SDLK_SPACE: return 32;
        case SDLK_LEFT: return 37;
        case SDLK_UP: return 38;
        case SDLK_RIGHT: return 39;
        case SDLK_DOWN: return 40;
        case SDLK_BACKSPACE: return 8;
        case SDLK_TAB: return 9;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return 16;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return 17;
        case SDLK_LALT:
        case SDLK_RALT: return 18;
        default: return 0;
    }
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

// Without a display SDL would fall back to an invisible off-screen driver and the program
// would run unseen; unless a driver is chosen through SDL_VIDEODRIVER, take the display's.
bool ChooseVideoDriver(std::string& error) {
    if (std::getenv("SDL_VIDEODRIVER") != nullptr) return true;
    if (std::getenv("DISPLAY") != nullptr) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    } else if (std::getenv("WAYLAND_DISPLAY") != nullptr) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland");
    } else {
        error = "no display (DISPLAY is not set)";
        return false;
    }
    return true;
}

class SdlBackend : public Backend {
public:
    explicit SdlBackend(std::string title) : title_(std::move(title)) {}

    ~SdlBackend() override { CloseWindow(); }

    bool OpenWindow(int width, int height, int hertz, std::string& error) override {
        CloseWindow();
        // Leave SIGINT and SIGTERM alone, so that Ctrl+C in a terminal ends the program.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (!ChooseVideoDriver(error)) return false;
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            error = SDL_GetError();
            return false;
        }
        window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                   width, height, SDL_WINDOW_SHOWN);
        // An accelerated renderer can wait for vertical synchronisation (Flip 1); the software
        // one, the fallback, cannot and is paced in software like every other present.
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
        refreshPeriod_ = std::chrono::duration_cast<SteadyClock::duration>(
            std::chrono::duration<double, std::milli>(1000.0 / (hertz > 0 ? hertz : 60)));
        vsync_ = false;
        SDL_RenderSetVSync(renderer_, 0);
        SDL_StartTextInput();
        return true;
    }

    void Present(const uint32_t* pixels, int width, int height, int sync) override {
        if (texture_ == nullptr || width != width_ || height != height_) return;
        bool wantVsync = sync == 1;
        if (wantVsync != vsync_) {
            SDL_RenderSetVSync(renderer_, wantVsync ? 1 : 0);  // ignored where not offered
            vsync_ = wantVsync;
        }
        // Paced presents keep at least one refresh period apart even where vertical
        // synchronisation is missing (a virtual X server has none).
        if (sync != 0) {
            SteadyClock::time_point due = lastPaced_ + refreshPeriod_;
            std::this_thread::sleep_until(due);
            lastPaced_ = std::max(SteadyClock::now(), due);
        }
        SDL_UpdateTexture(texture_, nullptr, pixels, width * int(sizeof(uint32_t)));
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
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

    uint32_t Millis() override { return uint32_t(SDL_GetTicks64()); }

    void Sleep(int milliseconds) override { SDL_Delay(uint32_t(milliseconds > 0 ? milliseconds : 0)); }

    [[noreturn]] void Exit(int exitCode) override {
        CloseWindow();
        SDL_Quit();
        std::exit(exitCode);
    }

private:
    void Handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                int key = VirtualKey(event.key.keysym.sym);
                if (key == 0) break;
                if (event.type == SDL_KEYDOWN) PostKeyDown(key, event.key.repeat != 0);
                else PostKeyUp(key);
                break;
            }
            case SDL_TEXTINPUT: PostUtf8(event.text.text); break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) PostFocusLost();
                break;
            default: break;  // closing the window (SDL_QUIT) ends nothing
        }
    }

    void CloseWindow() {
        if (texture_ != nullptr) SDL_DestroyTexture(texture_);
        if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
        if (window_ != nullptr) SDL_DestroyWindow(window_);
        texture_ = nullptr;
        renderer_ = nullptr;
        window_ = nullptr;
    }

    std::string title_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
    bool vsync_ = false;
    SteadyClock::duration refreshPeriod_{};
    SteadyClock::time_point lastPaced_{};
};

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend(const std::string& windowTitle) {
    return std::make_unique<SdlBackend>(windowTitle);
}
