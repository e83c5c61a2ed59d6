// Expressions compiled into trees of nodes, and the routines that run them: one routine per
// operator and kind for LONGINT and real arithmetic, the walker's general operator routine for
// the rest.
#include "script/engine/Arithmetic.h"
#include "script/engine/Errors.h"
#include "script/engine/Tree.h"

#include <algorithm>

namespace corvane::script {

using namespace translated;

// The node routines, which use the engine's own reading of operands and its error reporting.
struct NodeRoutines {
    // A child's value: a local or a literal read in place, anything else by its routine.
    [[gnu::always_inline]] static bool Value(TIfPasScript& engine, const Node& node, Slot* frame,
                                             Slot& value) {
        switch (node.read) {
        case Node::Local:
            CopySlot(value, frame[node.slot], node.kind);
            return true;
        case Node::Reference:
            Load(frame[node.slot].v, node.kind, value);
            return true;
        case Node::Global:
            Load(node.global, node.kind, value);
            return true;
        case Node::Literal:
            CopySlot(value, node.literal, node.kind);
            return true;
        case Node::Called:
            break;
        }
        return node.run(engine, node, frame, value);
    }

    static bool Operand(TIfPasScript& engine, const Node& node, Slot* frame, Slot& out) {
        return engine.ReadOperand(*node.operand, frame, out);
    }

    // An element of an array a variable holds, without the general operand's preparations.
    static bool Element(TIfPasScript& engine, const Node& node, Slot* frame, Slot& out) {
        const translated::Operand& o = *node.operand;
        const TIfVariant& array = *(o.global ? o.global : frame[o.slot].v);
        size_t i = 0;
        if (!engine.IndexAt(array, *o.nested, frame, i)) return false;
        LoadElement(array, i, o.kind, out);
        return true;
    }

    static bool Call(TIfPasScript& engine, const Node& node, Slot* frame, Slot& out) {
        return engine.Invoke(*node.operand->call, frame, out);
    }

    // An expression's value from its root, converted for its target: checked against the
    // host's stack first, as every expression is.
    static bool Root(TIfPasScript& engine, const Expression& e, Slot* frame, Slot& out) {
        if (engine.StackExhausted()) return engine.FailAt(e.start, EOutOfMemory);
        const Node& root = e.nodes.back();
        if (!root.run(engine, root, frame, out)) return false;
        if (e.target != Kind::Var) Stored(out, e.kind, e.target, out);
        return true;
    }

    static bool Nested(TIfPasScript& engine, const Node& node, Slot* frame, Slot& out) {
        if (!Root(engine, *node.nested, frame, out)) return false;
        for (Prefix prefix : node.operand->prefixes)
            ApplyPrefix(out, prefix, node.operand->kind);
        return true;
    }

    // A real operator's operands, as reals.
    [[gnu::always_inline]] static bool RealOperands(TIfPasScript& engine, const Node& node, Slot* frame,
                                                    long double& x, long double& y) {
        Slot left, right;
        if (!Value(engine, *node.left, frame, left) || !Value(engine, *node.right, frame, right))
            return false;
        x = AsReal(left, node.left->kind);
        y = AsReal(right, node.right->kind);
        return true;
    }

    template <TOperation op, Kind kind>
    static bool Real(TIfPasScript& engine, const Node& node, Slot* frame, Slot& out) {
        long double x, y, value;
        if (!RealOperands(engine, node, frame, x, y)) return false;
        if (!RealArithmetic(x, y, op, value)) return engine.FailAt(node.end, EDivideByZero);
        SetRounded(out, kind, value);
        return true;
    }

    // The same where both operands are held in doubles and the value is a SINGLE or a REAL.
    template <TOperation op, Kind kind>
    static bool Narrow(TIfPasScript& engine, const Node& node, Slot* frame, Slot& out) {
        Slot left, right;
        if (!Value(engine, *node.left, frame, left) || !Value(engine, *node.right, frame, right))
            return false;
        const double x = AsDouble(left, node.left->kind), y = AsDouble(right, node.right->kind);
        if (op == TOperation::Divide && y == 0) return engine.FailAt(node.end, EDivideByZero);
        if (NarrowArithmetic(x, y, op, kind, out.d)) return true;
        long double value;
        RealArithmetic(x, y, op, value);
        SetRounded(out, kind, value);
        return true;
    }

