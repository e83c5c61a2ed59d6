/*
 * Checks that the listed properties of a window are saved when it closes and restored when it is
 * shown. Restoring happens in show and not in the constructor, so tests prepare the file and the
 * controls before that call. Saving happens on close or through saveAllAtExit, and a window that
 * was not shown writes nothing. Simple properties become keys in the window's section, with the
 * dot turned into an underscore; text lines get a section of their own with a count and numbered
 * items.
 */
#include "TempSettings.h"
#include "platform/FormStorage.h"
#include "platform/SettingsFile.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace corvane {

namespace {
// A window with one control of each stored kind.
class SampleForm : public QWidget {
public:
    // The controls get their object names before the storage is created, since the property list
    // refers to them by name. Missing.Text matches no control, so each test with this form also
    // shows that such an entry does not disturb the others.
    SampleForm() {
        setObjectName("SampleForm");
        auto* layout = new QVBoxLayout(this);
        check = add<QCheckBox>("CheckCB");
        spin = add<QSpinBox>("CountSE");
        // The default range of a spin box starts at 0 and would turn the -1 used below into 0.
        spin->setRange(-1, 255);
        edit = add<QLineEdit>("NameE");
        memo = add<QPlainTextEdit>("Memo");
        for (QWidget* w : std::initializer_list<QWidget*>{check, spin, edit, memo})
            layout->addWidget(w);
        QObject::connect(check, &QCheckBox::toggled, [this] { ++checkChanges; });
        storage = new FormStorage(this, "Sample",
                                  {"CheckCB.Checked", "CountSE.Value", "NameE.Text", "Memo.Font",
                                   "Memo.Lines", "Memo.Height", "Missing.Text"},
                                  true);
    }
    template <typename W> W* add(const char* name) {
        // The window is the parent and deletes the control with itself.
        auto* w = new W(this);
        w->setObjectName(name);
        return w;
    }
    QCheckBox* check;
    QSpinBox* spin;
    QLineEdit* edit;
    QPlainTextEdit* memo;
    FormStorage* storage;
    int checkChanges = 0;
};

// A file that does not exist gives an empty text, so a check that something is absent also holds
// when nothing was written.
QString fileText() {
    QFile f(settingsFilePath());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
} // namespace

TEST(FormStorage, SavesEveryEncodingAndRestoresItThroughTheChangeHandlers) {
    // Declared ahead of the forms, so the temporary settings are still in place when their
    // destructors run.
    TempSettings temp;
    {
        SampleForm form;
        form.show();
        form.check->setChecked(true);
        form.spin->setValue(-1);
        form.edit->setText("COM 7, fast");
        QFont font("Courier New");
        font.setPointSize(8);
        font.setBold(true);
        form.memo->setFont(font);
        form.memo->setPlainText("first\nsecond line\n");
        // A fixed height keeps the layout from stretching the memo, so the saved number is known.
        form.memo->setFixedHeight(77);
        form.close();
    }
    auto s = temp.open();
    EXPECT_EQ(settingsText(*s, "Sample/CheckCB_Checked"), "True");
    EXPECT_EQ(settingsText(*s, "Sample/CountSE_Value"), "-1");
    EXPECT_EQ(settingsText(*s, "Sample/NameE_Text"), "COM 7, fast");
    EXPECT_EQ(settingsText(*s, "Sample/Memo_FontName"), "Courier New");
    EXPECT_EQ(settingsText(*s, "Sample/Memo_FontSize"), "8");
    EXPECT_EQ(settingsText(*s, "Sample/Memo_FontStyle"), "[fsBold]");
    EXPECT_EQ(settingsText(*s, "Sample/Memo_FontPitch"), "fpDefault");
    // These three are checked for presence alone, not for a value.
    for (const char* part : {"Charset", "Color", "Height"})
        EXPECT_TRUE(s->contains(QString("Sample/Memo_Font") + part)) << part;
    // The closing line break starts a third, empty line, so the count is 3 and Item2 is empty.
    EXPECT_EQ(settingsText(*s, "Sample.Memo_Lines/Count"), "3");
    EXPECT_EQ(settingsText(*s, "Sample.Memo_Lines/Item1"), "second line");
    EXPECT_EQ(settingsText(*s, "Sample.Memo_Lines/Item2"), "");
    EXPECT_EQ(settingsText(*s, "Sample/Memo_Height"), "77");
    EXPECT_EQ(settingsText(*s, "Sample/FormVersion"), "0");
    EXPECT_TRUE(s->contains("Sample/NormPos"));
    // No key may stand outside a section.
    EXPECT_EQ(s->childKeys().size(), 0);

    SampleForm again;
    EXPECT_FALSE(again.check->isChecked());
    again.show();
    EXPECT_TRUE(again.check->isChecked());
    // The restored value passes through the ordinary setter, so the toggled handler runs, and
    // exactly once.
    EXPECT_EQ(again.checkChanges, 1);
    EXPECT_EQ(again.spin->value(), -1);
    EXPECT_EQ(again.edit->text(), "COM 7, fast");
    EXPECT_EQ(again.memo->font().family(), "Courier New");
    EXPECT_TRUE(again.memo->font().bold());
    EXPECT_EQ(again.memo->toPlainText(), "first\nsecond line\n");
    EXPECT_EQ(again.memo->height(), 77);
}

// Neither "maybe" nor "twelve" converts, so the box stays clear without a change signal and the
// spin box keeps its 5. The name, listed after both, is still restored.
TEST(FormStorage, AValueThatCannotBeAppliedLeavesOnlyItsControlUnchanged) {
    TempSettings temp;
    temp.set("Sample/CheckCB_Checked", "maybe");
    temp.set("Sample/CountSE_Value", "twelve");
    temp.set("Sample/NameE_Text", "kept");
    SampleForm form;
    form.spin->setValue(5);
    form.show();
    EXPECT_FALSE(form.check->isChecked());
    EXPECT_EQ(form.checkChanges, 0);
    EXPECT_EQ(form.spin->value(), 5);
    EXPECT_EQ(form.edit->text(), "kept");
}

// Both ways of saving are tried, and the changed check box must not reach the file through either.
TEST(FormStorage, AWindowNeverShownWritesNothing) {
    TempSettings temp;
    {
        SampleForm form;
        form.check->setChecked(true);
        form.close();
        FormStorage::saveAllAtExit();
    }
    EXPECT_FALSE(fileText().contains("Sample"));
}

TEST(FormStorage, ExitWritesWindowsStillOpenButNotThoseAlreadyWritten) {
    TempSettings temp;
    SampleForm open;
    open.show();
    open.edit->setText("at exit");
    // The first call writes the open window and marks it as done; the second skips it, so the
    // later edit "after" does not get into the file.
    FormStorage::saveAllAtExit();
    EXPECT_EQ(readSetting("Sample", "NameE_Text"), "at exit");
    open.edit->setText("after");
    FormStorage::saveAllAtExit();
    EXPECT_EQ(readSetting("Sample", "NameE_Text"), "at exit");
}

// A line list restores the items that are in the file, never more than its count claims.
TEST(FormStorage, ALineListRestoresOnlyTheItemsThatExist) {
    // Items are taken in index order, whatever their order in the file, and gaps close up: with
    // Item0 and Item2 the result is two lines. A huge count must not lead to a loop or an
    // allocation of that size. Item01 and ItemA are not valid item names, and a negative count
    // gives no lines.
    const std::vector<std::pair<QByteArray, QString>> cases = {
        {"Count=2000000000\nItem0=one\nItem1=two\n", "one\ntwo"},
        {"Count=2\nItem0=one\nItem1=two\nItem2=three\n", "one\ntwo"},
        {"Count=3\nItem2=three\nItem0=one\n", "one\nthree"},
        {"Count=-5\nItem0=one\n", ""},
        {"Count=2\nItem01=x\nItemA=y\nItem1=two\n", "two"},
    };
    for (const auto& [section, expected] : cases) {
        TempSettings temp;
        QDir().mkpath(QFileInfo(settingsFilePath()).path());
        QFile file(settingsFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Sample.Memo_Lines]\n" + section);
        file.close();
        SampleForm form;
        // This text has to disappear in every case, even where the stored list is empty.
        form.memo->setPlainText("before");
        form.show();
        EXPECT_EQ(form.memo->toPlainText(), expected) << section.toStdString();
    }
}

namespace {
// A window whose settings section is its class name, like the macro and script windows.
class TNamelessForm : public QWidget {
    Q_OBJECT
};
} // namespace

// The class name stands without the namespace the class lives in: the sections in users'
// settings files were named before it.
TEST(FormStorage, ASectionNamedByClassIsTheBareClassName) {
    // The empty section name passed below makes the storage use the class name. That works because
    // the class has Q_OBJECT; without it Qt would report the base class QWidget.
    TNamelessForm form;
    const FormStorage storage(&form, QString(), {}, false);
    EXPECT_EQ(storage.section(), "TNamelessForm");
}

} // namespace corvane

#include "form_storage_test.moc"
