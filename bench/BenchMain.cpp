// Entry point of the benchmarks that need Qt: one QApplication (offscreen unless the caller chose
// a platform), then Google Benchmark's usual command line.
#include <QApplication>
#include <benchmark/benchmark.h>

namespace corvane {

namespace {
// The offscreen platform reports every window operation it cannot do (raise, size hints); those
// lines would bury the results. Everything else is printed as usual.
void quietPlatform(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support"))) return;
    fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}
} // namespace

} // namespace corvane

using namespace corvane;

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietPlatform);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
