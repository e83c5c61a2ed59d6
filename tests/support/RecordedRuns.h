// Runs recorded once and compared with later: a table file of "NAME SUMMARY" lines, the summary
// a short text a test makes of what a run did (counts, positions and FNV-1a hashes). With
// CORVANE_RECORD_RUNS set, a test writes its table from the runs it takes as the reference
// instead of checking against it.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::recorded {

inline bool Recording() {
    return std::getenv("CORVANE_RECORD_RUNS") != nullptr;
}

class Fingerprint {
public:
    void Add(std::string_view bytes) {
        for (const char c : bytes) {
            m_hash ^= static_cast<uint8_t>(c);
            m_hash *= 1099511628211ull;
        }
    }
    void Add(int32_t value) {
        auto bits = static_cast<uint32_t>(value);
        for (int k = 0; k < 4; ++k, bits >>= 8) {
            m_hash ^= bits & 0xFF;
            m_hash *= 1099511628211ull;
        }
    }
    std::string Hex() const {
        std::ostringstream out;
        out << std::hex << m_hash;
        return out.str();
    }

private:
    uint64_t m_hash = 14695981039346656037ull;
};

// "COUNT HASH" of a list of positions (where a statement handler was called).
inline std::string PositionsSummary(const std::vector<int32_t>& positions) {
    Fingerprint print;
    for (const int32_t position : positions)
        print.Add(position);
    return std::to_string(positions.size()) + ' ' + print.Hex();
}

using Table = std::map<std::string, std::string>;

inline Table ReadTable(const std::filesystem::path& path) {
    Table table;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        const size_t space = line.find(' ');
        if (space != std::string::npos) table[line.substr(0, space)] = line.substr(space + 1);
    }
    return table;
}

inline void WriteTable(const std::filesystem::path& path, const Table& table) {
    std::ofstream file(path);
    for (const auto& [name, summary] : table)
        file << name << ' ' << summary << '\n';
}

} // namespace corvane::recorded
