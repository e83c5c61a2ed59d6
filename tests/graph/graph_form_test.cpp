/*
 * Tests the graph window together with the RxGraph it controls. The fixture owns the graph and
 * each test builds a form on it, so a test can act on the widgets and look at the graph, or the
 * other way round. Showing the form draws the grid and loads the stored settings, which is why
 * several tests call show() first. Saving writes to the current directory, so the fixture moves
 * into a temporary one.
 */
#include "AccessibilityTree.h"
#include "JpegReader.h"
#include "RecordingServices.h"
#include "TempSettings.h"
#include "graph/GraphF.h"
#include "graph/RxGraph.h"
#include "platform/SettingsFile.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace corvane {

namespace {
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Red = 0xFFFF0000;

class GraphFormTest : public ::testing::Test {
protected:
    // previousDir is read in its member initializer, before this body changes the directory.
    GraphFormTest() { QDir::setCurrent(workDir.path()); }
    // Runs before workDir is destroyed, so the temporary directory is no longer the current one
    // when it is removed.
    ~GraphFormTest() override { QDir::setCurrent(previousDir); }

    // A missing control fails the test without stopping it, and the caller then gets a null
    // pointer.
    template <typename W> W* control(const TgraphForm& form, const char* name) {
        W* w = form.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // Grey pixels where the date stamp goes.
    int stampPixels() const {
        int n = 0;
        // The area is free of grid lines, as the count of 0 before saving shows, so pixels in the
        // grid colour come from the stamp.
        for (int y = 257; y < 270; ++y)
            for (int x = 10; x < 110; ++x)
                n += graph.canvas().pixel(x, y) == RxGraph::GridColor;
        return n;
    }

    TempSettings settings;
    RecordingServices recording;
    QString previousDir = QDir::currentPath();
    QTemporaryDir workDir;
    RxGraph graph{QLocale::c()};
};
} // namespace

TEST_F(GraphFormTest, IsAStayOnTopToolWindowWithItsControls) {
    TgraphForm form(graph);
    EXPECT_EQ(form.windowTitle(), "Rx graph");
    // The mask keeps the window type and drops the hints, which are checked separately.
    EXPECT_EQ(form.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);

    auto* box = form.findChild<QGroupBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title(), "Graph options");
    const std::pair<const char*, const char*> checks[] = {{"graphEnable", "Enable"},
                                                          {"csvGraphEnableCB", "CSV Graph"}};
    for (const auto& [name, caption] : checks) {
        auto* check = control<QCheckBox>(form, name);
        EXPECT_EQ(check->text(), caption);
        EXPECT_EQ(spokenName(check), caption);
        EXPECT_FALSE(check->isChecked());
        EXPECT_EQ(check->parentWidget(), box);
    }
    auto* save = control<QPushButton>(form, "saveGraphB");
    EXPECT_EQ(save->text(), ">> JPG");
    EXPECT_EQ(save->parentWidget(), box);
    for (int n = 1; n <= 4; ++n) {
        // Gives the names scaleY1E to scaleY4E. The temporary Latin-1 text lives until the call
        // has returned.
        auto* edit = control<QLineEdit>(form, QStringLiteral("scaleY%1E").arg(n).toLatin1().constData());
        EXPECT_EQ(edit->text(), "1.0");
        EXPECT_EQ(edit->toolTip(), "Y value scale factor");
        EXPECT_EQ(spokenName(edit), QStringLiteral("Y scale of trace %1").arg(n));
        EXPECT_EQ(edit->parentWidget(), box);
    }
    auto* image = control<QWidget>(form, "Image1");
    EXPECT_EQ(image->size(), QSize(500, 277));
    EXPECT_EQ(image->toolTip(), "double click to clear graph");
    EXPECT_EQ(spokenName(image), "Graph");
    EXPECT_GT(image->y(), box->y());
    // An empty list means that no control of the form lacks a spoken name.
    EXPECT_EQ(unnamedControls(&form), QStringList());
}

TEST_F(GraphFormTest, CheckBoxesSetTheSwitchesAndScriptsLeaveTheBoxAlone) {
    TgraphForm form(graph);
    form.show();
    QTest::mouseClick(control<QCheckBox>(form, "graphEnable"), Qt::LeftButton);
    EXPECT_TRUE(graph.plotting());
    QTest::mouseClick(control<QCheckBox>(form, "csvGraphEnableCB"), Qt::LeftButton);
    EXPECT_TRUE(graph.csvMode());

    // Switching the graph directly does not change the check box, so the two may differ from here
    // on.
    graph.Graph_Rx(false);
    EXPECT_TRUE(control<QCheckBox>(form, "graphEnable")->isChecked());
    QTest::mouseClick(control<QCheckBox>(form, "csvGraphEnableCB"), Qt::LeftButton);
    EXPECT_FALSE(graph.csvMode());
}

TEST_F(GraphFormTest, ScaleFieldsScaleTheLinePlot) {
    TgraphForm form(graph);
    auto* edit = control<QLineEdit>(form, "scaleY3E");
    edit->clear();
    // Typed key by key, as a user would enter it, after the old text is cleared.
    QTest::keyClicks(edit, "0.5");
    graph.linePlot("1,2,7,4");
    // The third value is 7 * 0.5 = 3.5, rounded to 4, which gives 251. The others keep the scale
    // 1.0, so 4 also gives 251.
    EXPECT_EQ(graph.seriesValues(), (std::array<int, 4>{254, 253, 251, 251}));
}

