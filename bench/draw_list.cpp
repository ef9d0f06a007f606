/*
 * Records one day/night tick's drawing as a flat list of DrawOp values, then replays that list.
 * RecordTick builds the list in a fixed order: the clear, floor tiles, figures, walls and
 * diamonds, then the status display. Each op carries its own image, frame, position, tint and
 * alpha, so the list needs nothing else to be replayed. The recorders read the game's shared state
 * (Tiles, Entities, Daylight, DayAngle, the view), so the list shows the world as it stands when
 * RecordTick runs. ReplayOnCanvas walks the list once and calls the platform's setters only when
 * an op's state differs from the last one set.
 */
#include "bench/draw_list.h"

#include <algorithm>

#include "murkorb/camera.h"
#include "murkorb/day_clock.h"
#include "murkorb/globals.h"
#include "murkorb/person.h"
#include "platform/platform.h"

namespace {

// Every field but the kind keeps its DrawOp default: tint 255/255/255, alpha 1.0, scale 1.0.
DrawOp Op(DrawOp::Kind kind) {
    DrawOp op;
    op.kind = kind;
    return op;
}

struct Tint {
    int red, green, blue;
};

// Alpha defaults to 1.0, the same as DrawOp's own default, so on replay a run of ops at full alpha
// causes no repeated SetAlpha calls.
DrawOp ImageAt(const Ref<TImage>& image, int frame, double x, double y, const Tint& tint, double alpha = 1.0) {
    DrawOp op = Op(DrawOp::Image);
    op.image = image;
    op.frame = frame;
    op.x = x;
    op.y = y;
    op.red = tint.red;
    op.green = tint.green;
    op.blue = tint.blue;
    op.alpha = alpha;
    return op;
}

// The label followed by the value (appended: GCC 12 gives a false -Wrestrict warning for
// a literal plus a string at -O3).
DrawOp TextAt(const char16_t* label, const std::u16string& value, double x, double y) {
    DrawOp op = Op(DrawOp::Text);
    op.text = label;
    op.text += value;
    op.x = x;
    op.y = y;
    return op;
}

// The tile frames of the window around the camera, as the two tile passes draw them.
template <class FramePicker>
void RecordTileWindow(std::vector<DrawOp>& ops, const Tint& tint, FramePicker pick) {
    // A negative frame from pick leaves the tile out of this pass, so one walk over the view
    // window can draw only floors and a second walk only walls and diamonds.
    ForEachTileInView([&](int32_t x, int32_t y) {
        const int frame = pick(Tiles.At(x, y));
        if (frame < 0) return;
        const WindowPoint corner = ToWindow(TileStart(x), TileStart(y));
        ops.push_back(ImageAt(TileImage, frame, corner.x, corner.y, tint));
    });
}

// Every object the contact pass draws, with the tint and alpha its class draws it with.
void RecordFigures(std::vector<DrawOp>& ops, const Tint& tint) {
    for (const Ref<Object>& object : *Entities) {
        // The static_cast requires every object in Entities to be an Entity.
        const auto* entity = static_cast<const Entity*>(object.get());
        if (!LeftOfAndAboveFarEdges(entity->x, entity->y)) continue;
        // A sparkle has eight frames, 0 to 7, so a sparkle past its last frame draws nothing.
        if (entity->kind == KindSparkle && entity->frame > 7) continue;
        // Sparkles are drawn untinted, so night does not darken them.
        const Tint figureTint = entity->kind == KindSparkle ? Tint{255, 255, 255} : tint;
        // Murklers get an alpha of 150 * Daylight / 100, for example 60 when Daylight is 40. Every
        // other figure is drawn at 1.0.
        const double alpha = dynamic_cast<const Murkler*>(entity) ? 150.0 * Daylight / 100.0 : 1.0;
        // Sprite cells are 16x16 and centred on the entity, so subtracting 8 gives the cell's
        // corner. The coordinates are widened to 64 bits first so that the subtraction cannot
        // overflow.
        const WindowPoint corner = ToWindow(int64_t(entity->x) - 8, int64_t(entity->y) - 8);
        // Each kind has eight consecutive frames in the sheet; for example, kind 2 at frame 3
        // gives frame 19.
        ops.push_back(ImageAt(SpriteImage, entity->kind * 8 + entity->frame, corner.x, corner.y,
                              figureTint, alpha));
    }
}

void RecordStatusDisplay(std::vector<DrawOp>& ops) {
    const Tint white{255, 255, 255};
    DrawOp sky = Op(DrawOp::ImageRect);
    sky.image = SpriteImage;
    // The sky frame moves on one frame per 15 of DayAngle and is truncated; for example, DayAngle
    // 90 gives frame 245.
    sky.frame = static_cast<int>(239 + static_cast<double>(DayAngle) / 15.0);
    sky.width = ScreenWidth;
    sky.height = 40;
    ops.push_back(sky);
    ops.push_back(ImageAt(TileImage, 2, 10, 10, white));
    ops.push_back(TextAt(u":", ToText(CurrentPlayer->diamonds), 20, 8));
    ops.push_back(ImageAt(SpriteImage, 16, ScreenWidth - 150, 8, white));
    ops.push_back(TextAt(u":", ToText(MurklerCount), ScreenWidth - 140, 10));
    ops.push_back(TextAt(u"Day: ", ToText(DayNumber), ScreenWidth - 80, 10));
    ops.push_back(TextAt(u"Ticker:", TickerText, 60, 8));
}

}  // namespace

std::vector<DrawOp> RecordTick() {
    std::vector<DrawOp> ops;
    ops.push_back(Op(DrawOp::Clear));
    // The tint is zeroed, then DayTint fills its three channels through references.
    Tint tint{};
    DayTint(Daylight, tint.red, tint.green, tint.blue);
    // The order sets the layering: floors lie under the figures, walls and diamonds over them, and
    // the status display on top.
    RecordTileWindow(ops, tint, FloorFrame);
    RecordFigures(ops, tint);
    RecordTileWindow(ops, tint, WallOrDiamondFrame);
    RecordStatusDisplay(ops);
    return ops;
}

void ReplayOnCanvas(const std::vector<DrawOp>& ops) {
    // Start from a state no op has, so that the first op sets everything.
    int red = -1, green = -1, blue = -1;
    // A value of -1 matches no op, so the first drawing op sets colour, alpha and scale.
    double alpha = -1.0, scale = -1.0;
    for (const DrawOp& op : ops) {
        // A clear skips the state checks and leaves the tracked colour, alpha and scale unchanged.
        if (op.kind == DrawOp::Clear) {
            Cls();
            continue;
        }
        if (op.red != red || op.green != green || op.blue != blue) {
            red = op.red;
            green = op.green;
            blue = op.blue;
            SetColor(red, green, blue);
        }
        // The assignment inside the call also updates the tracked alpha.
        if (op.alpha != alpha) SetAlpha(alpha = op.alpha);
        if (op.scale != scale) {
            scale = op.scale;
            SetScale(scale, scale);
        }
        switch (op.kind) {
            case DrawOp::Image: DrawImage(op.image, op.x, op.y, op.frame); break;
            case DrawOp::ImageRect: DrawImageRect(op.image, op.x, op.y, op.width, op.height, op.frame); break;
            case DrawOp::Text: DrawText(op.text, op.x, op.y); break;
            // This case is never reached, because clears continue above; it lets the switch name
            // every Kind.
            case DrawOp::Clear: break;
        }
    }
}
