/*
 * Writes chosen bytes to a file in a temporary folder, loads them as a table of requests and
 * responses, and compares both the outcome and the resulting cells. The fixture turns the two load
 * exceptions into an enum value, so a table can still be examined after a load that failed. Saving
 * is checked against the exact bytes on disk and then by loading them back. Each test gets its own
 * fixture object and so its own folder, which means no file passes from one test to the next.
 */
#include "responder/ReqRespFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace corvane {

namespace {
using Table = ReqRespFile::Table;

const std::string kHeader = "CVN\r\n1.0\r\nREQUEST\r\nRESPONSE\r\n";

class ReqRespFileTest : public ::testing::Test {
protected:
    QString path() const { return m_dir.filePath("req_resp.dat"); }

    // The file is opened without the Text flag, so CR, LF and 0x1A reach the disk exactly as given
    // on every platform. WriteOnly also truncates, which lets one test write several cases to the
    // same path.
    void write(const std::string& bytes) const {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    // A file that cannot be opened gives the same empty string as an empty one.
    std::string read() const {
        QFile f(path());
        if (!f.open(QIODevice::ReadOnly)) return {};
        const QByteArray all = f.readAll();
        return std::string(all.constData(), static_cast<size_t>(all.size()));
    }

    enum class Outcome { Loaded, InvalidFile, TooSmallGrid };

    // The table is filled through the reference, so cells stored before an exception stay visible
    // to the caller. Exceptions of other types pass through and fail the test.
    Outcome load(Table& table) const {
        try {
            ReqRespFile::load(path(), table);
            return Outcome::Loaded;
        } catch (const EInvalidFile&) {
            return Outcome::InvalidFile;
        } catch (const ETooSmallGrid&) {
            return Outcome::TooSmallGrid;
        }
    }

    QTemporaryDir m_dir;
};

// Rows 2, 4, 6 and 7 stay empty, so gaps have to survive a save and a load. The texts cover a byte
// above 127, a control byte and an LF alone. None holds a CR or 0x1A, because those would end the
// line or the file when it is read back.
Table sampleTable() {
    Table t;
    t[0] = {"REQUEST", "RESPONSE"};
    t[1] = {"OK", "AT$0D"};
    t[3] = {"", "empty line answer"};
    t[5] = {"caf\xE9\x01", "%DLY100 #$#"};
    t[8] = {"last", "line\nwith an LF"};
    return t;
}
} // namespace

TEST_F(ReqRespFileTest, ReadsLinesByTheTextFileRules) {
    struct Case {
        const char* name;
        std::string bytes;
        ReqRespFileTest::Outcome outcome;
        std::vector<std::pair<std::pair<int, int>, std::string>> cells; // every other cell is empty
    };
    using O = ReqRespFileTest::Outcome;
    // In the CR case, "A\rB\r\r\nC\r\n\nD" splits like this: the first CR ends A, the next ends B,
    // the CR LF after it is an empty line, and C takes only one LF with its CR. The second LF
    // therefore starts the next line, "\nD".
    const std::vector<Case> cases = {
        {"header only", "CVN\r\n1.0\r\n", O::Loaded, {}},
        {"header without line ends", "CVN\r1.0", O::Loaded, {}},
        {"empty file", "", O::InvalidFile, {}},
        {"signature only", "CVN\r\n", O::InvalidFile, {}},
        {"signature without line end", "CVN", O::InvalidFile, {}},
        {"end mark first",
         "\x1A"
         "CVN\r\n1.0\r\n",
         O::InvalidFile,
         {}},
        {"signature and version not checked",
         "XYZ\r\n9\r\nA\r\nB\r\nOK\r\n",
         O::Loaded,
         {{{0, 0}, "A"}, {{0, 1}, "B"}, {{1, 0}, "OK"}}},
        {"short file",
         kHeader + "OK\r\nATZ\r\nPING",
         O::Loaded,
         {{{0, 0}, "REQUEST"}, {{0, 1}, "RESPONSE"}, {{1, 0}, "OK"}, {{1, 1}, "ATZ"}, {{2, 0}, "PING"}}},
        {"an LF alone stays in the line",
         kHeader + "A\nB\r\n\n\r\n",
         O::Loaded,
         {{{0, 0}, "REQUEST"}, {{0, 1}, "RESPONSE"}, {{1, 0}, "A\nB"}, {{1, 1}, "\n"}}},
        {"CR alone ends a line, one LF after it is skipped",
         kHeader + "A\rB\r\r\nC\r\n\nD\r\n",
         O::Loaded,
         {{{0, 0}, "REQUEST"},
          {{0, 1}, "RESPONSE"},
          {{1, 0}, "A"},
          {{1, 1}, "B"},
          {{2, 0}, ""},
          {{2, 1}, "C"},
          {{3, 0}, "\nD"}}},
        {"0x1A ends the file",
         kHeader + "OK\x1A"
                   "ignored\r\nmore\r\n",
         O::Loaded,
         {{{0, 0}, "REQUEST"}, {{0, 1}, "RESPONSE"}, {{1, 0}, "OK"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.bytes);
        Table table;
        EXPECT_EQ(load(table), c.outcome);
        // Cases that end in InvalidFile list no cells, so the comparison also demands that a
        // rejected file leaves the table empty.
        Table expected;
        for (const auto& [at, text] : c.cells)
            expected[at.first][at.second] = text;
        EXPECT_EQ(table, expected);
    }
}

TEST_F(ReqRespFileTest, ExtraLinesFillTheWholeTableThenFail) {
    std::string bytes = "CVN\r\n1.0\r\n";
    Table expected;
    for (int row = 0; row < ReqRespFile::RowCount; ++row)
        for (int col = 0; col < ReqRespFile::ColCount; ++col) {
            expected[row][col] = "cell " + std::to_string(row) + "," + std::to_string(col);
            bytes += expected[row][col] + "\r\n";
        }
    // The header and the 18 cells use up 20 lines. The 21st has no cell left, yet the cells
    // already read must stay in the table.
    write(bytes + "one too many\r\n");
    Table table;
    EXPECT_EQ(load(table), Outcome::TooSmallGrid);
    EXPECT_EQ(table, expected);

    // The literal is split after \x1A because the "a" of "after" is a hex digit and would become
    // part of the escape.
    write(bytes + "\x1A"
                  "after the end mark\r\n");
    Table again;
    EXPECT_EQ(load(again), Outcome::Loaded);
    EXPECT_EQ(again, expected);
}

TEST_F(ReqRespFileTest, ErrorsCarryTheirMessages) {
    EXPECT_STREQ(EInvalidFile().what(), "Invalid file. Program cannot read data");
    EXPECT_STREQ(ETooSmallGrid().what(), "Grid too small. Could not load all data");
}

TEST_F(ReqRespFileTest, MissingFileIsAnInputOutputError) {
    Table table;
    try {
        ReqRespFile::load(path(), table);
        FAIL() << "no error";
    } catch (const EInvalidFile&) {
        // This handler stands before the one for CorvaneError, so an invalid file report cannot
        // pass as the expected error.
        FAIL() << "reported as an invalid file";
    } catch (const CorvaneError& e) {
        EXPECT_NE(std::string(e.what()).find("req_resp.dat"), std::string::npos) << e.what();
    }
}

TEST_F(ReqRespFileTest, SavesTwentyLinesThatLoadBackUnchanged) {
    const Table table = sampleTable();
    ReqRespFile::save(path(), table);
    // An empty cell is written as a bare CR LF. After "AT$0D" come three of them: two for row 2
    // and one for the empty request of row 3.
    EXPECT_EQ(read(), "CVN\r\n1.0\r\nREQUEST\r\nRESPONSE\r\nOK\r\nAT$0D\r\n\r\n\r\n\r\nempty line answer\r\n"
                      "\r\n\r\ncaf\xE9\x01\r\n%DLY100 #$#\r\n\r\n\r\n\r\n\r\nlast\r\nline\nwith an LF\r\n");

    write("old content that is much longer than the table and gets replaced completely\r\n");
    ReqRespFile::save(path(), table);
    Table loaded;
    EXPECT_EQ(load(loaded), Outcome::Loaded);
    EXPECT_EQ(loaded, table);
}

TEST_F(ReqRespFileTest, SaveThatCannotWriteThrows) {
    const QString inMissingFolder = m_dir.filePath("no/such/folder/req_resp.dat");
    EXPECT_THROW(ReqRespFile::save(inMissingFolder, sampleTable()), CorvaneError);
    // A folder now takes the file's own name, so opening fails although the parent folder exists.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("req_resp.dat"));
    EXPECT_THROW(ReqRespFile::save(path(), sampleTable()), CorvaneError);
}

} // namespace corvane
