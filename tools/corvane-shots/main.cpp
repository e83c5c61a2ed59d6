// Builds Corvane's windows with sample data on the offscreen platform and saves each as a PNG,
// so the pictures of the user's guide can be made again by anyone: corvane-shots OUTPUT_DIR
#include "app/MainFrm.h"
#include "graph/GraphF.h"
#include "macro/macroF.h"
#include "platform/SettingsFile.h"
#include "script/host/scriptF.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>

namespace corvane {

namespace {
// Processing events after show() lets the pending layout and paint work run before the window is
// grabbed. Failure is returned instead of ending the program, so the caller can go on with the
// remaining pictures.
bool save(QWidget* window, const QDir& out, const QString& name) {
    window->show();
    QApplication::processEvents();
    const QString path = out.filePath(name);
    // QPixmap takes the image format from the file suffix, so the name must end in one that Qt can
    // write, such as .png.
    if (!window->grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// Calls the form's receive handler directly, so sample text reaches the display without opening a
// port.
void feed(TMainForm& form, const std::string& bytes) {
    form.CommPortDriverReceiveData(form.CommPortDriver, reinterpret_cast<const uint8_t*>(bytes.data()),
                                   static_cast<int>(bytes.size()));
}
} // namespace

} // namespace corvane

using namespace corvane;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: corvane-shots OUTPUT_DIR\n");
        return 2;
    }
    // Has to be set before QApplication is constructed, because the platform plugin is chosen
    // there.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A private settings file, so the pictures never show the user's own settings.
    QTemporaryDir config;
    // The directory object is declared before the application and the form, so it is destroyed,
    // and its files removed, only after both are gone.
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    // The sample macros are stored before TMainForm is constructed; nothing further down passes
    // them to the form.
    writeSetting(QStringLiteral("TmacroForm"), QStringLiteral("macro1E_Text"), QStringLiteral("AT#013"));
    writeSetting(QStringLiteral("TmacroForm"), QStringLiteral("macro1NE_Text"), QStringLiteral("AT"));
    writeSetting(QStringLiteral("TmacroForm"), QStringLiteral("macro2E_Text"), QStringLiteral("ATI#013"));
    writeSetting(QStringLiteral("TmacroForm"), QStringLiteral("macro2NE_Text"), QStringLiteral("Info"));
    writeSetting(QStringLiteral("TmacroForm"), QStringLiteral("macro3E_Text"),
                 QStringLiteral("$00$FF$00$FF%BRK0001"));
    writeSetting(QStringLiteral("TmacroForm"), QStringLiteral("macro3NE_Text"), QStringLiteral("DMX"));

    TMainForm form;
    form.resize(760, 640);
    form.show();
    QApplication::processEvents();
    // The first CR of each "\r\r\n" ends the echoed command; the CR LF after it opens the framed
    // reply.
    feed(form, "Corvane sample session\r\nAT\r\r\nOK\r\nATI\r\r\nSimulated modem v1.0\r\n\r\nOK\r\n");
    bool ok = save(&form, out, QStringLiteral("main-window.png"));
    // save() stands left of && so that it runs even when an earlier picture failed.
    ok = save(form.macroForm, out, QStringLiteral("macro-window.png")) && ok;

    RxGraph& graph = form.graph();
    form.graphForm->show();
    // Plotting is switched on before the lines are fed. The names must match the widgets' object
    // names, since findChild returns null for an unknown one.
    form.graphForm->findChild<QCheckBox*>(QStringLiteral("graphEnable"))->setChecked(true);
    form.graphForm->findChild<QCheckBox*>(QStringLiteral("csvGraphEnableCB"))->setChecked(true);
    QApplication::processEvents();
    // Each line holds two waves, within 28 to 228 and 68 to 188, and a ramp that climbs from 40 to
    // 89 and restarts every 50 lines. For i = 0 the line is "128,188,40".
    for (int i = 0; i < 500; ++i) {
        const double t = i / 25.0;
        const std::string line = std::to_string(128 + static_cast<int>(100 * std::sin(t))) + "," +
                                 std::to_string(128 + static_cast<int>(60 * std::cos(t * 0.5))) + "," +
                                 std::to_string(40 + i % 50);
        graph.receivedLine(line);
    }
    ok = save(form.graphForm, out, QStringLiteral("graph-window.png")) && ok;

    TscriptForm& script = *form.scriptForm;
    script.show();
    auto* editor = script.findChild<QPlainTextEdit*>(QStringLiteral("scriptMemo"));
    // Chr(48 + i) turns 1 to 3 into the digits '1' to '3', as '0' is character 48.
    editor->setPlainText(QStringLiteral("program Hello;\n"
                                        "var i: integer;\n"
                                        "begin\n"
                                        "  Writeln('Counting to three');\n"
                                        "  for i := 1 to 3 do\n"
                                        "    Writeln(StrCpy('step ', Chr(48 + i)));\n"
                                        "  Writeln(StrCpy('Today is ', GetDateStr));\n"
                                        "end."));
    script.runBtnClick();
    ok = save(&script, out, QStringLiteral("script-window.png")) && ok;
    return ok ? 0 : 1;
}