TEST_F(GraphFormTest, ShowingDrawsTheGridOverThePictureAndPlottingGoesOnWhileHidden) {
    TgraphForm form(graph);
    // Drawn before the form is shown, so it proves that showing adds the grid without wiping the
    // picture.
    graph.Graph_Point(60, 100, "R");
    form.show();
    EXPECT_EQ(graph.canvas().pixel(60, 100), Red);
    EXPECT_EQ(graph.canvas().pixel(60, 96), RxGraph::GridColor);
    // Drawing the grid moves the pen and leaves it here.
    EXPECT_EQ(graph.canvas().penPos(), QPoint(0, form.height()));

    form.close();
    EXPECT_TRUE(form.isHidden());
    graph.setPlotting(true);
    // The plot column advances although the form is closed: plotting depends on the graph, not on
    // the window.
    graph.receivedByte(10);
    EXPECT_EQ(graph.plotColumn(), 1);
}

TEST_F(GraphFormTest, DoubleClickOnThePictureClearsTheGraph) {
    TgraphForm form(graph);
    form.show();
    // Moves the plot column on, so that its return to 0 means something.
    graph.bytePlot(50);
    graph.bytePlot(50);
    graph.Graph_Point(60, 100, "R");
    QTest::mouseDClick(control<QWidget>(form, "Image1"), Qt::LeftButton);
    EXPECT_EQ(graph.plotColumn(), 0);
    EXPECT_EQ(graph.canvas().pixel(60, 100), White);
    // The point is gone but the grid is there, so clearing also draws the grid again.
    EXPECT_EQ(graph.canvas().pixel(60, 96), RxGraph::GridColor);
}

TEST_F(GraphFormTest, KeepsScalesAndCsvModeButNeverEnable) {
    {
        // The inner scope closes and destroys the first form before the stored settings are read.
        TgraphForm form(graph);
        form.show();
        control<QLineEdit>(form, "scaleY1E")->setText("2");
        control<QLineEdit>(form, "scaleY4E")->setText("0.25");
        control<QCheckBox>(form, "csvGraphEnableCB")->setChecked(true);
        control<QCheckBox>(form, "graphEnable")->setChecked(true);
        form.close();
    }
    auto stored = settings.open();
    EXPECT_EQ(settingsText(*stored, "TgraphForm/scaleY1E_Text"), "2");
    EXPECT_EQ(settingsText(*stored, "TgraphForm/scaleY2E_Text"), "1.0");
    EXPECT_EQ(settingsText(*stored, "TgraphForm/scaleY3E_Text"), "1.0");
    EXPECT_EQ(settingsText(*stored, "TgraphForm/scaleY4E_Text"), "0.25");
    EXPECT_EQ(settingsText(*stored, "TgraphForm/csvGraphEnableCB_Checked"), "True");
    // The search is case sensitive: csvGraphEnableCB has a capital G and does not match, so the
    // CSV key may stay.
    for (const QString& key : stored->allKeys())
        EXPECT_FALSE(key.contains("graphEnable")) << key.toStdString();

    // A new graph has none of the first one's state, so what it shows later must come from the
    // settings.
    RxGraph fresh(QLocale::c());
    TgraphForm form(fresh);
    // Building the form changes nothing yet; the stored values arrive with show().
    EXPECT_FALSE(fresh.csvMode());
    form.show();
    EXPECT_TRUE(fresh.csvMode());
    EXPECT_FALSE(fresh.plotting());
    EXPECT_FALSE(control<QCheckBox>(form, "graphEnable")->isChecked());
    EXPECT_EQ(control<QLineEdit>(form, "scaleY4E")->text(), "0.25");
    fresh.linePlot("10,10,10,10");
    // The stored scales 2, 1, 1 and 0.25 turn 10 into 20, 10, 10 and 2.5, the last rounded to 2.
    EXPECT_EQ(fresh.seriesValues(), (std::array<int, 4>{235, 245, 245, 253}));
}

TEST_F(GraphFormTest, SaveStampsThePictureAndWritesItToTheWorkingDirectory) {
    TgraphForm form(graph);
    form.show();
    EXPECT_EQ(stampPixels(), 0);
    QTest::mouseClick(control<QPushButton>(form, "saveGraphB"), Qt::LeftButton);
    EXPECT_GT(stampPixels(), 20);
    EXPECT_TRUE(recording.messages().isEmpty());

    // The expected name is a constant, so the time in it cannot come from the running clock.
    const JpegPicture picture = readJpeg(workDir.filePath("Graph20130116140509.jpg"));
    ASSERT_TRUE(picture.ok);
    EXPECT_EQ(picture.width, 500);
    EXPECT_EQ(picture.height, 277);
    EXPECT_EQ(picture.frameMarker, 0xC0);
}

TEST_F(GraphFormTest, AFileThatCannotBeWrittenIsReportedAndTheStampStays) {
    // A directory with the file's name makes opening the file fail.
    ASSERT_TRUE(QDir(workDir.path()).mkdir("Graph20130116140509.jpg"));
    TgraphForm form(graph);
    form.show();
    form.saveGraphBClick();
    EXPECT_EQ(recording.messages(),
              QStringList{"Cannot create file \"Graph20130116140509.jpg\". Filename refers to a directory"});
    // The stamp is drawn before the file is written and is not taken back when that fails.
    EXPECT_GT(stampPixels(), 20);
}

} // namespace corvane
