// Text files with one byte per character.
#pragma once
#include <string>
#include "platform/object.h"

class TStream;  // defined in textfile.cpp

// Resource names may use '\' or '/' as the folder separator.
Ref<TStream> ReadFile(const std::string& path);   // empty when the file cannot be opened
Ref<TStream> WriteFile(const std::string& path);  // creates or empties; empty on failure
// Only regular files open: a FIFO, device, socket or folder gives no stream, without waiting.
// Why the last ReadFile or WriteFile failed ("no such file or directory", "permission denied",
// "not a regular file", ...); empty after one that succeeded.
const std::string& LastFileError();
// One line: up to a line feed, a zero byte or the end of the file; carriage returns are
// dropped wherever they stand. At the end of the file (or on an empty stream) an empty text.
// Only the line's first `keep` characters are kept and the rest is read past, so a reader
// that needs only the beginning of each line holds no more of it, however long the line is.
std::u16string ReadLine(const Ref<TStream>& stream, size_t keep = std::u16string::npos);
// Whether reading has reached the end (true for an empty stream). The games never ask: the
// line reader's tests and fuzzer do, since ReadLine reads an empty line and the end alike.
bool Eof(const Ref<TStream>& stream);
// Writes the text (low byte of each character) followed by carriage return and line feed.
void WriteLine(const Ref<TStream>& stream, const std::u16string& text);
void CloseFile(const Ref<TStream>& stream);
