#include "platform/datafile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

namespace {

const char* const kNotRegular = "not a regular file";

}  // namespace

std::string SystemReason(int errorNumber) {
    std::string reason = std::strerror(errorNumber);
    if (!reason.empty()) reason[0] = char(std::tolower(static_cast<unsigned char>(reason[0])));
    return reason;
}

DataFile OpenDataFile(const std::string& path, bool writing) {
    DataFile file;
    // Without O_NONBLOCK, opening a FIFO waits for a writer (or reader) that never comes. A file
    // to write is emptied only once it is known to be a regular one, so no O_TRUNC here.
    const int access = writing ? O_WRONLY | O_CREAT : O_RDONLY;
    const int descriptor = ::open(path.c_str(), access | O_NONBLOCK | O_CLOEXEC, 0666);
    struct stat info {};
    if (descriptor < 0) {
        const int openError = errno;
        // A socket, or a FIFO to write that has no reader, cannot even be opened.
        const bool special = openError == ENXIO && ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
        file.error = special ? kNotRegular : SystemReason(openError);
        return file;
    }
    if (::fstat(descriptor, &info) != 0) {
        file.error = SystemReason(errno);
    } else if (S_ISDIR(info.st_mode)) {
        file.error = SystemReason(EISDIR);
    } else if (!S_ISREG(info.st_mode)) {
        file.error = kNotRegular;
    } else if (writing && ::ftruncate(descriptor, 0) != 0) {
        file.error = SystemReason(errno);
    } else if (::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) != 0) {
        file.error = SystemReason(errno);
    }
    if (!file.error.empty()) {
        ::close(descriptor);
        return file;
    }
    file.descriptor = descriptor;
    file.size = writing ? 0 : uint64_t(info.st_size);
    return file;
}
