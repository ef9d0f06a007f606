// Reads the pixels of an X11 window for real-window tests.
//
//   xcapture (--name TITLE | --root) --ppm FILE       write the window's pixels as binary PPM
//   xcapture (--name TITLE | --root) --pixel X,Y ...  print "X,Y RRGGBB" for each pixel asked
//   xcapture --name TITLE --size                      print "WIDTH HEIGHT"
//   xcapture --name TITLE --close                     ask the window to close (WM_DELETE_WINDOW),
//                                                     as a window manager's close box does
//
// The window is the first one, in stacking order from the root down, whose name is TITLE.
// Exit code 0 on success, 1 when the window is not found or the request fails, 2 on bad usage.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

Window FindByName(Display* display, Window window, const std::string& title) {
    char* name = nullptr;
    if (XFetchName(display, window, &name) != 0 && name != nullptr) {
        bool match = title == name;
        XFree(name);
        if (match) return window;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return 0;
    Window found = 0;
    for (unsigned int i = count; i-- > 0 && found == 0;) found = FindByName(display, children[i], title);
    if (children != nullptr) XFree(children);
    return found;
}

// The channel of a pixel under a visual's mask, scaled to 0..255.
unsigned Channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    unsigned long max = mask >> shift;
    return unsigned(((pixel & mask) >> shift) * 255 / max);
}

struct Rgb {
    unsigned r, g, b;
};

Rgb PixelAt(XImage* image, int x, int y) {
    unsigned long pixel = XGetPixel(image, x, y);
    return {Channel(pixel, image->red_mask), Channel(pixel, image->green_mask),
            Channel(pixel, image->blue_mask)};
}

int Usage() {
    std::fputs("usage: xcapture (--name TITLE | --root) (--ppm FILE | --pixel X,Y... | --size | --close)\n",
               stderr);
    return 2;
}

int Close(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    if (XSendEvent(display, window, False, NoEventMask, &event) == 0) return 1;
    XSync(display, False);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string title, ppmPath, action;
    bool root = false;
    std::vector<std::pair<int, int>> points;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--name" && hasValue) title = argv[++i];
        else if (arg == "--root") root = true;
        else if (arg == "--ppm" && hasValue) action = "ppm", ppmPath = argv[++i];
        else if (arg == "--size" || arg == "--close") action = arg.substr(2);
        else if (arg == "--pixel" && hasValue) {
            action = "pixel";
            int x = 0, y = 0;
            if (std::sscanf(argv[++i], "%d,%d", &x, &y) != 2) return Usage();
            points.emplace_back(x, y);
        } else return Usage();
    }
    if (action.empty() || (root == !title.empty())) return Usage();

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("xcapture: cannot open the display\n", stderr);
        return 1;
    }
    Window window = root ? DefaultRootWindow(display) : FindByName(display, DefaultRootWindow(display), title);
    if (window == 0) {
        std::fprintf(stderr, "xcapture: no window named \"%s\"\n", title.c_str());
        return 1;
    }
    if (action == "close") return Close(display, window);

    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0) return 1;
    if (action == "size") {
        std::printf("%d %d\n", attributes.width, attributes.height);
        return 0;
    }
    XImage* image = XGetImage(display, window, 0, 0, unsigned(attributes.width), unsigned(attributes.height),
                              AllPlanes, ZPixmap);
    if (image == nullptr) {
        std::fputs("xcapture: the window's pixels cannot be read\n", stderr);
        return 1;
    }
    int status = 0;
    if (action == "ppm") {
        std::FILE* out = std::fopen(ppmPath.c_str(), "wb");
        if (out == nullptr) return 1;
        std::fprintf(out, "P6\n%d %d\n255\n", attributes.width, attributes.height);
        for (int y = 0; y < attributes.height; ++y) {
            for (int x = 0; x < attributes.width; ++x) {
                Rgb c = PixelAt(image, x, y);
                unsigned char bytes[3] = {(unsigned char)c.r, (unsigned char)c.g, (unsigned char)c.b};
                std::fwrite(bytes, 1, 3, out);
            }
        }
        if (std::fclose(out) != 0) status = 1;
    } else {
        for (auto [x, y] : points) {
            if (x < 0 || y < 0 || x >= attributes.width || y >= attributes.height) {
                std::fprintf(stderr, "xcapture: %d,%d lies outside the window\n", x, y);
                status = 1;
                continue;
            }
            Rgb c = PixelAt(image, x, y);
            std::printf("%d,%d %02X%02X%02X\n", x, y, c.r, c.g, c.b);
        }
    }
    XDestroyImage(image);
    XCloseDisplay(display);
    return status;
}