    // A comparison of reals.
    template <TOperation op>
    static bool Compare(TIfPasScript& engine, const Node& node, Slot* frame, Slot& out) {
        long double x, y;
        if (!RealOperands(engine, node, frame, x, y)) return false;
        out.i = CompareValues(x, y, op) ? 1 : 0;
        return true;
    }

    template <TOperation op>
    static bool LongInt(TIfPasScript& engine, const Node& node, Slot* frame, Slot& out) {
        Slot right;
        if (!Value(engine, *node.left, frame, out) || !Value(engine, *node.right, frame, right)) return false;
        if (!IntegerStep(out.i, right.i, op, Kind::LongInt, WrapLongInt))
            return engine.FailAt(node.end, EDivideByZero);
        return true;
    }

    static bool General(TIfPasScript& engine, const Node& node, Slot* frame, Slot& out) {
        Slot right;
        if (!Value(engine, *node.left, frame, out) || !Value(engine, *node.right, frame, right)) return false;
        if (!Apply(out, right, node.step)) return engine.FailAt(node.end, StepFailure(out, right, node.step));
        return true;
    }

    // A real operator's routine: arithmetic rounded to `kind` (in doubles where `narrow`), or a
    // comparison.
    template <Kind kind> static Node::Run RealFor(TOperation op, bool narrow) {
        using enum TOperation;
        return Choose<Add, Subtract, Multiply, Divide, Equal, NotEqual, Greater, Less, GreaterEqual,
                      LessEqual>(op, [narrow]<TOperation o>() -> Node::Run {
            if constexpr (o == Add || o == Subtract || o == Multiply || o == Divide) {
                if constexpr (kind == Kind::Single || kind == Kind::Real)
                    if (narrow) return Narrow<o, kind>;
                return Real<o, kind>;
            } else {
                return Compare<o>;
            }
        });
    }

    // The instance made for `op` of a routine made for each of `ops` (`routine` gives it); the
    // general routine for other operators.
    template <TOperation... ops> static Node::Run Choose(TOperation op, auto routine) {
        Node::Run run = General;
        ((run = op == ops ? routine.template operator()<ops>() : run), ...);
        return run;
    }

    // A real operator's routine, its value rounded to `result`.
    static Node::Run RealRoutine(const Step& step, Kind result) {
        const bool narrow = NarrowsFromDoubles(step.kind, step.rightKind, result);
        switch (result) {
        case Kind::Single:
            return RealFor<Kind::Single>(step.op, narrow);
        case Kind::Double:
            return RealFor<Kind::Double>(step.op, false);
        case Kind::Real:
            return RealFor<Kind::Real>(step.op, narrow);
        case Kind::Extended:
            return RealFor<Kind::Extended>(step.op, false);
        default:
            return General;
        }
    }

