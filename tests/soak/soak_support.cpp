/*
 * Provides the soak-test helpers. TempFolder creates a unique folder under the system temp
 * directory and makes it the working directory, restoring the previous one and deleting the folder
 * when destroyed. ReadMemory and LiveHeapBytes report memory from /proc/self/status and from the
 * allocator. Census holds weak references, so observing never extends an object's life, and
 * compares successive LingeringOutside calls.
 */
#include "soak_support.h"

#include <stdlib.h>

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime's allocator interface.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include <fstream>
#include <sstream>

namespace soak {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "robust_soak_XXXXXX").string();
    path_ = mkdtemp(pattern.data());
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
}

TempFolder::~TempFolder() {
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
}

Memory ReadMemory() {
    Memory memory;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        std::istringstream fields(line);
        std::string key;
        long kilobytes = 0;
        fields >> key >> kilobytes;
        if (key == "VmRSS:") memory.residentKb = kilobytes;
        if (key == "VmHWM:") memory.peakKb = kilobytes;
    }
    return memory;
}

size_t LiveHeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    // Heap in use is the arena's allocated bytes (uordblks) plus the separately mapped large
    // blocks (hblkhd).
    return info.uordblks + info.hblkhd;
#endif
}

void Census::Observe(const TList& list) {
    for (const Ref<Object>& object : list) seen_.insert(object);
}

size_t Census::Alive() {
    const auto expired = [](const std::weak_ptr<Object>& object) { return object.expired(); };
    std::erase_if(seen_, expired);
    std::erase_if(outside_, expired);
    return seen_.size();
}

size_t Census::LingeringOutside(std::initializer_list<const TList*> lists, const Object* exempt) {
    WeakSet inList;
    for (const TList* list : lists) {
        for (const Ref<Object>& object : *list) inList.insert(object);
    }
    WeakSet outside;
    size_t lingering = 0;
    for (const std::weak_ptr<Object>& object : seen_) {
        if (object.expired() || inList.count(object) != 0) continue;
        outside.insert(object);
        // An object counts only if it was outside the lists at the previous call too, so one just
        // removed gets one call of grace.
        if (outside_.count(object) != 0 && object.lock().get() != exempt) ++lingering;
    }
    outside_ = std::move(outside);
    return lingering;
}

}  // namespace soak
