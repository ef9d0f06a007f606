// The drawing calls of one day/night tick as a list that can be replayed on our canvas and
// on another renderer: the same images, frames, places, tint and alpha.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/image.h"

struct DrawOp {
    enum Kind { Clear, Image, ImageRect, Text };
    Kind kind = Clear;
    Ref<TImage> image;              // Image, ImageRect
    int frame = 0;
    double x = 0, y = 0;
    double width = 0, height = 0;   // ImageRect: the target size
    int red = 255, green = 255, blue = 255;  // as the game sets them (clamped on use)
    double alpha = 1.0;                      // as the game sets it (clamped on use)
    double scale = 1.0;
    std::u16string text;            // Text
};

// The calls of one whole tick in the world's present state, in the game's order: the clear,
// the floor of the 80 x 80 tile window, every figure the contact pass draws, the walls and
// diamonds, and the status display.
std::vector<DrawOp> RecordTick();

// Replays the list on our canvas through the platform's drawing calls, setting colour,
// alpha and scale only when they change, as the game does.
void ReplayOnCanvas(const std::vector<DrawOp>& ops);
