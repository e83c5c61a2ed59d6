// Runs every script of the conformance suite twice, with procedures translated and with every
// procedure run from its tokens, and checks that both runs print the same, end with the same
// error at the same position and call the statement handler at the same positions, which are
// those recorded in handler_positions.txt.
#include "ScriptRunner.h"
#include "platform/WidgetApplication.h"
#include "script/engine/ifspas.h"

#include "RecordedRuns.h"
#include "Suite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace corvane {

namespace {

namespace fs = std::filesystem;
using script::TIfPasScript;

using namespace corvane::suite;

struct Outcome {
    std::string output;
    std::vector<int32_t> positions; // where the statement handler was called
    int status = -1;
};

Outcome RunOnce(const std::string& text, const std::string& input, bool translate) {
    Outcome run;
    std::istringstream in(input);
    std::ostringstream out;
    auto watch = [&](TIfPasScript& engine) {
        engine.TranslateProcedures = translate;
        auto handler = engine.StatementHandler;
        engine.StatementHandler = [handler, &run](void* data, TIfPasScript& e, int32_t position) -> uint16_t {
            run.positions.push_back(position);
            return handler(data, e, position);
        };
    };
    // A host routine's failure ends the run with its text, as in corvane-script.
    try {
        run.status = RunScript(text, PortOptions{}, in, out, out, watch);
    } catch (const std::exception& failure) {
        out << "Error: " << failure.what() << '\n';
        run.status = 1;
    }
    run.output = out.str();
    return run;
}

const fs::path kTable = kFolder / "handler_positions.txt";

class Translation : public testing::TestWithParam<std::string> {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "translation_test";
        static char* argv[] = {name, nullptr};
        s_windows = std::make_unique<WidgetApplicationOnDemand>(argc, argv);
    }
    // The toolkit goes before the program's exit takes its thread storage away.
    static void TearDownTestSuite() {
        s_windows.reset();
        if (recorded::Recording()) recorded::WriteTable(kTable, s_recorded);
    }

    static inline recorded::Table s_recorded;
    static inline const recorded::Table s_table = recorded::ReadTable(kTable);

private:
    static inline std::unique_ptr<WidgetApplicationOnDemand> s_windows;
};

TEST_P(Translation, RunsAsTheTokenWalkerDoes) {
    // Scripts name their files relative to their own folder, as the conformance run has them.
    fs::current_path(CaseFolder(GetParam()));
    const std::string text = ReadFile(CaseFile(GetParam(), ".csc"));
    const fs::path inputFile = CaseFile(GetParam(), ".in");
    const std::string input = fs::exists(inputFile) ? ReadFile(inputFile) : std::string();
    const Outcome walked = RunOnce(text, input, false);
    const Outcome translated = RunOnce(text, input, true);
    EXPECT_EQ(translated.output, walked.output);
    EXPECT_EQ(translated.status, walked.status);
    EXPECT_EQ(translated.positions, walked.positions);
    if (recorded::Recording()) {
        s_recorded[GetParam()] = recorded::PositionsSummary(walked.positions);
        return;
    }
    const auto golden = s_table.find(GetParam());
    ASSERT_NE(golden, s_table.end()) << "nothing recorded in " << kTable;
    EXPECT_EQ(recorded::PositionsSummary(translated.positions), golden->second);
}

INSTANTIATE_TEST_SUITE_P(Suite, Translation, testing::ValuesIn(ScriptNames()),
                         [](const testing::TestParamInfo<std::string>& param) {
                             return TestName(param.param);
                         });

} // namespace

} // namespace corvane
