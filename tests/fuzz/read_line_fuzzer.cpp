// The line reader on arbitrary bytes: reading to the end takes at most one line per byte,
// no line holds a line feed, carriage return or zero byte, and the lines hold exactly the
// file's bytes other than those.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_folder.h"
#include "platform/textfile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterTempFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteInput("lines.txt", data, size);
    std::u16string expected;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] != '\n' && data[i] != '\r' && data[i] != '\0') expected += char16_t(data[i]);
    }

    const Ref<TStream> stream = ReadFile("lines.txt");
    fuzz::Require(stream != nullptr);
    std::u16string joined;
    size_t lines = 0;
    while (!Eof(stream)) {
        fuzz::Require(++lines <= size);
        const std::u16string line = ReadLine(stream);
        for (char16_t c : line) fuzz::Require(c != u'\n' && c != u'\r' && c != u'\0' && c <= 0xFF);
        joined += line;
    }
    fuzz::Require(joined == expected);
    fuzz::Require(ReadLine(stream).empty());  // past the end: empty texts
    CloseFile(stream);
    fuzz::Require(ReadLine(stream).empty());  // closed: empty texts
    return 0;
}
