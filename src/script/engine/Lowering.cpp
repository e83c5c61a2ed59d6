// Lowers a translated body's statements to its sequence: each block becomes its nesting check
// and its statements, a branch or a loop the jumps between them, in the order the tree's
// statements run.
#include "script/engine/Sequence.h"
#include "script/engine/Tree.h"

#include <algorithm>

namespace corvane::script::translated {

namespace {

// A statement run as one step keeps its type as its step's code.
constexpr bool SameCode(Op::Code code, Statement::Type type) {
    return static_cast<int>(code) == static_cast<int>(type);
}
static_assert(SameCode(Op::AssignLocal, Statement::AssignLocal) &&
              SameCode(Op::AssignReference, Statement::AssignReference) &&
              SameCode(Op::AssignGlobal, Statement::AssignGlobal) &&
              SameCode(Op::AssignElement, Statement::AssignElement) &&
              SameCode(Op::AssignField, Statement::AssignField) &&
              SameCode(Op::AssignPart, Statement::AssignPart) &&
              SameCode(Op::AssignWhole, Statement::AssignWhole) &&
              SameCode(Op::CallOnly, Statement::CallOnly) && SameCode(Op::Evaluate, Statement::Evaluate));

// The slots a for loop counts its rounds in: its first value, the rounds and the round.
constexpr uint32_t kForSlots = 3;

class Lowering {
public:
    // Without `checks`, the blocks' nesting checks are left out (a statement stepped over
    // still makes its statement handler calls).
    Lowering(Sequence& sequence, uint32_t locals, bool checks)
        : m_sequence(sequence), m_checks(checks), m_nextState(locals), m_slots(locals) {}

    void Block(const Scope& scope) {
        ++m_depth;
        m_sequence.depth = std::max(m_sequence.depth, m_depth);
        if (m_checks) Emit(Op::Enter, scope.at);
        for (const Statement& s : scope.statements)
            Lower(s);
        --m_depth;
    }

    void Lower(const translated::Statement& s) {
        const int32_t outerStatement = m_statementAt;
        m_statementAt = s.at;
        switch (s.type) {
        case Statement::AssignLocal:
        case Statement::AssignReference:
        case Statement::AssignGlobal:
        case Statement::AssignElement:
        case Statement::AssignField:
        case Statement::AssignPart:
        case Statement::AssignWhole:
        case Statement::CallOnly:
        case Statement::Evaluate:
            Emit(static_cast<Op::Code>(s.type), s.at).statement = &s;
            break;
        case Statement::If:
            If(s);
            break;
        case Statement::While:
            While(s);
            break;
        case Statement::Repeat:
            Repeat(s);
            break;
        case Statement::For:
            For(s);
            break;
        case Statement::Case:
            Parts(Op::Case, s, CaseParts(s));
            if (s.failure.code) Emit(Op::Fail, s.at).statement = &s;
            break;
        case Statement::Try:
            // A try without a handler has its body only.
            Parts(Op::Try, s,
                  s.elseBody ? std::vector<const Scope*>{s.body.get(), s.elseBody.get()}
                             : std::vector<const Scope*>{s.body.get()});
            break;
        case Statement::With:
            // Elements it holds are let go however its statement ends: it runs as a part.
            if (std::any_of(s.entries.begin(), s.entries.end(),
                            [](const WithEntry& e) { return e.slot >= 0; })) {
                Parts(Op::HeldWith, s, {s.body.get()});
                break;
            }
            Emit(Op::With, s.at).statement = &s;
            Block(*s.body);
            break;
        case Statement::Block:
            Block(*s.body);
            break;
        case Statement::Exit:
            Emit(Op::Exit, s.at);
            break;
        case Statement::Break:
            Emit(Op::Break, s.at);
            break;
        case Statement::Continue:
            Emit(Op::Continue, s.at);
            break;
        case Statement::Fails:
            if (s.second >= 0) Emit(Op::Hook, s.second);
            Emit(Op::Fail, s.at).statement = &s;
            break;
        case Statement::Deferred:
            Emit(Op::Deferred, s.at).statement = &s;
            break;
        }
        m_statementAt = outerStatement;
    }

    void End() { Emit(Op::End, -1); }
    uint32_t Slots() const { return m_slots; }

private:
    uint32_t Here() const { return static_cast<uint32_t>(m_sequence.ops.size()); }

    Op& Emit(Op::Code code, int32_t at) {
        Op& op = m_sequence.ops.emplace_back();
        op.code = code;
        op.depth = static_cast<uint16_t>(m_depth);
        op.loop = m_loop;
        op.at = at;
        op.statementAt = m_statementAt;
        return op;
    }
    // A conditional jump with `hook` makes the statement handler call there first.
    uint32_t EmitJump(Op::Code code, const Expression* condition, int32_t hook = -1) {
        const uint32_t at = Here();
        Emit(code, hook).expression = condition;
        return at;
    }
    void EmitSkip(const translated::Skip& skip) {
        if (m_checks || !skip.hooks.empty() || skip.endOfText >= 0) Emit(Op::Skip, skip.at).skip = &skip;
        // It counts a block of its own as it is checked.
        m_sequence.depth = std::max(m_sequence.depth, m_depth + 1);
    }
    void Land(uint32_t jump) { m_sequence.ops[jump].target = Here(); }

