// The scripts of the conformance suite, for the tests that run them; CORVANE_SCRIPT_SUITE names
// its folder. A case is named by its path below that folder without the extension
// ("errors/divide_by_zero"), and runs in its own folder so that it finds the files beside it.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace corvane::suite {

inline const std::filesystem::path kFolder = CORVANE_SCRIPT_SUITE;

// The case of every FOLDER/NAME.csc below the suite, sorted.
inline std::vector<std::string> ScriptNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kFolder))
        if (entry.path().extension() == ".csc")
            names.push_back(entry.path().lexically_relative(kFolder).replace_extension().generic_string());
    std::sort(names.begin(), names.end());
    return names;
}

// The case's file with this extension (".csc", ".out", ".in").
inline std::filesystem::path CaseFile(const std::string& name, const std::string& extension) {
    return kFolder / (name + extension);
}

// The folder a case runs in: its own.
inline std::filesystem::path CaseFolder(const std::string& name) {
    return CaseFile(name, ".csc").parent_path();
}

// A gtest name for the case: "errors/divide_by_zero" gives "errors_divide_by_zero".
inline std::string TestName(std::string name) {
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace corvane::suite
