// How a failing conformance case shows where its error was expected and where it came.
#include "ErrorPositions.h"

#include <gtest/gtest.h>

namespace corvane::suite {
namespace {

const char* const kScript = "var r: real;\nbegin\n\tr := 1 / 0;\nend.\n";

// Two outputs of a run and the full text that explains their difference, which is empty when there
// is nothing to explain.
struct Case {
    const char* expected;
    const char* actual;
    const char* explanation;
};

TEST(ErrorPositions, ShowLineColumnAndSourceOfBothPositions) {
    const Case cases[] = {
        {"Error: MAIN(27) divide by zero\n", "Error: MAIN(27) divide by zero\n", ""},
        {"a\n", "a\n", ""},
        // The caret line keeps the tabs of the source line, so the caret lines up.
        {"ok\nError: MAIN(27) divide by zero\n", "ok\nError: MAIN(20) divide by zero\n",
         "expected MAIN(27) is line 3, column 9:\n  \tr := 1 / 0;\n  \t       ^\n"
         "actual MAIN(20) is line 3, column 2:\n  \tr := 1 / 0;\n  \t^\n"},
        {"Error: MAIN(0) x\n", "Error: MAIN(12) x\n",
         "expected MAIN(0) is line 1, column 1:\n  var r: real;\n  ^\n"
         "actual MAIN(12) is line 1, column 13:\n  var r: real;\n              ^\n"},
        {"Error: MAIN(13) x\n", "Error: DEMO(13) x\n",
         "expected MAIN(13) is line 2, column 1:\n  begin\n  ^\n"
         "actual DEMO(13) is line 2, column 1:\n  begin\n  ^\n"},
        {"Error: MAIN(36) x\n", "Error: MAIN(37) x\n",
         "expected MAIN(36) is line 4, column 5:\n  end.\n      ^\n"
         "actual MAIN(37) is line 5, column 1:\n  \n  ^\n"},
        {"Error: MAIN(27) x\n", "Error: MAIN(99) x\n",
         "expected MAIN(27) is line 3, column 9:\n  \tr := 1 / 0;\n  \t       ^\n"
         "actual MAIN(99) is past the end of the script\n"},
        {"Error: MAIN(27) x\n", "Error: MAIN(-1) x\n",
         "expected MAIN(27) is line 3, column 9:\n  \tr := 1 / 0;\n  \t       ^\n"
         "actual MAIN(-1) has no position\n"},
        {"Error: MAIN(27) x\n", "Error: Invalid floating point operation\n",
         "expected MAIN(27) is line 3, column 9:\n  \tr := 1 / 0;\n  \t       ^\n"
         "actual has no error position\n"},
        {"done\n", "Error: MAIN(13) x\n",
         "expected has no error position\n"
         "actual MAIN(13) is line 2, column 1:\n  begin\n  ^\n"},
        // Parentheses in a message without a position are no position.
        {"Error: cannot read (x) y\n", "Error: MAIN(13) x\n",
         "expected has no error position\n"
         "actual MAIN(13) is line 2, column 1:\n  begin\n  ^\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExplainErrorPositions(kScript, c.expected, c.actual), c.explanation) << c.actual;
}

TEST(ErrorPositions, CarriageReturnsEndLinesToo) {
    EXPECT_EQ(ExplainErrorPositions("begin\r\n  x;\r\nend.", "Error: MAIN(9) x", "Error: MAIN(7) x"),
              "expected MAIN(9) is line 2, column 3:\n    x;\n    ^\n"
              "actual MAIN(7) is line 2, column 1:\n    x;\n  ^\n");
}

} // namespace
} // namespace corvane::suite
