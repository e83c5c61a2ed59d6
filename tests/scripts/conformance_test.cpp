// Runs every script of the conformance suite and compares what it prints with its .out file.
#include "ErrorPositions.h"
#include "Suite.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace corvane {

namespace {

namespace fs = std::filesystem;

using namespace corvane::suite;

// What `corvane-script NAME.csc 2>&1` prints in the case's folder, and its exit status.
std::string RunScript(const std::string& name, int& status) {
    const fs::path script = CaseFile(name, ".csc");
    const fs::path input = CaseFile(name, ".in");
    const std::string command = "cd '" + CaseFolder(name).string() + "' && '" + CORVANE_SCRIPT_RUNNER +
                                "' '" + script.filename().string() + "' 2>&1 < " +
                                (fs::exists(input) ? "'" + input.string() + "'" : "/dev/null");
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, n);
    status = pclose(pipe);
    return output;
}

class ScriptConformance : public testing::TestWithParam<std::string> {};

TEST_P(ScriptConformance, PrintsItsExpectedOutput) {
    const std::string name = GetParam();
    int status = -1;
    const std::string output = RunScript(name, status);
    const std::string expected = ReadFile(CaseFile(name, ".out"));
    // An error position is an offset into the script; its line and column say more.
    EXPECT_EQ(output, expected) << ExplainErrorPositions(ReadFile(CaseFile(name, ".csc")), expected, output);
    // A run ends with status 1 exactly when it printed an error line.
    const bool failed = expected.find("Error: ") != std::string::npos;
    EXPECT_EQ(WEXITSTATUS(status), failed ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Suite, ScriptConformance, testing::ValuesIn(ScriptNames()),
                         [](const testing::TestParamInfo<std::string>& param) {
                             return TestName(param.param);
                         });

} // namespace

} // namespace corvane
