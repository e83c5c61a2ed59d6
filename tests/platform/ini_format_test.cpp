/*
 * Checks the INI text format against Qt's own reader and writer, and then how the settings file
 * copes with damaged or unreadable content. parseIni and formatIni work on bytes in memory, and
 * parsing returns the values together with the numbers of the lines it skipped. The settings tests
 * put raw bytes in a temporary folder, go through readSetting and writeSetting, and look at the
 * warnings gathered by a RecordingServices object, which is created before the first access so
 * that it receives them.
 */
#include "RecordingServices.h"
#include "TempSettings.h"
#include "platform/IniFormat.h"
#include "platform/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace corvane {

namespace {
// Values that strain quoting and escaping: edge blanks, separators, a leading @, which QSettings
// uses to mark typed values, and control characters followed by hex digits, which a reader could
// take as part of the escape. A key without a section and a section really named General must also
// stay apart, because QSettings writes the former under [General].
QSettings::SettingsMap trickyValues() {
    // Characters 1 to 255 in one string; NUL has an entry of its own.
    QString every;
    for (int c = 1; c < 256; ++c)
        every += QChar(c);
    return {{"WindowState/NormPos(1920x1080)", "10,20,300,400"},
            {"WindowState/Text", " edge blanks "},
            {"WindowState/Quotes", "say \"hi\"; a=b, c\\d"},
            {"WindowState/At", "@Variant(x)"},
            {"WindowState/Empty", ""},
            {"WindowState/Nul", QString(QChar(0)) + "1a"},
            {"WindowState/Control", "\x01"
                                    "2F\t\r\n"},
            {"TscriptForm.scriptMemo_Lines/Item0", every},
            {"General/Key", "in a section named General"},
            {"Top level", "in the General section"},
            {"Ports/COM5", "/dev/pts/7"}};
}

// A missing file and an empty one look the same here.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Compares key by key, so that a failure names the value that differs.
void expectSameValues(const QSettings::SettingsMap& actual, const QSettings::SettingsMap& expected) {
    EXPECT_EQ(actual.keys(), expected.keys());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_EQ(actual.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
}

// A failed assertion leaves just this helper; the calling test goes on.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
} // namespace

// Files written by QSettings' own INI writer read back the same, and QSettings reads ours.
TEST(IniFormat, ReadsAndWritesTheDialectOfQSettings) {
    QTemporaryDir dir;
    const QString qtFile = dir.filePath("qt.ini");
    {
        // The inner block destroys this object, which writes its values to disk before the file is
        // read back.
        QSettings qt(qtFile, QSettings::IniFormat);
        const auto values = trickyValues();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            qt.setValue(it.key(), it.value());
    }
    const IniText read = parseIni(fileBytes(qtFile));
    EXPECT_TRUE(read.skippedLines.isEmpty());
    expectSameValues(read.values, trickyValues());

    const QString ourFile = dir.filePath("ours.ini");
    // The opposite direction: our text goes through Qt's reader. The comparison of key counts
    // catches extra keys, which a lookup of the expected ones would miss.
    writeBytes(ourFile, formatIni(trickyValues()));
    QSettings qt(ourFile, QSettings::IniFormat);
    EXPECT_EQ(qt.status(), QSettings::NoError);
    const auto values = trickyValues();
    EXPECT_EQ(qt.allKeys().size(), values.size());
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        EXPECT_EQ(qt.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
    expectSameValues(parseIni(formatIni(values)).values, values);
}

// A line that cannot be read costs that line only; the lines after it are read as usual.
TEST(IniFormat, ALineThatCannotBeReadCostsOnlyThatLine) {
    struct Case {
        QByteArray text;
        QSettings::SettingsMap values;
        // Line numbers count from 1 and include section headers.
        QList<int> skipped;
    };
    const std::vector<Case> cases = {
        {"[Ports]\n\"COM5=/dev/ttyUSB0\n[B]\nk=v\n", {{"B/k", "v"}}, {2}},
        {"[Ports]\na\"b=c\nCOM6=/dev/x\n[B]\nk=\"v\"\n", {{"Ports/COM6", "/dev/x"}, {"B/k", "v"}}, {2}},
        {"[A]\nx=open \"quote\n\n[B]\nk=v\n", {{"B/k", "v"}}, {2}},
        {"[A]\r\nx=C:\\\r\ny=2\r\n", {{"A/y", "2"}}, {2}},
        {"[A]\nno equals sign\n=empty key\nk = spaced ; comment\n", {{"A/k", "spaced"}}, {2, 3}},
        {"[Po\"rts]\nCOM5=a\n", {{"Po\"rts/COM5", "a"}}, {}},
        {"; comment\n[A]\nlist=1, 2,3\n", {{"A/list", "1, 2,3"}}, {}},
    };
    for (const Case& c : cases) {
        const IniText read = parseIni(c.text);
        EXPECT_EQ(read.values, c.values) << c.text.toStdString();
        EXPECT_EQ(read.skippedLines, c.skipped) << c.text.toStdString();
    }
}

// The slip of a person editing [Ports] by hand: every later section survives the next save,
// the file as it was is kept beside it, and the user is told once.
TEST(SettingsFile, AFileWithABadLineKeepsEverythingElseAndACopy) {
    TempSettings temp;
    RecordingServices services;
    const QByteArray original = "[Ports]\n\"COM5=/dev/ttyUSB0\nCOM6=/dev/ttyUSB1\n"
                                "[TmacroForm]\nmacro1E_Text=AT#013\n"
                                "[WindowState]\nTCP_Port=2323\n";
    writeBytes(settingsFilePath(), original);

    EXPECT_EQ(readSetting("WindowState", "TCP_Port"), "2323");
    // The save rewrites the file from the values that were read, so the bad line is gone
    // afterwards and the copy is the one place that still has it.
    writeSetting("WindowState", "TCP_Port", "24");
    EXPECT_EQ(readSetting("TmacroForm", "macro1E_Text"), "AT#013");
    EXPECT_EQ(readSetting("Ports", "COM6"), "/dev/ttyUSB1");
    EXPECT_EQ(readSetting("WindowState", "TCP_Port"), "24");
    EXPECT_TRUE(fileBytes(settingsFilePath()).contains("macro1E_Text=AT#013"));
    EXPECT_FALSE(fileBytes(settingsFilePath()).contains("COM5"));
    EXPECT_EQ(fileBytes(settingsFilePath() + ".broken"), original);
    // The file is accessed several times, but the warning comes once.
    ASSERT_EQ(services.calls.size(), 1) << services.calls.join('|').toStdString();
    EXPECT_EQ(services.calls.first(),
              QString("warning: The settings file \"%1\" has lines that cannot be read "
                      "(line 2); they were left out. The file as it was is kept as "
                      "\"%1.broken\".")
                  .arg(settingsFilePath()));
    // Leaving out a line does not count as a failed save.
    EXPECT_TRUE(takeSettingsSaveFailure().isEmpty());
}

// A file that cannot be read is never written over; the save says why it failed.
TEST(SettingsFile, AFileThatCannotBeReadIsNotWrittenOver) {
    TempSettings temp;
    RecordingServices services;
    writeBytes(settingsFilePath(), "[WindowState]\nTCP_Port=2323\n");
    // The file can now be written but not read, so a save that skipped the reading step would
    // succeed and lose the old content.
    QFile::setPermissions(settingsFilePath(), QFileDevice::WriteOwner);
    // Permission bits do not stop root, so the condition under test cannot be set up for that
    // user.
    if (QFile file(settingsFilePath()); file.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "the file stays readable to this user (root)";

    writeSetting("WindowState", "TCP_Port", "24");
    // Reading is allowed again so that the test can look at the content.
    QFile::setPermissions(settingsFilePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(fileBytes(settingsFilePath()), "[WindowState]\nTCP_Port=2323\n");
    EXPECT_TRUE(takeSettingsSaveFailure().contains("It could not be read whole"));
    ASSERT_EQ(services.calls.size(), 1);
    EXPECT_TRUE(services.calls.first().contains("cannot be read")) << services.calls.first().toStdString();
}

} // namespace corvane
