/*
 * Drives the request/response window through its widgets and public methods and records the macros
 * it sends. Tests fill the table with setTable, tick the enable box, pass in lines with
 * lineReceived and compare the answers collected in the sent list. The window reads its file when
 * it is built and writes it when it is closed or its save button is clicked, so the order of
 * creating forms and files matters. The recording services show whether the user got a message.
 */
#include "RecordingServices.h"
#include "responder/reqrespF.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace corvane {

namespace {
// Runs each test in a fresh working folder, where the window keeps its file.
class ReqRespFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Stored before the folder changes, since TearDown also runs after a failed assertion in
        // SetUp.
        m_previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    }
    // The process has to leave the temporary folder before m_dir is destroyed, because Windows
    // does not remove a folder that is some process's current one.
    void TearDown() override { QDir::setCurrent(m_previous); }

    std::unique_ptr<TreqrespForm> makeForm() {
        // The callback holds the fixture's this pointer, so a form must not outlive the test that
        // made it.
        return std::make_unique<TreqrespForm>([this](const std::string& macro) { sent.push_back(macro); });
    }

    static void writeFile(const QByteArray& bytes) {
        QFile f("req_resp.dat");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    static QByteArray fileBytes() {
        QFile f("req_resp.dat");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Entry i goes to table row i + 1, because row 0 holds the titles. Rows beyond the given ones
    // keep their present content, and at most eight entries fit.
    static void setRows(TreqrespForm& form, const std::vector<std::pair<std::string, std::string>>& rows) {
        ReqRespFile::Table table = form.table();
        for (size_t i = 0; i < rows.size(); ++i)
            table[i + 1] = {rows[i].first, rows[i].second};
        form.setTable(table);
    }

    static void enable(TreqrespForm& form) {
        form.findChild<QCheckBox*>("reqrespEnableCB")->setChecked(true);
    }

    QTemporaryDir m_dir;
    QString m_previous;
    RecordingServices m_services;
    std::vector<std::string> sent;
};
} // namespace

TEST_F(ReqRespFormTest, IsAToolWindowWithItsControls) {
    auto form = makeForm();
    // The children of a window that is not shown report themselves invisible anyway, so the
    // isVisible checks on the buttons below mean something only after this call.
    form->show();
    EXPECT_EQ(form->windowTitle(), "Request/Response (experimental)");
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::Tool));

    auto* enableCB = form->findChild<QCheckBox*>("reqrespEnableCB");
    ASSERT_NE(enableCB, nullptr);
    EXPECT_EQ(enableCB->text(), "Enable");
    EXPECT_FALSE(enableCB->isChecked());
    EXPECT_FALSE(form->reqrespEnabled());

    auto* grid = form->findChild<QTableWidget*>("ReqSGrid");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->rowCount(), 9);
    EXPECT_EQ(grid->columnCount(), 2);
    EXPECT_EQ(grid->columnWidth(0), 205);
    EXPECT_EQ(grid->columnWidth(1), 205);
    EXPECT_EQ(grid->rowHeight(1), 16);
    EXPECT_EQ(grid->item(0, 0)->text(), "REQUEST");
    EXPECT_EQ(grid->item(0, 1)->text(), "RESPONSE");
    EXPECT_FALSE(grid->item(0, 0)->flags().testFlag(Qt::ItemIsEditable));
    EXPECT_TRUE(grid->item(1, 0)->flags().testFlag(Qt::ItemIsEditable));

    bool textFound = false;
    for (QLabel* label : form->findChildren<QLabel*>())
        textFound |= label->text() == "Corvane will wait for string and will respond. \r\n"
                                      "As a response you could also use macro commands.";
    EXPECT_TRUE(textFound);

    for (const char* name : {"LoadBtn", "SaveBtn"}) {
        auto* button = form->findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_FALSE(button->isVisible()) << name;
    }
}

