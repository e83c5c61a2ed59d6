// A translated body lowered to one sequence of steps, run by a single loop: blocks, branches and
// loops become jumps, so a script call costs one native frame however deeply its statements
// nest, and a statement costs a step rather than a native call. The tree stays the steps' data
// (expressions, calls, the positions the walker would report); the sequence says in which
// order they run.
#pragma once

#include <cstdint>
#include <vector>

namespace corvane::script {
struct TIfVariant;
}

namespace corvane::script::translated {

struct Statement;
struct Expression;
struct Skip;
struct Body;

struct Op {
    enum Code : uint8_t {
        // The statements that run as one step (`statement`), in the tree's order of types.
        AssignLocal,
        AssignReference,
        AssignGlobal,
        AssignElement,
        AssignField,
        AssignPart,
        AssignWhole,
        CallOnly,
        Evaluate,
        Enter,       // a block starts: the nesting check, reported at `at`
        Hook,        // the statement handler at `at`
        JumpIfFalse, // the handler at `at` (if any), `expression` evaluated: on to `target` when false
        JumpIfTrue,  // the same when true
        Jump,        // on to `target`
        Skip,        // `skip` stepped over
        ForStart,    // `statement`'s bounds read, its rounds counted in slots from `state`
        ForTest,     // the next round's handler and control, or on to `target` once they are done
        ForNext,     // a round done: back to `target`, its test
        ForEnd,      // the loop left: its control writable again
        Case,        // `statement`'s arms, whose sequences start at `Sequence::starts[target]`
        Try,         // `statement`'s parts, the same
        With,        // `statement`'s objects checked
        HeldWith,    // `statement`'s entries found and held while its part runs
        Exit,
        Break,
        Continue,
        UntilExpected, // a continue left a repeat's body: fails where it stood
        Fail,          // `statement`'s failure
        Deferred,      // `statement`, translated as it is reached
        End
    };
    Code code = End;
    uint16_t depth = 0;       // the blocks open around it in its body
    int32_t loop = -1;        // the innermost loop of the body it runs in (`Sequence::loops`)
    int32_t at = -1;          // Enter, Hook, a jump's handler, Exit, Break, Continue: the cursor
    int32_t statementAt = -1; // the statement it belongs to: where running out of memory is reported
    uint32_t target = 0;
    uint32_t state = 0;
    const Statement* statement = nullptr;
    const Expression* expression = nullptr;
    const translated::Skip* skip = nullptr;
};

// Where a break and a continue inside a loop go on; a loop of a global control marks it
// read-only while it runs, until it is left however that happens.
struct Loop {
    uint32_t breakTo = 0;
    uint32_t continueTo = 0;
    int32_t parent = -1;
    TIfVariant* control = nullptr;
};

struct Sequence {
    std::vector<Op> ops;
    std::vector<Loop> loops;
    std::vector<uint32_t> starts; // the parts of case and try statements
    uint32_t depth = 0;           // the most blocks open at a nesting check
};

// Lowers a procedure's body (a block), or a main block loop (one statement).
void LowerBody(Body& body);
void LowerLoop(Body& body);

} // namespace corvane::script::translated
