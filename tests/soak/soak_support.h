// Shared by the soak tests: a temporary working folder, the process's memory figures, and
// a census of the game objects that a run has seen, to tell live objects from leaked ones.
#pragma once
#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>

#include "platform/list.h"
#include "platform/object.h"

namespace soak {

// A temporary folder, entered for the object's lifetime.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

// Resident and peak resident memory of this process, in kilobytes (VmRSS, VmHWM).
struct Memory {
    long residentKb = 0;
    long peakKb = 0;
};
Memory ReadMemory();
// Bytes the program holds on the heap now (not counting what a sanitizer keeps after a free).
size_t LiveHeapBytes();

// Every object seen in a list is remembered without being kept alive, so that objects which
// outlive their place in the list (a reference cycle, a forgotten reference) can be counted.
class Census {
public:
    void Observe(const TList& list);
    // Objects seen that are still alive; forgets the freed ones.
    size_t Alive();
    // Objects seen that are still alive but in none of the lists, as in the previous call
    // too, other than `exempt`.
    size_t LingeringOutside(std::initializer_list<const TList*> lists, const Object* exempt = nullptr);

private:
    using WeakSet = std::set<std::weak_ptr<Object>, std::owner_less<std::weak_ptr<Object>>>;
    WeakSet seen_;
    WeakSet outside_;  // alive but not in the list at the previous call
};

}  // namespace soak
