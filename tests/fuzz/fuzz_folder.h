// Shared by the fuzz targets: a private temporary working folder, and writing one input
// into a file there.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz {

inline std::string& TempFolder() {
    static std::string path;
    return path;
}

// Creates a temporary folder with a res/ folder inside and makes it the working directory;
// it is removed when the fuzzer exits.
inline void EnterTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "robust_fuzz_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    TempFolder() = pattern;
    std::filesystem::create_directory(std::filesystem::path(pattern) / "res");
    std::filesystem::current_path(pattern);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(TempFolder(), ignored);
    });
}

// Replaces the file's contents with the input's bytes.
inline void WriteInput(const char* path, const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) std::abort();
    if (size != 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    if (std::fclose(file) != 0) std::abort();
}

// A broken invariant: stop with libFuzzer's crash report and the input that caused it.
inline void Require(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace fuzz