    // An operator's routine.
    static Node::Run For(const Step& step) {
        using enum TOperation;
        if (step.real) return RealRoutine(step, RealResultKind(step.kind));
        if (step.kind != Kind::LongInt) return General;
        return Choose<Add, Subtract, Multiply, IntDiv, Mod, And, Or, Xor, Shl, Shr, Equal, NotEqual, Greater,
                      Less, GreaterEqual, LessEqual>(step.op, []<TOperation o>() { return LongInt<o>; });
    }
};

bool TIfPasScript::EvaluateNodes(const Expression& e, Slot* frame, Slot& out) {
    return NodeRoutines::Root(*this, e, frame, out);
}

namespace translated {

namespace {

bool MayFail(const Step& step) {
    return step.op == TOperation::Divide || step.op == TOperation::IntDiv || step.op == TOperation::Mod ||
           step.op == TOperation::As;
}

Node Leaf(const Operand& o) {
    Node node;
    node.kind = o.kind;
    node.operand = &o;
    if (o.source == Operand::Literal) {
        node.read = Node::Literal;
        node.literal = o.literal;
        for (Prefix prefix : o.prefixes)
            ApplyPrefix(node.literal, prefix, o.kind);
    } else if (o.prefixes.empty() && o.source == Operand::Local) {
        node.read = Node::Local;
        node.slot = o.slot;
    } else if (o.prefixes.empty() && o.source == Operand::Reference) {
        node.read = Node::Reference;
        node.slot = o.slot;
    } else if (o.prefixes.empty() && o.source == Operand::Global) {
        node.read = Node::Global;
        node.global = o.global;
    } else if (o.prefixes.empty() && o.source == Operand::Result) {
        node.run = NodeRoutines::Call;
    } else if (o.prefixes.empty() && o.source == Operand::Element && o.outer.empty() && o.path.empty() &&
               !o.inObject) {
        node.run = NodeRoutines::Element;
    } else if (o.source == Operand::Nested && !o.nested->nodes.empty()) {
        node.nested = o.nested.get();
        node.run = NodeRoutines::Nested;
    } else {
        node.run = NodeRoutines::Operand;
    }
    return node;
}

} // namespace

void CompileNodes(Expression& e) {
    for (Operand& o : e.operands)
        if (o.source == Operand::Nested) CompileNodes(*o.nested);
    if (e.texts || e.generic || e.quick.shape != Quick::None || e.operands.size() > kStackOperands) return;
    if (e.steps.empty()) {
        // One operand that takes a routine to read (a call's result, an element, a field).
        Node leaf = Leaf(e.operands[0]);
        if (leaf.read != Node::Called) return;
        e.nodes.push_back(leaf);
        e.quick.shape = Quick::Nodes;
        return;
    }
    // An operator that may fail runs before the operands after it are read: none of those may
    // act or fail (the walker reads them first), so each must be read in place (an expression in
    // parentheses fails when the host's stack runs short). `loud`: the operands up to the last
    // that may.
    size_t loud = e.operands.size();
    while (loud > 0 && ReadInPlace(e.operands[loud - 1]))
        --loud;
    std::vector<Node> nodes;
    nodes.reserve(e.operands.size() + e.steps.size());
    // Each operand starts a group of operands an operator has joined: its node, and the last
    // operand in it. An operator joins two neighbouring groups, so that the tree reads the
    // operands in their order.
    std::vector<Node*> group(e.operands.size());
    std::vector<size_t> last(e.operands.size());
    for (size_t i = 0; i < e.operands.size(); ++i) {
        group[i] = &nodes.emplace_back(Leaf(e.operands[i]));
        last[i] = i;
    }
    for (const Step& step : e.steps) {
        if (last[step.left] + 1 != step.right || (MayFail(step) && last[step.right] + 1 < loud)) return;
        group[step.left]->kind = step.kind;
        group[step.right]->kind = step.rightKind;
        Node& node = nodes.emplace_back();
        node.run = NodeRoutines::For(step);
        node.left = group[step.left];
        node.right = group[step.right];
        node.step = step;
        node.end = e.end;
        group[step.left] = &node;
        last[step.left] = last[step.right];
    }
    Node& root = nodes.back();
    root.kind = e.kind;
    // An EXTENDED value rounded to a narrower real target as it is made: the operator rounds
    // it itself.
    const Step& step = root.step;
    if (step.real && !IsComparison(step.op) && e.kind == Kind::Extended &&
        (e.target == Kind::Single || e.target == Kind::Double || e.target == Kind::Real)) {
        root.run = NodeRoutines::RealRoutine(step, e.target);
        root.kind = e.kind = e.target;
        e.target = Kind::Var;
    }
    e.nodes = std::move(nodes);
    e.quick.shape = Quick::Nodes;
}

} // namespace translated

} // namespace corvane::script
