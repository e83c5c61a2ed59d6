// The fixture of the engine tests that run scripts.
#pragma once

#include "ifspas.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace corvane::script {

// An engine whose SYSTEM unit brings a Writeln that records its lines, plus whatever a test adds.
class Host : public testing::Test {
protected:
    Host() {
        engine.UnitRequestHandler = [this](void*, TIfPasScript& e, const std::string& unit) -> uint16_t {
            units.push_back(unit);
            if (unit != "SYSTEM") return unitAnswer;
            e.RegisterHostRoutine(
                [this](TIfPasScript&, void*, TProcedure&, TIfVariant*, TIFNamedVariableList& args) {
                    std::string text;
                    ReadText(args.Value(0), text);
                    lines.push_back(text);
                    return uint16_t{0};
                },
                "procedure Writeln(s: string)");
            if (registerMore) registerMore(e);
            return 0;
        };
    }

    uint16_t Run(const std::string& script) {
        engine.PrepareScript(script);
        if (engine.CurrentErrorCode() == ENoError) engine.RunMainBlock();
        return engine.CurrentErrorCode();
    }

    TIfPasScript engine;
    std::vector<std::string> lines;
    std::vector<std::string> units;
    uint16_t unitAnswer = 0;
    std::function<void(TIfPasScript&)> registerMore;
};

} // namespace corvane::script
