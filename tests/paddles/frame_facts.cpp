// Prints what a captured frame of the paddle game shows, as KEY=VALUE lines for the shell:
//   PROMPT_WHITE  white pixels where the question's two lines stand
//   PROMPT_OTHER  lit pixels that are not white or lie outside those lines
//   LEFT_TOP, RIGHT_TOP  top row of each paddle's body, -1 when not on screen
//   BALL_X, BALL_Y  leftmost column and top row lit in the field between the paddles, -1 when none
//   WINNER_LIT    lit pixels where the winner's line stands
//   WINNER_OTHER  lit pixels outside that line
// Usage: frame_facts FRAME.ppm (binary PPM, 8 bits per channel)
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* at(int x, int y) const { return &rgb[(size_t(y) * width + x) * 3]; }
    bool lit(int x, int y) const {
        const unsigned char* p = at(x, y);
        return p[0] != 0 || p[1] != 0 || p[2] != 0;
    }
    bool white(int x, int y) const {
        const unsigned char* p = at(x, y);
        return p[0] == 255 && p[1] == 255 && p[2] == 255;
    }
};

bool ReadPpm(const char* path, Image& image) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    if (!(in >> magic >> image.width >> image.height >> maxValue) || magic != "P6" ||
        maxValue != 255 || image.width <= 0 || image.height <= 0) {
        return false;
    }
    in.get();
    image.rgb.assign(size_t(image.width) * image.height * 3, 0);
    return bool(in.read(reinterpret_cast<char*>(image.rgb.data()), std::streamsize(image.rgb.size())));
}

int TopRow(const Image& image, int x) {
    if (x >= image.width) return -1;
    for (int y = 0; y < image.height; ++y) {
        if (image.lit(x, y)) return y;
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    Image image;
    if (argc != 2 || !ReadPpm(argv[1], image)) {
        std::fprintf(stderr, "usage: frame_facts FRAME.ppm (binary PPM)\n");
        return 2;
    }
    long promptWhite = 0, promptOther = 0, winnerLit = 0, winnerOther = 0;
    int ballX = -1, ballY = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (!image.lit(x, y)) continue;
            const bool inLines = x >= 5 && x < 635 && y >= 5 && y < 36;
            if (inLines && image.white(x, y)) ++promptWhite;
            else ++promptOther;
            const bool inWinnerLine = x >= 200 && x < 440 && y >= 200 && y < 216;
            ++(inWinnerLine ? winnerLit : winnerOther);
            if (y >= 30 && x >= 40 && x < 600) {  // the field below the scores
                if (ballY < 0) ballY = y;
                if (ballX < 0 || x < ballX) ballX = x;
            }
        }
    }
    std::printf("PROMPT_WHITE=%ld\nPROMPT_OTHER=%ld\n", promptWhite, promptOther);
    std::printf("LEFT_TOP=%d\nRIGHT_TOP=%d\n", TopRow(image, 20), TopRow(image, 620));
    std::printf("BALL_X=%d\nBALL_Y=%d\n", ballX, ballY);
    std::printf("WINNER_LIT=%ld\nWINNER_OTHER=%ld\n", winnerLit, winnerOther);
    return 0;
}
