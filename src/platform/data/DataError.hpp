#pragma once
#include <stdexcept>
#include <string>

namespace platform {

// Broken scene data: the message names the file, the JSON path and the reason.
class DataError : public std::runtime_error {
public:
    DataError(const std::string& file, const std::string& path, const std::string& reason)
        : std::runtime_error(file + ": " + (path.empty() ? std::string("(top)") : path) + ": " + reason) {}
};

}  // namespace platform
