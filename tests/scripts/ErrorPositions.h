// Explains a run that ended at another error position than expected: the runner prints the
// position as an offset into the script, which says little until it is seen in the source.
#pragma once

#include <string>
#include <string_view>

namespace corvane::suite {

// When the "Error: MODULE(POS)" lines of the expected and the actual output differ, each
// position as line and column of `source` with its source line and a caret under the column;
// empty when the error lines agree or neither output has a position.
std::string ExplainErrorPositions(std::string_view source, std::string_view expected,
                                  std::string_view actual);

} // namespace corvane::suite
