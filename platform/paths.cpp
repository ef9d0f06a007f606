/*
 * Normalises resource names by turning every backslash into a forward slash.
 */
#include "platform/paths.h"

#include <algorithm>

std::string ResourcePath(const std::string& name) {
    std::string path = name;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}
