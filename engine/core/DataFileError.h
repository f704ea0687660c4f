#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

// A data file that can't be used, naming the file and the JSON path inside it.
// what(): "<file>: <jsonPath>: <message>" ("/" for the whole document).
class DataFileError : public std::runtime_error {
public:
    DataFileError(std::string file, std::string jsonPath, const std::string& message)
        : std::runtime_error(file + ": " + (jsonPath.empty() ? std::string("/") : jsonPath) + ": " +
                             message),
          _file(std::move(file)),
          _jsonPath(std::move(jsonPath)) {}
    const std::string& File() const { return _file; }
    const std::string& JsonPath() const { return _jsonPath; }

private:
    std::string _file;
    std::string _jsonPath;
};

}  // namespace Engine
