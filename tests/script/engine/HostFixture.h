// The fixture of the engine tests that run scripts.
#pragma once

#include "RecordingScriptHost.h"

#include <gtest/gtest.h>

namespace corvane::script {

// The tests run scripts on the recording host and read its members directly.
class Host : public testing::Test, public RecordingScriptHost {
protected:
    using RecordingScriptHost::Run; // not the test's own
};

} // namespace corvane::script
