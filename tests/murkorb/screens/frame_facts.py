# Prints what a captured frame (binary PPM) of the day/night game shows, as shell variables:
#   RED_CORNER    1 when the bottom-left corner shows the menu's dark red (169, 0, 0)
#   TITLE_WHITE   white pixels in the title's box (100, 10; 7 letters at scale 4)
#   PAUSED_LINES  pixels neither of the background nor black where only the paused menu
#                 draws: the second flashing line at 100, 165 and the end of the first one
#   HUD_WHITE     white pixels of the status line (ticker at 60, 8)
#   WORLD_LIT     pixels, of a sample of every fourth one, that are not black right of and
#                 below the player's figure (the map)
import sys

with open(sys.argv[1], 'rb') as f:
    f.readline()
    width, height = map(int, f.readline().split())
    f.readline()
    data = f.read()

RED, WHITE, BLACK = b'\xa9\x00\x00', b'\xff\xff\xff', b'\x00\x00\x00'


def pixel(x, y):
    i = (y * width + x) * 3
    return data[i:i + 3]


def count(x0, y0, x1, y1, test, step=1):
    return sum(test(pixel(x, y)) for y in range(y0, y1, step) for x in range(x0, x1, step))


def not_background(p):
    return p not in (RED, BLACK)


print('RED_CORNER=%d' % (pixel(3, height - 4) == RED))
print('TITLE_WHITE=%d' % count(100, 10, 324, 74, lambda p: p == WHITE, 2))
print('PAUSED_LINES=%d' % (count(100, 168, 412, 181, not_background) +
                           count(380, 150, 436, 164, not_background)))
print('HUD_WHITE=%d' % count(60, 8, 300, 24, lambda p: p == WHITE))
print('WORLD_LIT=%d' % count(320, 320, 600, 600, lambda p: p != BLACK, 4))
