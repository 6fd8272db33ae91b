/*
 * Cuts a path after its last separator: "c:a.txt" gives "a.txt".
 */
#include "shell.h"

namespace platform {

std::string ExtractFileName(const std::string& path) {
    const auto slash = path.find_last_of("\\/:");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace platform
