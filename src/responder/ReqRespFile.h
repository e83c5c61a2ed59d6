#pragma once

#include "platform/Guard.h"

#include <QString>
#include <array>
#include <string>

namespace corvane {

// The request/response table's file: "CVN", "1.0", then the 18 cells row by row, each line
// ended by CR LF. Reading follows the classic text-file rules: a line ends at CR and one LF
// right after it is skipped (an LF alone is part of the line), and a 0x1A byte ends the file.
class ReqRespFile {
public:
    static constexpr int RowCount = 9; // row 0 holds the column titles
    static constexpr int ColCount = 2; // request, response
    using Table = std::array<std::array<std::string, ColCount>, RowCount>;

    // Fills `table` cell by cell as far as the file goes. A failure leaves the cells read
    // before it in place. Throws EInvalidFile, ETooSmallGrid or CorvaneError (open and read).
    static void load(const QString& path, Table& table);
    // Creates or overwrites the file; throws CorvaneError when it cannot be written.
    static void save(const QString& path, const Table& table);
};

class EInvalidFile : public CorvaneError {
public:
    EInvalidFile() : CorvaneError("Invalid file. Program cannot read data") {}
};

class ETooSmallGrid : public CorvaneError {
public:
    ETooSmallGrid() : CorvaneError("Grid too small. Could not load all data") {}
};

} // namespace corvane
