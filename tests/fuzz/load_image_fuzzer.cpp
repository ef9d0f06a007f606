// The PNG loader on arbitrary bytes, with the cell sizes the programs ask for: a load
// either fails with a reason, or gives exactly the cells asked for, each of full size.
#include <cstddef>
#include <cstdint>

#include "fuzz_folder.h"
#include "platform/image.h"

namespace {

void CheckLoad(const Ref<TImage>& image, int cellWidth, int cellHeight, int cellCount) {
    if (!image) {
        fuzz::Require(!LastImageError().empty());
        return;
    }
    fuzz::Require(LastImageError().empty());
    fuzz::Require(int(image->frames.size()) == cellCount);
    if (cellWidth != 0) fuzz::Require(image->width == cellWidth && image->height == cellHeight);
    fuzz::Require(image->width > 0 && image->height > 0);
    for (const auto& frame : image->frames) {
        fuzz::Require(frame.size() == size_t(image->width) * size_t(image->height));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterTempFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteInput("picture.png", data, size);
    CheckLoad(LoadAnimImage("picture.png", 16, 16, 0, 256), 16, 16, 256);  // sprite sheet
    CheckLoad(LoadAnimImage("picture.png", 8, 8, 0, 16), 8, 8, 16);        // tile sheet
    CheckLoad(LoadImage("picture.png"), 0, 0, 1);                           // power-up
    return 0;
}
