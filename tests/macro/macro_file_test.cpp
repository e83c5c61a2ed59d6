/*
 * Checks how macro banks are turned into lines, written, read back and handed out one field at a
 * time through the callback of apply(). The tests use real files in a temporary folder or build a
 * MacroFile straight from lines, which allows layouts that saving does not produce. Failures are
 * part of the contract: fields delivered before an error count, and the messages are compared with
 * their wording.
 */
#include "FullDisk.h"
#include "macro/MacroFile.h"
#include "platform/Guard.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace corvane {

namespace {
// A file that cannot be opened gives the same empty result as an empty file, so this suits only
// comparisons with expected content.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& data) {
    QFile file(path);
    // This ASSERT leaves only the helper. The calling test goes on, without the file it wanted.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// What apply() handed over, as "N1 name", "T1 text" in the order received.
std::vector<std::string> applied(const MacroFile& file, bool oldFormat, std::string* error = nullptr) {
    std::vector<std::string> out;
    try {
        file.apply(oldFormat, [&](int n, MacroField field, const std::string& value) {
            out.push_back((field == MacroField::Name ? "N" : "T") + std::to_string(n) + " " + value);
        });
    } catch (const CorvaneError& e) {
        if (error) *error = e.what();
    }
    return out;
}

MacroBank defaultBank() {
    MacroBank bank;
    for (int i = 0; i < kMacroBankSize; ++i)
        bank[static_cast<std::size_t>(i)] = {"M" + std::to_string(i + 1), "text " + std::to_string(i + 1)};
    return bank;
}

class MacroFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
};

TEST_F(MacroFileTest, SaveWritesTheHeaderThenNameAndTextOfEveryMacro) {
    MacroFile::fromBank(defaultBank()).write(path("bank.cmf"));
    // One header line and 24 pairs make 49 lines, each ended by CR LF, the last one included.
    QByteArray expected = "# Corvane macro file v2\r\n";
    for (int n = 1; n <= 24; ++n)
        expected += "M" + QByteArray::number(n) + "\r\ntext " + QByteArray::number(n) + "\r\n";
    EXPECT_EQ(readAll(path("bank.cmf")), expected);
}

TEST_F(MacroFileTest, SavedBankLoadsBackUnchanged) {
    MacroBank bank = defaultBank();
    // The entries cover what could upset a line format: an empty name, an empty text, both empty,
    // macro command characters, and bytes above 0x7F. Empty fields must still take up a line, or
    // every later name and text would change places.
    bank[0] = {"", "AT#013#010$$%XOR00%M02"};
    bank[1] = {"dollar $", ""};
    bank[2] = {"", ""};
    bank[23] = {"\xE9t\xE9", std::string(200, '%')};
    writeAll(path("old.cmf"), QByteArray(5000, 'z')); // a longer file is replaced, not overwritten in part
    MacroFile::fromBank(bank).write(path("old.cmf"));

    MacroBank loaded;
    MacroFile::read(path("old.cmf")).apply(false, [&](int n, MacroField field, const std::string& value) {
        // apply() counts macros from 1, the bank array from 0.
        auto& entry = loaded[static_cast<std::size_t>(n - 1)];
        (field == MacroField::Name ? entry.name : entry.text) = value;
    });
    for (std::size_t i = 0; i < bank.size(); ++i) {
        EXPECT_EQ(loaded[i].name, bank[i].name) << i;
        EXPECT_EQ(loaded[i].text, bank[i].text) << i;
    }
}

TEST_F(MacroFileTest, LinesEndWithCrLfLfOrCr) {
    writeAll(path("mixed.cmf"), "h\r\na\nb\rc\r\n\r\nlast");
    // CR LF counts as one line end, so "c\r\n\r\nlast" has a single empty line between c and last.
    // The last line needs no ending.
    EXPECT_EQ(MacroFile::read(path("mixed.cmf")).lines(),
              (std::vector<std::string>{"h", "a", "b", "c", "", "last"}));
    writeAll(path("empty.cmf"), "");
    EXPECT_TRUE(MacroFile::read(path("empty.cmf")).lines().empty());
    writeAll(path("lf.cmf"), "a\n\n");
    // A final line end closes its line and does not open another: two LFs give two lines, not
    // three.
    EXPECT_EQ(MacroFile::read(path("lf.cmf")).lines(), (std::vector<std::string>{"a", ""}));
}