TEST_F(ReqRespFormTest, LoadsQuietlyWhateverTheFileHolds) {
    struct Case {
        const char* name;
        QByteArray file;
        std::string row1Request;
    };
    // The titles Q and A from a file must give way to the fixed ones. Thirty lines are more than
    // the 18 cells, but those read before the error are kept, so row 1 holds "x". The garbage
    // bytes contain a NUL and therefore need their explicit length.
    const std::vector<Case> cases = {
        {"no file", {}, ""},
        {"header only", "CVN\r\n1.0\r\n", ""},
        {"own titles", "CVN\r\n1.0\r\nQ\r\nA\r\nOK\r\n", "OK"},
        {"too many lines", "CVN\r\n1.0\r\n" + QByteArray("x\r\n").repeated(30), "x"},
        {"garbage", QByteArray("\xFF\x00\x1A", 3), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the previous case left, so that "no file" holds wherever it stands in the
        // list.
        QFile::remove("req_resp.dat");
        // An empty initializer gives a null array, which stands for no file at all; an empty but
        // non-null one would create an empty file.
        if (!c.file.isNull()) writeFile(c.file);
        auto form = makeForm();
        const ReqRespFile::Table table = form->table();
        EXPECT_EQ(table[0][0], "REQUEST");
        EXPECT_EQ(table[0][1], "RESPONSE");
        EXPECT_EQ(table[1][0], c.row1Request);
    }
    EXPECT_TRUE(m_services.calls.isEmpty()) << m_services.calls.join("\n").toStdString();
}

TEST_F(ReqRespFormTest, EveryMatchingRowAnswersInRowOrder) {
    auto form = makeForm();
    // These entries fill rows 1 to 5. Two rows share the request "OK" to show that the search goes
    // on after a match.
    setRows(*form, {{"OK", "first"}, {"ok", "lower case"}, {"", "empty line"}, {"OK", "second"}, {"AC", ""}});

    form->lineReceived("OK");
    EXPECT_TRUE(sent.empty()) << "answered while not enabled";

    enable(*form);
    struct Case {
        std::string line;
        std::vector<std::string> answers;
    };
    // The comparison is exact: case counts, and the trailing space in "OK " prevents a match. A
    // row whose response is empty still sends an empty macro, as "AC" shows.
    const std::vector<Case> cases = {
        {"OK", {"first", "second"}},
        {"ok", {"lower case"}},
        {"", {"empty line", "", "", ""}}, // rows 6 to 8 are empty and match too
        {"AC", {""}},
        {"OK ", {}},
        {"Ok", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        sent.clear();
        form->lineReceived(c.line);
        EXPECT_EQ(sent, c.answers);
    }
}

TEST_F(ReqRespFormTest, EachAnswerGoesOutBeforeTheNextRowIsCompared) {
    // Declared before it is created, because the callback uses the form to change its table.
    std::unique_ptr<TreqrespForm> form;
    std::vector<std::string> order;
    form = std::make_unique<TreqrespForm>([&](const std::string& macro) {
        order.push_back(macro);
        // An answer that waits lets the user edit the table meanwhile.
        if (macro == "row 1") {
            ReqRespFile::Table table = form->table();
            table[3][0] = "PING";
            form->setTable(table);
        }
    });
    setRows(*form, {{"PING", "row 1"}, {"PONG", "row 2"}, {"", "row 3"}});
    enable(*form);
    form->lineReceived("PING");
    // Row 1 matches and its callback writes PING into row 3. PONG in row 2 does not match, then
    // row 3 does. A loop over a copy of the table taken at the start would send only "row 1".
    EXPECT_EQ(order, (std::vector<std::string>{"row 1", "row 3"}));
}

TEST_F(ReqRespFormTest, ClosingAndSaveWriteTheTableAndLoadItAgain) {
    {
        auto form = makeForm();
        form->show();
        setRows(*form, {{"OK", "AT$0D"}, {"caf\xE9", "%DLY100"}});
        form->close();
    }
    // Eight lines with content and twelve empty ones make the 20 lines of a full file.
    EXPECT_EQ(fileBytes(),
              QByteArray("CVN\r\n1.0\r\nREQUEST\r\nRESPONSE\r\nOK\r\nAT$0D\r\ncaf\xE9\r\n%DLY100\r\n") +
                  QByteArray("\r\n").repeated(12));
    EXPECT_EQ(fileBytes().count("\r\n"), 20);

    auto form = makeForm();
    // The new form has read the file by now, and the byte 0xE9 has come through the grid and the
    // file as the same single byte.
    EXPECT_EQ(form->table()[2][0], "caf\xE9");
    setRows(*form, {{"changed", ""}});
    // A programmatic click reaches the button even though it is hidden, and it saves without
    // closing the window.
    form->findChild<QPushButton*>("SaveBtn")->click();
    EXPECT_TRUE(fileBytes().contains("\r\nchanged\r\n"));
    EXPECT_TRUE(m_services.calls.isEmpty());
}

TEST_F(ReqRespFormTest, SaveFailureIsShown) {
    auto form = makeForm();
    // The folder is made after the form, so only the save runs into it and the single message
    // counted below comes from closing.
    ASSERT_TRUE(QDir().mkdir("req_resp.dat"));
    form->show();
    form->close();
    ASSERT_EQ(m_services.messages().size(), 1);
    EXPECT_TRUE(m_services.messages().first().contains("req_resp.dat"))
        << m_services.messages().first().toStdString();
}

} // namespace corvane
