// Draws the pictures and writes the map of both programs.
// Usage: generate_assets <program folder> <contact sheet file>
#include <cstdio>
#include <fstream>
#include <string>

#include "assets/art.h"
#include "platform/image.h"

namespace {

// Reports the failing path on stderr and returns false so the caller can stop.
bool Save(const std::string& path, const Canvas& canvas) {
    if (SavePng(path, canvas.width(), canvas.height(), canvas.data())) return true;
    std::fprintf(stderr, "generate_assets: cannot write %s\n", path.c_str());
    return false;
}

bool WriteText(const std::string& path, const std::string& text) {
    // Binary mode keeps the map's CR LF line ends as written; closing before the check makes a
    // failure to flush count as an error.
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (out) return true;
    std::fprintf(stderr, "generate_assets: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // A wrong argument count exits with 2; a failed write exits with 1.
    if (argc != 3) {
        std::fprintf(stderr, "usage: generate_assets <program folder> <contact sheet file>\n");
        return 2;
    }
    const std::string bin = argv[1];
    const Canvas sprites = DrawSpriteSheet();
    const Canvas tiles = DrawTileSheet();
    const Canvas powerUp = DrawPowerUp();
    const MapGrid map = BuildMap();
    // The chain stops at the first failed write, so files after it are not written.
    const bool ok = Save(bin + "/res/gfx.png", sprites) && Save(bin + "/res/tiles.png", tiles) &&
                    Save(bin + "/powerup.png", powerUp) &&
                    WriteText(bin + "/res/map.txt", MapText(map)) &&
                    Save(argv[2], DrawContactSheet(sprites, tiles, powerUp, map));
    return ok ? 0 : 1;
}