TEST_F(MacroFileTest, OldLayoutSetsTextsThenNamesOfTheFirstTwelve) {
    // Index 0 is skipped, 1 to 12 are texts, 13 is skipped, 14 to 25 are names, and whatever
    // follows is ignored.
    std::vector<std::string> lines{"skipped"};
    for (int n = 1; n <= 12; ++n)
        lines.push_back("t" + std::to_string(n));
    lines.push_back("skipped");
    for (int n = 1; n <= 12; ++n)
        lines.push_back("n" + std::to_string(n));
    lines.push_back("ignored");
    std::vector<std::string> expected;
    for (int n = 1; n <= 12; ++n)
        expected.push_back("T" + std::to_string(n) + " t" + std::to_string(n));
    for (int n = 1; n <= 12; ++n)
        expected.push_back("N" + std::to_string(n) + " n" + std::to_string(n));
    std::string error;
    EXPECT_EQ(applied(MacroFile(lines), true, &error), expected);
    EXPECT_EQ(error, "");
}

TEST_F(MacroFileTest, ShortFilesSetWhatIsThereAndReportTheMissingLine) {
    std::vector<std::string> ten;
    for (int i = 0; i < 10; ++i)
        ten.push_back("l" + std::to_string(i));
    std::string error;
    EXPECT_EQ(applied(MacroFile(ten), false, &error),
              (std::vector<std::string>{"N1 l1", "T1 l2", "N2 l3", "T2 l4", "N3 l5", "T3 l6", "N4 l7",
                                        "T4 l8", "N5 l9"}));
    EXPECT_EQ(error, "List index out of bounds (10)");

    std::vector<std::string> twenty(20, "x");
    const auto oldApplied = applied(MacroFile(twenty), true, &error);
    // Twelve texts come from 1 to 12. The names start at 14, so 14 to 19 give six, and name 7
    // would need index 20.
    EXPECT_EQ(oldApplied.size(), 12u + 6u);
    EXPECT_EQ(oldApplied.back(), "N6 x");
    EXPECT_EQ(error, "List index out of bounds (20)");

    EXPECT_TRUE(applied(MacroFile({}), false, &error).empty());
    // The header at index 0 is not looked at, so even an empty file is reported from index 1.
    EXPECT_EQ(error, "List index out of bounds (1)");
}

TEST_F(MacroFileTest, UnreadableAndUnwritableFilesThrowTheFileError) {
    const QString missing = path("missing.cmf");
    try {
        MacroFile::read(missing);
        FAIL() << "read a missing file";
    } catch (const CorvaneError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot open file \"" + missing.toStdString() + "\". No such file or directory");
    }
    // A folder cannot be read as a file, although its path exists.
    EXPECT_THROW(MacroFile::read(dir.path()), CorvaneError);

    const QString nowhere = path("no/such/folder/bank.cmf");
    try {
        MacroFile::fromBank(defaultBank()).write(nowhere);
        FAIL() << "wrote into a missing folder";
    } catch (const CorvaneError& e) {
        // rfind with position 0 tests only the beginning, so the system's reason after the path is
        // left open.
        EXPECT_EQ(std::string(e.what()).rfind("Cannot create file \"" + nowhere.toStdString() + "\". ", 0),
                  0u)
            << e.what();
    }
    EXPECT_THROW(MacroFile::fromBank(defaultBank()).write(dir.path()), CorvaneError);
}

// Saving over an existing macro file on a full disk keeps the old file whole, and the message
// names the system's reason.
TEST_F(MacroFileTest, SavingOnAFullDiskKeepsTheOldFile) {
    FullDisk disk;
    if (!disk.available()) GTEST_SKIP() << "cannot mount a small tmpfs here";
    const QString file = disk.path() + "/bank.cmf";
    MacroBank bank = defaultBank();
    MacroFile::fromBank(bank).write(file);
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray old = saved.readAll();
    saved.close();
    // The first bank is saved while there is room; only then is the disk filled, so the next save
    // is the one that fails.
    disk.fill();
    // 24 texts of 200 characters make 4800 bytes, far more than the old file held, so the new bank
    // could not fit into its space.
    for (MacroEntry& entry : bank)
        entry.text = std::string(200, 'x');
    try {
        MacroFile::fromBank(bank).write(file);
        FAIL() << "wrote on a full disk";
    } catch (const CorvaneError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot write file \"" + file.toStdString() + "\". No space left on device");
    }
    // Opened again by name, so this reads whatever the path leads to after the failed save.
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), old);
}
} // namespace

} // namespace corvane
