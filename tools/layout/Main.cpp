// Tidies the layout of a scene or template file: rounds positions and collider points,
// renames and restyles text labels, then writes the file back in the canonical layout.
//
//   layout FILE [--object PATH] [--positions] [--rect-positions] [--polygons]
//               [--names BASE] [--text-color R,G,B,A] [--font-size N]

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "game/src/layout/SceneLayout.h"
#include "tools/jsonfmt/JsonFormat.h"

namespace {

using Json = nlohmann::ordered_json;
using Gravlen::Layout::LayoutSwitches;

// Returns 2 so that main can return the call directly; failures with the file itself give 1
// instead.
int Usage(const std::string& problem) {
    std::cerr << "layout: " << problem << "\n"
              << "usage: layout FILE [--object PATH] [--positions] [--rect-positions] "
                 "[--polygons] [--names BASE] [--text-color R,G,B,A] [--font-size N]\n";
    return 2;
}

// Fills color part by part, so on a false result it may already hold some of the new values; the
// caller uses it only on true.
bool ParseColor(const std::string& text, std::array<int, 4>& color) {
    std::stringstream in(text);
    std::string part;
    for (int i = 0; i < 4; ++i) {
        if (!std::getline(in, part, ','))
            return false;
        try {
            std::size_t used = 0;
            color[static_cast<std::size_t>(i)] = std::stoi(part, &used);
            // stoi stops at the first character that is not a digit, so "12x" would pass as 12
            // without the comparison of used with the length of the part.
            if (used != part.size() || color[static_cast<std::size_t>(i)] < 0 ||
                color[static_cast<std::size_t>(i)] > 255)
                return false;
        } catch (const std::exception&) {
            return false;
        }
    }
    // A fifth part, as in 1,2,3,4,5, makes the text fail.
    return !std::getline(in, part, ',');
}

// The object at a path of names from the file's roots ("Canvas/Panel"); null when absent.
Json* FindObject(std::vector<Json*> level, const std::string& path) {
    // Walks down one level per name. For "Canvas/Panel", level first holds the roots; once Canvas
    // is found it is refilled with the children of Canvas, and Panel is looked for there. The
    // first object with a matching name wins at each level, and there is no going back to try a
    // later one of the same name.
    std::stringstream in(path);
    std::string name;
    Json* found = nullptr;
    while (std::getline(in, name, '/')) {
        found = nullptr;
        for (Json* object : level) {
            if (object->is_object() && object->value("name", "") == name) {
                found = object;
                break;
            }
        }
        if (!found)
            return nullptr;
        level.clear();
        // The contains test comes first because operator[] on a missing key would insert a null
        // entry, changing the document and possibly moving the objects that the pointers refer to.
        // Without a children array, level stays empty and any further name gives null.
        if (found->contains("children") && (*found)["children"].is_array()) {
            for (Json& child : (*found)["children"])
                level.push_back(&child);
        }
    }
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        return Usage("no file given");
    // The first argument is taken as the file whatever it looks like; options are read from the
    // second on.
    const std::string file = args[0];
    std::string objectPath;
    LayoutSwitches switches;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Steps i onto the next argument and returns it, so the loop does not read the value as an
        // option of its own. Null means the option was the last argument.
        auto value = [&]() -> const std::string* {
            return i + 1 < args.size() ? &args[++i] : nullptr;
        };
        if (arg == "--positions") {
            switches.IsCorrectPosition = true;
        } else if (arg == "--rect-positions") {
            switches.IsCorrectRectPosition = true;
        } else if (arg == "--polygons") {
            switches.IsCorrectPolygon = true;
        } else if (arg == "--object" || arg == "--names" || arg == "--text-color" ||
                   arg == "--font-size") {
            const std::string* v = value();
            if (!v)
                return Usage(arg + " needs a value");
            if (arg == "--object") {
                objectPath = *v;
            } else if (arg == "--names") {
                switches.ObjectName = *v;
            } else if (arg == "--text-color") {
                std::array<int, 4> color{};
                if (!ParseColor(*v, color))
                    return Usage("--text-color takes four bytes 0-255: R,G,B,A");
                switches.TextColor = color;
            } else {
                try {
                    switches.FontSize = std::stof(*v);
                } catch (const std::exception&) {
                    return Usage("--font-size takes a number");
                }
            }
        } else {
            return Usage("unknown option " + arg);
        }
    }

    std::ifstream in(file, std::ios::binary);
    // The comma operator prints the message and then returns 1.
    if (!in)
        return std::cerr << "layout: cannot read " << file << "\n", 1;
    std::stringstream text;
    text << in.rdbuf();
    Json document;
    try {
        document = Json::parse(text.str());
    } catch (const Json::exception& error) {
        std::cerr << "layout: " << file << " is not valid JSON: " << error.what() << "\n";
        return 1;
    }

    // These pointers refer into document, so nothing may add or remove roots or copy the document
    // elsewhere between here and the dump below.
    std::vector<Json*> roots;
    if (document.contains("objects") && document["objects"].is_array()) {
        for (Json& object : document["objects"])
            roots.push_back(&object);
    } else {
        roots.push_back(&document);  // a template: the file is its root object
    }
    // Without --object each root is passed to ApplyLayout; with it, only the one object found.
    std::vector<Json*> targets = roots;
    if (!objectPath.empty()) {
        Json* object = FindObject(roots, objectPath);
        if (!object)
            return std::cerr << "layout: " << file << " has no object " << objectPath << "\n", 1;
        targets = {object};
    }
    int changed = 0;
    for (Json* target : targets)
        changed += Gravlen::Layout::ApplyLayout(*target, switches);

    std::string output;
    try {
        // The edited tree is turned into compact text and parsed again by Canonical, so this tool
        // and jsonfmt share one layout. This runs before any file is opened for writing, so a
        // FormatError leaves the old file as it was.
        output = JsonFormat::Canonical(document.dump());
    } catch (const JsonFormat::FormatError& error) {
        std::cerr << "layout: " << file << ": " << error.what() << "\n";
        return 1;
    }
    // Placed beside the target so that the rename stays within one file system. The inner block
    // closes the stream before the rename.
    const std::string temporary = file + ".layout-tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << output;
        // Also catches a failed open, because the stream then already carries its error state.
        if (!out.flush()) {
            std::remove(temporary.c_str());
            return std::cerr << "layout: cannot write " << file << "\n", 1;
        }
    }
    // On POSIX systems rename replaces an existing file in one step, so a reader finds either the
    // old text or the new.
    if (std::rename(temporary.c_str(), file.c_str()) != 0) {
        std::remove(temporary.c_str());
        return std::cerr << "layout: cannot replace " << file << "\n", 1;
    }
    std::cout << file << ": " << changed << " values changed\n";
    return 0;
}
