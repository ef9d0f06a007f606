// The window and the drawing state. All drawing goes to a software canvas the size of
// the window; Flip hands the finished canvas to the back end.
#pragma once
#include <cstdint>
#include <string>

enum BlendMode : int {
    MASKBLEND = 1,   // initial: source pixels with alpha below one half are skipped, the rest drawn opaque
    ALPHABLEND = 3,  // source alpha times the current alpha
};

// Opens the window (depth 0: windowed). Ends the program with a message and exit code 1
// when no window can be opened.
void Graphics(int width, int height, int depth = 0, int hertz = 60, int flags = 0);
// 0: present at once; 1: after vertical synchronisation (paced in software where the
// display offers none); -1: paced in software at the window's refresh rate.
void Flip(int sync = -1);
void Cls();  // clear the back buffer with the clear colour (black)

void SetColor(int red, int green, int blue);  // components are clamped to 0..255 on use
void GetColor(int& red, int& green, int& blue);
void SetAlpha(double alpha);                   // clamped to 0..1 on use
double GetAlpha();
void SetBlend(int mode);
void SetScale(double scaleX, double scaleY);

void DrawRect(double x, double y, double width, double height);
// Built-in 8x16 font; characters 32..127 are drawn, any other is skipped without advancing.
void DrawText(const std::u16string& text, double x, double y);

// The canvas as last drawn (0xAARRGGBB, row by row): tests, screenshots, benchmarks.
const uint32_t* CanvasPixels();
int CanvasWidth();
int CanvasHeight();
