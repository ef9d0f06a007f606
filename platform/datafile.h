// Opening the programs' data files: never blocking, and only regular files.
#pragma once
#include <cstdint>
#include <string>

struct DataFile {
    int descriptor = -1;  // -1 when the file cannot be used; the caller closes it otherwise
    uint64_t size = 0;    // bytes, when opened
    std::string error;    // why it cannot be used: "no such file or directory", "permission
                          // denied", "is a directory", "not a regular file", ...
};

// Opens the file for reading, or for writing (created, or emptied). A FIFO, device or socket
// is refused without waiting for the other side; a folder is refused too. The descriptor
// that is handed out blocks as usual.
DataFile OpenDataFile(const std::string& path, bool writing);

// The system's text for an error number, starting in lower case ("permission denied").
std::string SystemReason(int errorNumber);
