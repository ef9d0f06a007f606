// The peer: SDL2's own software renderer on a 600 x 600 surface, replaying a recorded list
// with one texture per image frame and per glyph, tinted and faded by colour and alpha
// modulation under alpha blending.
#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "bench/draw_list.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

class SdlReplay {
public:
    // Makes the surface, the renderer and the textures of every image the list draws.
    explicit SdlReplay(const std::vector<DrawOp>& ops);
    ~SdlReplay();
    SdlReplay(const SdlReplay&) = delete;
    SdlReplay& operator=(const SdlReplay&) = delete;

    // Draws the list and waits until the renderer has drawn it.
    void Replay(const std::vector<DrawOp>& ops);
    const uint32_t* Pixels() const;  // 0xAARRGGBB, row by row, 600 pixels wide

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::map<const TImage*, std::vector<SDL_Texture*>> frames_;
    std::vector<SDL_Texture*> glyphs_;  // characters 32..127
};