    // The steps emitted from here on run in a new loop; `CloseLoop` ends them.
    size_t OpenLoop(TIfVariant* control) {
        Loop& loop = m_sequence.loops.emplace_back();
        loop.parent = m_loop;
        loop.control = control;
        m_loop = static_cast<int32_t>(m_sequence.loops.size() - 1);
        return static_cast<size_t>(m_loop);
    }
    void CloseLoop(size_t loop) { m_loop = m_sequence.loops[loop].parent; }
    void Aim(size_t loop, uint32_t breakTo, uint32_t continueTo) {
        m_sequence.loops[loop].breakTo = breakTo;
        m_sequence.loops[loop].continueTo = continueTo;
    }

    void If(const translated::Statement& s) {
        const uint32_t otherwise = EmitJump(Op::JumpIfFalse, &s.value, s.at);
        Block(*s.body);
        if (s.hasElse) {
            Emit(Op::Hook, s.second);
            EmitSkip(s.skipElse);
        }
        const uint32_t done = EmitJump(Op::Jump, nullptr);
        Land(otherwise);
        EmitSkip(s.skipBody);
        if (s.hasElse) {
            Emit(Op::Hook, s.elseBody->at);
            Block(*s.elseBody);
        }
        Land(done);
    }

    void While(const translated::Statement& s) {
        const uint32_t never = EmitJump(Op::JumpIfFalse, &s.value);
        const size_t loop = OpenLoop(nullptr);
        const uint32_t top = Here();
        Emit(Op::Hook, s.body->at);
        Block(*s.body);
        const uint32_t again = EmitJump(Op::JumpIfTrue, &s.value);
        m_sequence.ops[again].target = top;
        CloseLoop(loop);
        Aim(loop, Here(), again);
        Land(never);
        EmitSkip(s.skipBody);
    }

    // A break steps over the body once more; a continue fails where it stood, since it leaves
    // the body short of its until.
    void Repeat(const translated::Statement& s) {
        const size_t loop = OpenLoop(nullptr);
        const uint32_t top = Here();
        Emit(Op::Hook, s.at);
        Block(*s.body);
        // A body the text ends in never gets to a condition.
        if (!s.value.operands.empty()) {
            const uint32_t again = EmitJump(Op::JumpIfFalse, &s.value);
            m_sequence.ops[again].target = top;
        }
        CloseLoop(loop);
        const uint32_t done = EmitJump(Op::Jump, nullptr);
        const uint32_t continued = Here();
        Emit(Op::UntilExpected, s.at);
        Aim(loop, Here(), continued);
        EmitSkip(s.skipBody);
        Land(done);
    }

    void For(const translated::Statement& s) {
        Op& start = Emit(Op::ForStart, s.at);
        start.statement = &s;
        start.state = m_nextState;
        m_nextState += kForSlots;
        m_slots = std::max(m_slots, m_nextState);
        const size_t loop = OpenLoop(s.global);
        const uint32_t test = Here();
        Op& round = Emit(Op::ForTest, s.at);
        round.statement = &s;
        round.state = m_nextState - kForSlots;
        Block(*s.body);
        const uint32_t next = Here();
        Op& done = Emit(Op::ForNext, s.at);
        done.state = m_nextState - kForSlots;
        done.target = test;
        CloseLoop(loop);
        Aim(loop, Here(), next);
        m_sequence.ops[test].target = Here();
        Emit(Op::ForEnd, s.at).statement = &s;
        EmitSkip(s.skipBody);
        m_nextState -= kForSlots;
    }

    static std::vector<const Scope*> CaseParts(const translated::Statement& s) {
        std::vector<const Scope*> parts;
        for (const CaseArm& arm : s.arms)
            parts.push_back(arm.body.get());
        if (s.hasElse) parts.push_back(s.elseBody.get());
        return parts;
    }

    // A statement whose parts run as sequences of their own, after a jump over them.
    void Parts(Op::Code code, const translated::Statement& s, const std::vector<const Scope*>& parts) {
        Op& op = Emit(code, s.at);
        op.statement = &s;
        op.target = static_cast<uint32_t>(m_sequence.starts.size());
        m_sequence.starts.resize(m_sequence.starts.size() + parts.size());
        const uint32_t first = op.target;
        const uint32_t over = EmitJump(Op::Jump, nullptr);
        for (size_t k = 0; k < parts.size(); ++k) {
            m_sequence.starts[first + k] = Here();
            Block(*parts[k]);
            End();
        }
        Land(over);
    }

    Sequence& m_sequence;
    const bool m_checks;
    uint32_t m_depth = 0;
    int32_t m_loop = -1;
    int32_t m_statementAt = -1;
    uint32_t m_nextState;
    uint32_t m_slots;
};

// Lowers the body both ways with `lower`, which is given a lowering.
template <class Lower> void LowerBoth(Body& body, uint32_t locals, Lower lower) {
    for (const bool checks : {true, false}) {
        Sequence& sequence = checks ? body.checked : body.unchecked;
        Lowering lowering(sequence, locals, checks);
        lower(lowering);
        lowering.End();
        body.slots = std::max(body.slots, lowering.Slots());
    }
}

} // namespace

void LowerBody(Body& body) {
    LowerBoth(body, static_cast<uint32_t>(body.kinds.size()),
              [&](Lowering& lowering) { lowering.Block(body.block); });
}

void LowerLoop(Body& body) {
    LowerBoth(body, static_cast<uint32_t>(body.kinds.size()),
              [&](Lowering& lowering) { lowering.Lower(body.block.statements.front()); });
}

} // namespace corvane::script::translated
