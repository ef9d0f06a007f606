/*
 * Replays a recorded draw list through SDL2's software renderer into a 600 x 600 ARGB surface. The
 * constructor builds, once per distinct image, one static texture per animation frame, and it
 * builds one texture per font glyph; all of them are alpha-blended and linearly scaled. Replay
 * turns each operation into a clear or into tinted SDL_RenderCopy calls. The destructor frees the
 * textures, then the renderer, then the surface.
 */
#include "bench/sdl_replay.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/font.h"

namespace {

constexpr int kSide = 600;

// Any SDL failure while building the peer ends the program with SDL's error text, so no null
// handle is ever used.
void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "benchmarks: %s: %s\n", what, SDL_GetError());
    std::exit(1);
}

SDL_Texture* MakeTexture(SDL_Renderer* renderer, int width, int height, const uint32_t* pixels) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    Check(texture != nullptr, "SDL_CreateTexture");
    // The pitch is bytes per row: a 16-pixel-wide frame gives 64.
    Check(SDL_UpdateTexture(texture, nullptr, pixels, width * int(sizeof(uint32_t))) == 0, "SDL_UpdateTexture");
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);  // our stretched frames are filtered too
    return texture;
}

Uint8 Channel(int value) { return Uint8(std::clamp(value, 0, 255)); }

Uint8 AlphaByte(double alpha) {
    // NaN gives fully transparent; otherwise alpha is clamped to 0..1 and rounded, so 0.5 gives
    // 128.
    return std::isnan(alpha) ? 0 : Uint8(std::lround(std::clamp(alpha, 0.0, 1.0) * 255.0));
}

void Modulate(SDL_Texture* texture, const DrawOp& op) {
    SDL_SetTextureColorMod(texture, Channel(op.red), Channel(op.green), Channel(op.blue));
    SDL_SetTextureAlphaMod(texture, AlphaByte(op.alpha));
}

SDL_Rect Target(double x, double y, double width, double height) {
    const int left = int(std::floor(x));
    const int top = int(std::floor(y));
    // Both edges are floored rather than the size, so touching rectangles share no pixel and leave
    // no gap: x 10.6 with width 5 gives left 10 and width 5, since 15.6 floors to 15.
    return {left, top, int(std::floor(x + width)) - left, int(std::floor(y + height)) - top};
}

}  // namespace

SdlReplay::SdlReplay(const std::vector<DrawOp>& ops) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
    Check(surface_ != nullptr, "SDL_CreateRGBSurfaceWithFormat");
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    Check(renderer_ != nullptr, "SDL_CreateSoftwareRenderer");
    for (const DrawOp& op : ops) {
        // Images are keyed by address, so an image drawn many times gets its textures built once;
        // ops without an image are skipped.
        if (!op.image || frames_.count(op.image.get())) continue;
        std::vector<SDL_Texture*>& textures = frames_[op.image.get()];
        for (const std::vector<uint32_t>& frame : op.image->frames) {
            textures.push_back(MakeTexture(renderer_, op.image->width, op.image->height, frame.data()));
        }
    }
    for (char16_t character = kFirstGlyph; character <= kLastGlyph; ++character) {
        const uint8_t* rows = GlyphRows(character);
        uint32_t pixels[kGlyphWidth * kGlyphHeight];
        for (int y = 0; y < kGlyphHeight; ++y) {
            for (int x = 0; x < kGlyphWidth; ++x) {
                // Row bits run from bit 7 at the left. Set bits become opaque white and clear bits
                // transparent white, so colour modulation alone sets the text's colour.
                pixels[y * kGlyphWidth + x] = (rows[y] & (0x80 >> x)) ? 0xFFFFFFFFu : 0x00FFFFFFu;
            }
        }
        glyphs_.push_back(MakeTexture(renderer_, kGlyphWidth, kGlyphHeight, pixels));
    }
}

SdlReplay::~SdlReplay() {
    for (auto& [image, textures] : frames_) {
        for (SDL_Texture* texture : textures) SDL_DestroyTexture(texture);
    }
    for (SDL_Texture* glyph : glyphs_) SDL_DestroyTexture(glyph);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

void SdlReplay::Replay(const std::vector<DrawOp>& ops) {
    for (const DrawOp& op : ops) {
        switch (op.kind) {
            case DrawOp::Clear:
                SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
                SDL_RenderClear(renderer_);
                break;
            case DrawOp::Image:
            case DrawOp::ImageRect: {
                // at() throws for an image or frame the constructor did not see, so Replay expects
                // the list the peer was built from.
                SDL_Texture* texture = frames_.at(op.image.get()).at(size_t(op.frame));
                Modulate(texture, op);
                const double width = op.kind == DrawOp::Image ? op.image->width * op.scale : op.width;
                const double height = op.kind == DrawOp::Image ? op.image->height * op.scale : op.height;
                const SDL_Rect target = Target(op.x, op.y, width, height);
                SDL_RenderCopy(renderer_, texture, nullptr, &target);
                break;
            }
            case DrawOp::Text: {
                int drawn = 0;
                for (char16_t character : op.text) {
                    // Skipped characters do not advance, so the next drawn glyph takes their
                    // place.
                    if (character < kFirstGlyph || character > kLastGlyph) continue;
                    SDL_Texture* glyph = glyphs_[size_t(character - kFirstGlyph)];
                    Modulate(glyph, op);
                    const double advance = kGlyphWidth * op.scale;
                    const SDL_Rect target = Target(op.x + drawn * advance, op.y, advance, kGlyphHeight * op.scale);
                    SDL_RenderCopy(renderer_, glyph, nullptr, &target);
                    ++drawn;
                }
                break;
            }
        }
    }
    // Flushing makes the renderer finish its queued copies before Pixels is read.
    SDL_RenderFlush(renderer_);
}

const uint32_t* SdlReplay::Pixels() const { return static_cast<const uint32_t*>(surface_->pixels); }
