// Rewrites JSON files into the canonical layout of JsonFormat.h.
//   jsonfmt [--check] <file or folder>...
// A folder stands for every .json file below it. --check changes nothing and lists the files
// not in the layout. Exit status: 0 all fine, 1 some file not in the layout (--check),
// 2 a file could not be read, parsed or written.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/jsonfmt/JsonFormat.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> JsonFiles(const fs::path& path) {
    if (!fs::is_directory(path))
        return {path};
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(path)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    bool check = false;
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if (argument == "--check") {
            check = true;
            continue;
        }
        try {
            auto found = JsonFiles(argument);
            files.insert(files.end(), found.begin(), found.end());
        } catch (const fs::filesystem_error& error) {
            std::cerr << argument << ": " << error.what() << "\n";
            return 2;
        }
    }
    if (files.empty()) {
        std::cerr << "usage: jsonfmt [--check] <file or folder>...\n";
        return 2;
    }
    int status = 0;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (!in) {
            std::cerr << file.string() << ": cannot read\n";
            status = 2;
            continue;
        }
        std::string canonical;
        try {
            canonical = JsonFormat::Canonical(text.str());
        } catch (const JsonFormat::FormatError& error) {
            std::cerr << file.string() << ": " << error.what() << "\n";
            status = 2;
            continue;
        }
        if (canonical == text.str())
            continue;
        if (check) {
            std::cout << file.string() << ": not in the canonical layout\n";
            status = std::max(status, 1);
            continue;
        }
        // Through a side file, so a full disk leaves the old file whole.
        fs::path side = file;
        side += ".jsonfmt";
        std::ofstream out(side, std::ios::binary | std::ios::trunc);
        out << canonical;
        std::error_code error;
        if (!out.flush() || (out.close(), fs::rename(side, file, error), error)) {
            std::cerr << file.string() << ": cannot write\n";
            fs::remove(side, error);
            status = 2;
        }
    }
    return status;
}
