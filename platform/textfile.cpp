/*
 * Wraps stdio files opened through OpenDataFile in TStream objects that read or write one byte per
 * character. Open stores each outcome in one shared error string, so LastFileError describes only
 * the most recent open. The free functions accept an empty or closed stream and then do nothing or
 * report the end. CloseFile closes a stream early; otherwise the destructor closes it.
 */
#include "platform/textfile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/datafile.h"
#include "platform/paths.h"

// An open text file, read or written one byte per character through a large buffer.
class TStream {
public:
    TStream(std::FILE* file, bool writing) : file_(file), writing_(writing), buffer_(kBufferSize) {
        // setvbuf must come before any I/O on the stream. The buffer is a member, and the
        // destructor closes the file before members are destroyed, so stdio never uses freed
        // memory.
        std::setvbuf(file_, buffer_.data(), _IOFBF, buffer_.size());
    }
    ~TStream() { Close(); }
    TStream(const TStream&) = delete;
    TStream& operator=(const TStream&) = delete;

    bool CanRead() const { return file_ != nullptr && !writing_; }
    bool CanWrite() const { return file_ != nullptr && writing_; }
    std::FILE* File() const { return file_; }

    void Close() {
        if (file_ != nullptr) std::fclose(file_);
        file_ = nullptr;
    }

private:
    static constexpr size_t kBufferSize = 64 * 1024;
    std::FILE* file_;
    bool writing_;
    std::vector<char> buffer_;
};

namespace {

std::string& FileError() {
    static std::string error;
    return error;
}

Ref<TStream> Open(const std::string& path, bool writing) {
    DataFile opened = OpenDataFile(ResourcePath(path), writing);
    FileError() = opened.error;
    if (opened.descriptor < 0) return nullptr;
    std::FILE* file = ::fdopen(opened.descriptor, writing ? "wb" : "rb");
    if (file == nullptr) {
        // After fdopen fails the descriptor is still open, so it is closed here. The errno reason
        // replaces the error from OpenDataFile.
        FileError() = SystemReason(errno);
        ::close(opened.descriptor);
        return nullptr;
    }
    return std::make_shared<TStream>(file, writing);
}

}  // namespace

Ref<TStream> ReadFile(const std::string& path) { return Open(path, false); }

Ref<TStream> WriteFile(const std::string& path) { return Open(path, true); }

const std::string& LastFileError() { return FileError(); }

std::u16string ReadLine(const Ref<TStream>& stream, size_t keep) {
    std::u16string line;
    if (!stream || !stream->CanRead()) return line;
    std::FILE* file = stream->File();
    // Bytes beyond keep are still consumed, so the next call starts at the next line.
    for (int c = std::getc(file); c != EOF && c != '\n' && c != '\0'; c = std::getc(file)) {
        if (c != '\r' && line.size() < keep) line += char16_t(c);
    }
    return line;
}

bool Eof(const Ref<TStream>& stream) {
    if (!stream || !stream->CanRead()) return true;
    // Peeks one byte and pushes it back, so the next ReadLine still sees it.
    int c = std::getc(stream->File());
    if (c == EOF) return true;
    std::ungetc(c, stream->File());
    return false;
}

void WriteLine(const Ref<TStream>& stream, const std::u16string& text) {
    if (!stream || !stream->CanWrite()) return;
    std::string bytes;
    bytes.reserve(text.size() + 2);
    // Only the low byte survives. For example, U+0141 is written as 0x41.
    for (char16_t c : text) bytes += char(c & 0xFF);
    bytes += "\r\n";
    std::fwrite(bytes.data(), 1, bytes.size(), stream->File());
}

void CloseFile(const Ref<TStream>& stream) {
    if (stream) stream->Close();
}
