// What the README walks a newcomer through: the simulator as the device, the program
// connected to it, the echo in the receive box, the sensor's values on the graph, a JPEG.
#include "../app/MainFormFixture.h"
#include "SimHarness.h"
#include "WaitUntil.h"
#include "graph/GraphF.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>

namespace corvane {

namespace {
class FirstHour : public MainFormFixture {
protected:
    // Starts the simulator as `device` and connects the window to it as COM60.
    void connectTo(const std::vector<std::string>& device) {
        sim = std::make_unique<SimProcess>(device);
        ASSERT_FALSE(sim->devicePath().empty());
        settings.mapPort(60, QString::fromStdString(sim->devicePath()));
        start();
        portList()->setEditText("COM60");
        connectButton()->click();
        ASSERT_TRUE(form->CommPortDriver->IsOpen());
    }
    std::unique_ptr<SimProcess> sim;
};
} // namespace

TEST_F(FirstHour, TheEchoComesBack) {
    connectTo({"echo"});
    control<QLineEdit>("TxEdit")->setText("hello#013");
    control<QPushButton>("TxSend")->click();
    EXPECT_TRUE(waitUntil([&] { return control<QPlainTextEdit>("RxMemo")->toPlainText() == "hello\n"; }))
        << control<QPlainTextEdit>("RxMemo")->toPlainText().toStdString();
}

TEST_F(FirstHour, TheSensorsValuesArePlottedAndSavedAsAPicture) {
    connectTo({"--rate", "200", "sensor"});
    form->graphForm->show();
    form->graphForm->findChild<QCheckBox*>("graphEnable")->setChecked(true);
    form->graphForm->findChild<QCheckBox*>("csvGraphEnableCB")->setChecked(true);
    const QImage before = form->graph().canvas().image();
    ASSERT_TRUE(waitUntil([&] { return form->graph().canvas().image() != before; }));
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    form->graphForm->findChild<QPushButton*>("saveGraphB")->click();
    const QStringList pictures = QDir(dir.path()).entryList({"Graph*.jpg"}, QDir::Files);
    QDir::setCurrent(previous);
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_TRUE(QImage(dir.filePath(pictures[0])).width() == 500);
    EXPECT_TRUE(services.messages().isEmpty()) << services.messages().join('|').toStdString();
}

} // namespace corvane
