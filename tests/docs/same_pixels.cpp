// Compares two PNG files by their pixels, however each is encoded: exit 0 when both have the
// same size and the same pixels, 1 (with how many pixels differ, and where) when not, 2 when
// either cannot be read.
// Usage: same_pixels EXPECTED.png ACTUAL.png
#include <algorithm>
#include <cstdio>
#include <limits>

#include "platform/image.h"

namespace {

constexpr int kKeepEveryPixel = 0;  // no black made transparent: the pixels as stored

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: same_pixels EXPECTED.png ACTUAL.png\n", stderr);
        return 2;
    }
    Ref<TImage> pictures[2];
    for (int i = 0; i < 2; ++i) {
        pictures[i] = LoadImage(argv[1 + i], kKeepEveryPixel);
        if (!pictures[i]) {
            std::fprintf(stderr, "%s: %s\n", argv[1 + i], LastImageError().c_str());
            return 2;
        }
    }
    const TImage& expected = *pictures[0];
    const TImage& actual = *pictures[1];
    if (expected.width != actual.width || expected.height != actual.height) {
        std::printf("%s is %d x %d pixels, %s %d x %d\n", argv[1], expected.width, expected.height,
                    argv[2], actual.width, actual.height);
        return 1;
    }
    const std::vector<uint32_t>& want = expected.frames[0];
    const std::vector<uint32_t>& got = actual.frames[0];
    size_t differing = 0;
    int left = std::numeric_limits<int>::max(), top = left, right = -1, bottom = -1;
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            const size_t at = size_t(y) * size_t(expected.width) + size_t(x);
            if (want[at] == got[at]) continue;
            ++differing;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (differing == 0) return 0;
    std::printf("%s: %zu of %zu pixels differ from %s, within x %d to %d, y %d to %d\n", argv[1],
                differing, want.size(), argv[2], left, right, top, bottom);
    return 1;
}
