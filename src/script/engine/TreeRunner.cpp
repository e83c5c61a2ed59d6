// Runs translated procedure bodies: the walker's statements, checks and errors, on plain
// values in a frame of slots.
#include "script/engine/ifspas.h"

#include "script/engine/Arithmetic.h"
#include "script/engine/Internals.h"
#include "script/engine/Tree.h"

#include <algorithm>
#include <new>
#include <optional>
#include <stdexcept>

namespace corvane::script {

using namespace translated;

namespace {

const Slot& PlainValue(const Operand& o, const Slot* frame) {
    return o.source == Operand::Local ? frame[o.slot] : o.literal;
}

std::string_view TextOf(const Slot& value, Kind kind, char& one) {
    if (kind == Kind::String) return *value.t;
    one = static_cast<char>(value.i);
    return {&one, 1};
}

// '+' and the comparisons with a text on the left. A join works on the operand's own text
// `own`, into which the left value is copied first, unless it grows in place.
uint16_t TextStep(Slot& left, const Slot& right, const translated::Step& step, std::string* own,
                  bool inPlace) {
    char one, other;
    const std::string_view tail = TextOf(right, step.rightKind, other);
    if (step.op != TOperation::Add) {
        bool result;
        if (uint16_t code =
                CompareText(TextOf(left, step.kind, one), step.kind == Kind::Char, tail, step.op, result))
            return code;
        left.i = result ? 1 : 0;
        return ENoError;
    }
    if (step.kind == Kind::Char) {
        own->assign(1, static_cast<char>(left.i));
        left.t = own;
    } else if (!inPlace && left.t != own) {
        own->assign(*left.t);
        left.t = own;
    }
    *left.t += tail;
    return ENoError;
}

} // namespace

// Texts taken for a frame or an expression, empty, given back however it ends.
class TIfPasScript::TextLease {
public:
    TextLease(TIfPasScript& engine, size_t count) : m_engine(engine), m_first(engine.m_textsInUse) {
        auto& texts = m_engine.m_texts;
        while (texts.size() < m_first + count)
            texts.push_back(std::make_unique<std::string>());
        for (size_t k = 0; k < count; ++k)
            texts[m_first + k]->clear();
        m_engine.m_textsInUse = m_first + count;
    }
    ~TextLease() {
        // A large text's memory goes back rather than wait for a later use.
        constexpr size_t kKept = 1 << 16;
        for (size_t k = m_first; k < m_engine.m_textsInUse; ++k)
            if (m_engine.m_texts[k]->capacity() > kKept) std::string().swap(*m_engine.m_texts[k]);
        m_engine.m_textsInUse = m_first;
    }
    TextLease(const TextLease&) = delete;
    TextLease& operator=(const TextLease&) = delete;
    std::string* At(size_t k) const { return m_engine.m_texts[m_first + k].get(); }

private:
    TIfPasScript& m_engine;
    size_t m_first;
};

bool TIfPasScript::RunTranslated(TProcedure& proc, const Body& body, Slot* frame, Slot& result) {
    return RunBody(proc, body, frame, result);
}

// Inlined into the calls of translated code: a native call for every script call costs as
// much as the work around it.
[[gnu::always_inline]] inline bool TIfPasScript::RunBody(TProcedure& proc, const Body& body, Slot* frame,
                                                         Slot& result) {
    if (body.slots > kStackSlots) [[unlikely]]
        return RunLargeBody(proc, body, frame, result);
    return StartBody(proc, body, frame, result);
}

// A body whose frame is larger than a caller's room: the arguments move to a frame of its own.
bool TIfPasScript::RunLargeBody(TProcedure& proc, const Body& body, Slot* arguments, Slot& result) {
    SlotRoom<kStackSlots> frame(body.slots);
    std::copy(arguments, arguments + body.parameters, frame.Get());
    return StartBody(proc, body, frame.Get(), result);
}

[[gnu::always_inline]] inline bool TIfPasScript::StartBody(TProcedure& proc, const Body& body, Slot* frame,
                                                           Slot& result) {
    // Whole slots are copied: they were written long before, so reading part of one later
    // costs nothing extra.
    const Slot* initial = body.initial.data();
    for (size_t k = 0, count = body.initial.size(); k < count; ++k)
        frame[body.parameters + k] = initial[k];
    if (body.boxes.empty() && body.texts.empty()) return RunFrame(proc, body, frame, result);
    return RunWithLocals(proc, body, frame, result);
}

bool TIfPasScript::RunWithLocals(TProcedure& proc, const Body& body, Slot* frame, Slot& result) {
    // Locals passed by reference live in value records; a value parameter starts as its argument.
    std::vector<TIfVariantPtr> boxes;
    for (size_t k = 0; k < body.boxes.size(); ++k) {
        const uint32_t slot = body.boxes[k];
        TIfVariantPtr& box = boxes.emplace_back(NewValue(body.boxTypes[k]));
        if (slot < body.parameters) Store(box.get(), frame[slot], body.kinds[slot]);
        frame[slot].v = box.get();
    }
    TextLease texts(*this, body.texts.size());
    for (size_t k = 0; k < body.texts.size(); ++k)
        frame[body.texts[k]].t = texts.At(k);
    return RunFrame(proc, body, frame, result);
}

// Inlined where it is used: a native call for every script call costs as much as the work
// around it.
[[gnu::always_inline]] inline bool TIfPasScript::RunFrame(TProcedure& proc, const Body& body, Slot* frame,
                                                          Slot& result) {
    const uint32_t base = m_nesting;
    bool ok = RunCode(body, -1, frame, base, -1);
    m_nesting = base;
    // Exit ends the procedure, and so do break and continue outside a loop.
    Jump jump;
    if (!ok && (m_error.code == EExitCommand || TakeJump(jump))) {
        m_error.Clear();
        ok = true;
    }
    if (!ok || !proc.IsFunction()) return ok;
    const auto resultSlot = static_cast<uint32_t>(body.resultSlot);
    const Kind kind = body.kinds[resultSlot];
    if (body.resultBoxed)
        TakeResult(frame[resultSlot].v, kind, result);
    else if (kind == Kind::String)
        result.t->swap(*frame[resultSlot].t);
    else
        CopySlot(result, frame[resultSlot], kind);
    return true;
}

// Runs a body's sequence from its start (`part` -1) or one of its parts to its end. A step that
// fails ends it, unless a loop around the step, inside the part (a loop further out than
// `outer` is not), takes the break or continue that made it fail. When no block can be too
// deep from here, the sequence without the blocks' checks runs: the host's stack does not grow
// while the steps run.
bool TIfPasScript::RunCode(const Body& body, int32_t part, Slot* frame, uint32_t base, int32_t outer) {
    const bool checked = base + body.checked.depth > NestingLimit || StackExhausted();
    const Sequence& code = checked ? body.checked : body.unchecked;
    uint32_t pc = part < 0 ? 0 : code.starts[static_cast<size_t>(part)];
    while (!RunSteps(body, code, pc, frame, base))
        if (!Unwind(code, pc, outer)) return false;
    return true;
}

// Leaves the loops around the step at `pc` that failed, up to the one that takes a pending
// break or continue (true, `pc` where it goes on); a loop left gives its control back.
bool TIfPasScript::Unwind(const Sequence& code, uint32_t& pc, int32_t outer) {
    for (int32_t k = code.ops[pc].loop; k != outer;) {
        const Loop& loop = code.loops[static_cast<size_t>(k)];
        Jump jump;
        if (TakeJump(jump)) {
            pc = jump == Jump::Break ? loop.breakTo : loop.continueTo;
            return true;
        }
        if (loop.control) loop.control->flags = static_cast<uint8_t>(loop.control->flags & ~vfReadOnly);
        k = loop.parent;
    }
    return false;
}

// Inlined where it is used: most statements stepped over hold no block, and the nesting check
// is all there is to do.
[[gnu::always_inline]] inline bool TIfPasScript::RunSkip(const Skip& skip) {
    if (skip.hooks.empty() && skip.endOfText < 0) {
        if (m_nesting >= NestingLimit || StackExhausted()) return FailAt(skip.at, EOutOfMemory);
        return true;
    }
    return RunSkipHooks(skip);
}

bool TIfPasScript::RunSkipHooks(const Skip& skip) {
    NestingScope nesting(*this);
    if (nesting.TooDeep()) return FailAt(skip.at, EOutOfMemory);
    for (int32_t hook : skip.hooks)
        if (!HookAt(hook)) return false;
    return skip.endOfText < 0 || FailAt(skip.endOfText, EUnexpectedEndOfFile);
}

// The steps of one of the body's sequences from `pc` until it ends (true) or a step fails
// (false, `pc` on it). Each step runs with the blocks around it counted as open.
[[gnu::always_inline]] inline bool TIfPasScript::RunSteps(const Body& body, const Sequence& code,
                                                          uint32_t& pc, Slot* frame, uint32_t base) {
    const Op* const first = code.ops.data();
    const Op* op = first + pc;
    const auto failed = [&] {
        pc = static_cast<uint32_t>(op - first);
        return false;
    };
    for (;;) {
        m_nesting = base + op->depth;
        try {
            switch (op->code) {
            case Op::AssignLocal: {
                const translated::Statement& s = *op->statement;
                if (!HookAt(s.at)) return failed();
                // A text is evaluated straight into its variable, which keeps it when that fails.
                if (s.kind == Kind::String) {
                    if (!Evaluate(s.value, frame, frame[s.slot])) return failed();
                    break;
                }
                Slot value;
                if (!Evaluate(s.value, frame, value)) return failed();
                CopySlot(frame[s.slot], value, s.kind);
                break;
            }
            case Op::AssignReference: {
                const translated::Statement& s = *op->statement;
                if (!HookAt(s.at)) return failed();
                // What a `var` parameter stands for is read-only while a loop runs on it.
                TIfVariant* variable = frame[s.slot].v;
                if (variable->ReadOnly()) {
                    FailAt(s.second, EVariableExpected);
                    return failed();
                }
                if (!AssignVariable(variable, s, frame)) return failed();
                break;
            }
            case Op::AssignGlobal: {
                const translated::Statement& s = *op->statement;
                if (!HookAt(s.at)) return failed();
                if (s.global->ReadOnly()) {
                    FailAt(s.second, EVariableExpected);
                    return failed();
                }
                if (!AssignVariable(s.global, s, frame)) return failed();
                break;
            }
            case Op::AssignElement:
                if (!AssignElement(*op->statement, frame)) return failed();
                break;
            case Op::AssignField: {
                const translated::Statement& s = *op->statement;
                if (!HookAt(s.at)) return failed();
                if (s.rechecks) {
                    if (!AssignRechecked(s, frame)) return failed();
                    break;
                }
                TIfVariant* field = nullptr;
                if (!FieldAt(s.object, s.slot, frame, field)) return failed();
                // A field is never read-only; the global a with statement's member falls back to may be.
                if (field->ReadOnly()) {
                    FailAt(s.second, EVariableExpected);
                    return failed();
                }
                // A call in the value may free the object: the field stays alive, and the value
                // goes where the field was found.
                const TValuePin pin(s.value.calls ? field : nullptr);
                if (!AssignVariable(field, s, frame)) return failed();
                break;
            }
            case Op::AssignPart:
                if (!AssignPart(*op->statement, frame)) return failed();
                break;
            case Op::AssignWhole:
                if (!AssignWhole(*op->statement, frame)) return failed();
                break;
            case Op::CallOnly: {
                const translated::Statement& s = *op->statement;
                std::string ignored;
                Slot value{};
                if (s.kind == Kind::String) value.t = &ignored;
                // A record's, an array's or a VARIANT's result needs a value to go to.
                TIfVariantPtr made;
                if (s.kind == Kind::Record || s.kind == Kind::Array || s.kind == Kind::Variant) {
                    made = NewValue(s.call->proc ? s.call->proc->header.result
                                                 : s.call->through->type->procType->header.result);
                    value.v = made.get();
                }
                if (!HookAt(s.at) || !Invoke(*s.call, frame, value)) return failed();
                break;
            }
            case Op::Evaluate:
                if (!EvaluateAlone(*op->statement, frame)) return failed();
                break;
            case Op::Enter:
                if (m_nesting > NestingLimit || StackExhausted()) {
                    FailAt(op->at, EOutOfMemory);
                    return failed();
                }
                break;
            case Op::Hook:
                if (!HookAt(op->at)) return failed();
                break;
            case Op::JumpIfFalse:
            case Op::JumpIfTrue: {
                // An if statement's handler comes first.
                if (op->at >= 0 && !HookAt(op->at)) return failed();
                Slot value;
                if (!Evaluate(*op->expression, frame, value)) return failed();
                op = (value.i != 0) == (op->code == Op::JumpIfTrue) ? first + op->target : op + 1;
                continue;
            }
            case Op::Jump:
                op = first + op->target;
                continue;
            case Op::Skip:
                if (!RunSkip(*op->skip)) return failed();
                break;
            case Op::ForStart:
                if (!StartFor(*op, frame)) return failed();
                break;
            case Op::ForNext:
                ++frame[op->state + 2].i;
                op = first + op->target;
                continue;
            case Op::ForTest: {
                const int64_t round = frame[op->state + 2].i;
                if (round >= frame[op->state + 1].i) {
                    op = first + op->target;
                    continue;
                }
                const translated::Statement& s = *op->statement;
                if (!HookAt(s.body->at)) return failed();
                const int64_t start = frame[op->state].i;
                (s.global ? s.global->v.i : frame[s.slot].i) =
                    Wrap(static_cast<uint64_t>(s.down ? start - round : start + round), s.kind);
                break;
            }
            case Op::ForEnd:
                if (TIfVariant* control = op->statement->global)
                    control->flags = static_cast<uint8_t>(control->flags & ~vfReadOnly);
                break;
            case Op::Case:
                if (!(op->statement->kind == Kind::String     ? RunTextCase(body, *op, frame, base)
                      : IsTranslatedReal(op->statement->kind) ? RunRealCase(body, *op, frame, base)
                                                              : RunCase(body, *op, frame, base)))
                    return failed();
                break;
            case Op::Try:
                if (!RunTry(body, *op, frame, base)) return failed();
                break;
            case Op::With:
                if (!StartWith(*op->statement, frame)) return failed();
                break;
            case Op::HeldWith:
                if (!RunHeldWith(body, *op, frame, base)) return failed();
                break;
            case Op::Exit:
                FailAt(op->at, EExitCommand);
                return failed();
            case Op::Break:
            case Op::Continue:
                m_jump = op->code == Op::Break ? Jump::Break : Jump::Continue;
                m_jumpAt = op->at;
                return failed();
            case Op::UntilExpected:
                FailAt(m_jumpAt, EUntilExpected);
                return failed();
            case Op::Fail:
                RunFailure(*op->statement, frame);
                return failed();
            case Op::Deferred:
                if (!RunDeferred(*op->statement)) return failed();
                break;
            case Op::End:
                return true;
            }
        } catch (const std::bad_alloc&) {
            FailAt(op->statementAt, EOutOfMemory);
            return failed();
        } catch (const std::length_error&) {
            FailAt(op->statementAt, EOutOfMemory);
            return failed();
        }
        ++op;
    }
}

bool TIfPasScript::AssignElement(const translated::Statement& s, Slot* frame) {
    if (!HookAt(s.at)) return false;
    TIfVariant* variable = s.global ? s.global : frame[s.slot].v;
    // An object's array stays alive while a call in the index or the value may free the object.
    TValuePin keep;
    if (s.inObject && !HeldFieldAt(s.object, s.slot, frame, variable, keep)) return false;
    TIfVariant* held = FieldOf(variable, s.path);
    TValuePin hold;
    if (!s.outer.empty() && !HeldElement(s.outer, frame, held, hold)) return false;
    TIfVariant& array = *held;
    size_t i = 0;
    if (!IndexAt(array, s.limit, frame, i)) return false;
    // The variable named is what may be read-only, not an array it holds.
    if (variable->ReadOnly()) return FailAt(s.second, EVariableExpected);
    if (s.value.calls) {
        // A call in the value may resize the array: the element stays alive, and the value
        // goes where the element was found.
        TValuePin element = ElementValue(array, i);
        return AssignVariable(element.Get(), s, frame);
    }
    // A text, object or VARIANT element is a value of its own.
    if (s.kind == Kind::String || s.kind == Kind::Class || s.kind == Kind::Variant)
        return AssignVariable(array.items[i].get(), s, frame);
    Slot value{};
    if (!Evaluate(s.value, frame, value)) return false;
    StoreElement(array, i, value, s.kind);
    return true;
}

bool TIfPasScript::AssignPart(const translated::Statement& s, Slot* frame) {
    if (!HookAt(s.at)) return false;
    TIfVariant* part = nullptr;
    if (!PartAt(s.object, s.path, frame, part)) return false;
    const TIfVariant* whole = s.object.global;
    if (whole && whole->ReadOnly()) return FailAt(s.second, EVariableExpected);
    // A call in the value may resize an array holding the record: the field stays alive.
    const TValuePin pin(s.value.calls ? part : nullptr);
    return AssignVariable(part, s, frame);
}

// A record or an array assigned whole: another variable's value copied, or a function's record
// result taken.
bool TIfPasScript::AssignWhole(const translated::Statement& s, Slot* frame) {
    if (!HookAt(s.at)) return false;
    TIfVariant* named = nullptr;
    // An object's array stays alive while a call in the value may free the object.
    TValuePin keep;
    if (s.inObject) {
        if (!HeldFieldAt(s.object, s.slot, frame, named, keep)) return false;
    } else if (s.call && s.object.index) {
        // An element stays where the value goes while the call may resize its array.
        TIfVariant& array = s.object.global ? *s.object.global : *frame[s.object.slot].v;
        size_t i = 0;
        if (!IndexAt(array, *s.object.index, frame, i)) return false;
        keep = ElementValue(array, i);
        named = keep.Get();
    } else if (!VariableAt(s.object, frame, named)) {
        return false;
    }
    // An array field of the record named, which is what may be read-only; for an element, its
    // array.
    TIfVariant* to = FieldOf(named, s.path);
    const TIfVariant* variable = !s.object.index   ? named
                                 : s.object.global ? s.object.global
                                                   : frame[s.object.slot].v;
    if (variable->ReadOnly()) return FailAt(s.second, EVariableExpected);
    if (s.call) {
        Slot value{};
        value.v = to;
        return Invoke(*s.call, frame, value);
    }
    if (s.built) {
        // The new array is made whole before it replaces the old one.
        const TIfVariantPtr array = NewValue(to->type);
        if (!BuildArray(*s.built, frame, *array)) return false;
        AssignValue(to, array.get());
        return true;
    }
    TIfVariant* from = nullptr;
    if (!VariableAt(s.from, frame, from)) return false;
    // Values of one type: the copy cannot fail.
    AssignValue(to, FieldOf(from, s.fromPath));
    return true;
}

// An array constructor's elements appended to a new array, in their order.
bool TIfPasScript::BuildArray(const ArrayValue& built, Slot* frame, TIfVariant& array) {
    for (const ArrayValue& inner : built.arrays) {
        TIfVariantPtr element = NewValue(array.type->ext);
        if (!BuildArray(inner, frame, *element)) return false;
        AppendElement(array, std::move(element));
    }
    for (const Expression& e : built.elements) {
        TIfVariantPtr element = NewValue(array.type->ext ? array.type->ext : m_types.VarType());
        if (built.kind == Kind::Variant) {
            if (!AssignVariant(element.get(), e, frame)) return false;
            AppendElement(array, std::move(element));
            continue;
        }
        Slot value{};
        if (built.kind == Kind::String) value.t = &element->text;
        if (!Evaluate(e, frame, value)) return false;
        if (built.kind != Kind::String) Store(element.get(), value, built.kind);
        AppendElement(array, std::move(element));
    }
    return true;
}

// The control variable holds the start, then the end value while both are read; the rounds
// are counted before the first, as the walker counts them, and a global control is read-only
// until the loop is left.
bool TIfPasScript::StartFor(const Op& op, Slot* frame) {
    const translated::Statement& s = *op.statement;
    // A global control may be counting for a loop further out, or be a constant.
    if (s.global && s.global->ReadOnly()) return FailAt(s.second, EVariableExpected);
    int64_t& control = s.global ? s.global->v.i : frame[s.slot].i;
    Slot first{}, last{};
    if (!Evaluate(s.value, frame, first)) return false;
    const int64_t start = control = first.i;
    if (!Evaluate(s.limit, frame, last)) return false;
    const int64_t end = control = last.i;
    frame[op.state].i = start;
    frame[op.state + 1].i = s.down ? start - end + 1 : end - start + 1;
    frame[op.state + 2].i = 0;
    if (s.global) s.global->flags |= vfReadOnly;
    return true;
}

// A part of a case or try statement (`k`, counted from the statement's first) run as a
// sequence of its own; the statement's blocks are counted as open again after it.
bool TIfPasScript::RunPart(const Body& body, const Op& op, size_t k, Slot* frame, uint32_t base) {
    const bool ok = RunCode(body, static_cast<int32_t>(op.target + k), frame, base, op.loop);
    m_nesting = base + op.depth;
    return ok;
}

// A case statement's arms once its selector is known: every label is evaluated (`matches`
// tells whether it is the selector's value), and the first arm with one runs.
template <class Matches>
bool TIfPasScript::RunArms(const Body& body, const Op& op, Slot* frame, uint32_t base, Matches matches) {
    const translated::Statement& s = *op.statement;
    bool matched = false;
    for (size_t k = 0; k < s.arms.size(); ++k) {
        const translated::CaseArm& arm = s.arms[k];
        if (!HookAt(arm.at)) return false;
        bool hit = false;
        for (const Expression& label : arm.labels) {
            bool same = false;
            if (!matches(label, same)) return false;
            hit = same || hit;
        }
        if (arm.unread) return Raise(*arm.unread);
        const bool run = hit && !matched;
        matched = matched || hit;
        if (!(run ? RunPart(body, op, k, frame, base) : RunSkip(arm.skip))) return LeftPart(false);
    }
    if (!s.hasElse) return true;
    return matched ? RunSkip(s.skipElse) : RunPart(body, op, s.arms.size(), frame, base) || LeftPart(true);
}

// A break or continue that left a try inside an arm (or the else part) leaves the walker on it,
// where it reads the next label (or the END).
bool TIfPasScript::LeftPart(bool elsePart) {
    Jump jump;
    if (!TakeJump(jump)) return false;
    if (elsePart) return FailAt(m_jumpAt, EEndExpected);
    return HookAt(m_jumpAt) && FailAt(m_jumpAt, EErrorInExpression);
}

bool TIfPasScript::RunCase(const Body& body, const Op& op, Slot* frame, uint32_t base) {
    Slot selector{};
    if (!Evaluate(op.statement->value, frame, selector)) return false;
    return RunArms(body, op, frame, base, [&](const Expression& label, bool& hit) {
        Slot labelValue{};
        if (!Evaluate(label, frame, labelValue)) return false;
        hit = labelValue.i == selector.i;
        return true;
    });
}

// A case on a real: each label is a value of the selector's kind, compared as reals compare.
bool TIfPasScript::RunRealCase(const Body& body, const Op& op, Slot* frame, uint32_t base) {
    const Kind kind = op.statement->kind;
    Slot selector{};
    if (!Evaluate(op.statement->value, frame, selector)) return false;
    return RunArms(body, op, frame, base, [&](const Expression& label, bool& hit) {
        Slot labelValue{};
        if (!Evaluate(label, frame, labelValue)) return false;
        hit = RealIn(labelValue, kind) == RealIn(selector, kind);
        return true;
    });
}

// A case on a text: the selector and each label are texts of their own.
bool TIfPasScript::RunTextCase(const Body& body, const Op& op, Slot* frame, uint32_t base) {
    TextLease texts(*this, 2);
    Slot selector{};
    selector.t = texts.At(0);
    if (!Evaluate(op.statement->value, frame, selector)) return false;
    return RunArms(body, op, frame, base, [&](const Expression& label, bool& hit) {
        Slot value{};
        value.t = texts.At(1);
        if (!Evaluate(label, frame, value)) return false;
        hit = *value.t == *selector.t;
        return true;
    });
}

// A property's field, written once its value is read and the object is found still alive.
bool TIfPasScript::AssignRechecked(const translated::Statement& s, Slot* frame) {
    TObjectInstance* instance = nullptr;
    if (!ObjectAt(s.object, frame, instance)) return false;
    if (TIfVariant* global = instance ? nullptr : s.object.instead) {
        if (global->ReadOnly()) return FailAt(s.second, EVariableExpected);
        return AssignVariable(global, s, frame);
    }
    if (!Alive(instance, s.object)) return false;
    std::string text;
    Slot value{};
    value.t = &text;
    if (!Evaluate(s.value, frame, value)) return false;
    if (instance->freed) return FailAt(s.value.end, EClassAlreadyFreed);
    TIfVariant* field = instance->Field(s.slot);
    if (s.kind == Kind::String)
        field->text.swap(text);
    else
        Store(field, value, s.kind);
    return true;
}

// A text is evaluated straight into the variable's own, which keeps it when that fails.
bool TIfPasScript::AssignVariable(TIfVariant* variable, const translated::Statement& s, Slot* frame) {
    if (s.kind == Kind::Variant) return AssignVariant(variable, s.value, frame);
    Slot value{};
    if (s.kind == Kind::String) {
        value.t = &variable->text;
        return Evaluate(s.value, frame, value);
    }
    if (!Evaluate(s.value, frame, value)) return false;
    Store(variable, value, s.kind);
    return true;
}

// A failure the walker reports where it reads something: its error, there.
bool TIfPasScript::Raise(const Failure& failure) {
    m_tokens->SetCursor(failure.at);
    return failure.param.empty() ? Fail(failure.code) : FailWithParam(failure.code, failure.param);
}

// A statement that only works out a value, of whatever type, and forgets it; then its failure.
bool TIfPasScript::EvaluateAlone(const translated::Statement& s, Slot* frame) {
    if (!HookAt(s.at) || (!s.value.operands.empty() && !WorkOut(s.value, frame))) return false;
    return !s.failure.code || Raise(s.failure);
}

// Works out a value of whatever kind, to be thrown away.
bool TIfPasScript::WorkOut(const Expression& e, Slot* frame) {
    if (e.generic) {
        TIfVariantPtr value;
        return GenericValue(e, frame, value);
    }
    std::string text;
    Slot value{};
    value.t = &text;
    return Evaluate(e, frame, value);
}

// The values the walker works out before it fails, thrown away, then the failure: an object it
// finds first (a method's) is checked alive before the values, one it finds at the failure (or
// a record in an array, its index checked) after them.
void TIfPasScript::FailAfter(const std::vector<Expression>& values, const Failure& failure, Slot* frame) {
    TObjectInstance* first = nullptr;
    if (failure.first && !LiveObject(*failure.first, frame, first)) return;
    if (ReadOnlyThere(failure.argument.variable, failure.argument.slot, frame)) {
        FailAt(failure.argument.at, EVariableExpected);
        return;
    }
    for (const Expression& e : values)
        if (!WorkOut(e, frame)) return;
    if (failure.firstKept && first->freed) {
        FailAt(failure.at, EClassAlreadyFreed);
        return;
    }
    if (failure.record) {
        if (!ElementFound(*failure.object, frame)) return;
    } else if (failure.object) {
        TObjectInstance* instance = nullptr;
        if (!ObjectAt(*failure.object, frame, instance)) return;
        // A with statement's object gone, the name is the global the walker finds instead
        // (refused first while it is read-only).
        if (TIfVariant* global = instance ? nullptr : failure.object->instead) {
            if (global->ReadOnly()) {
                FailAt(failure.at, EVariableExpected);
                return;
            }
        } else if (!Alive(instance, *failure.object)) {
            return;
        }
    }
    Raise(failure);
}

// Is the variable (a global, or what the `var` parameter in `slot` stands for) read-only now?
bool TIfPasScript::ReadOnlyThere(const TIfVariant* variable, int32_t slot, Slot* frame) {
    return (variable && variable->ReadOnly()) || (slot >= 0 && frame[slot].v->ReadOnly());
}

// A statement that fails: what the walker evaluates before, then the failure.
void TIfPasScript::RunFailure(const translated::Statement& s, Slot* frame) {
    const Failure& failure = s.failure;
    if (failure.element && !ElementFound(*failure.element, frame)) return;
    // A read-only target is refused as soon as it is named, before anything after it is read.
    if (ReadOnlyThere(failure.readOnly, failure.readOnlySlot, frame)) {
        FailAt(failure.readOnlyAt >= 0 ? failure.readOnlyAt : failure.at, EVariableExpected);
        return;
    }
    if (s.controlFirst) {
        Slot first{};
        if (!Evaluate(s.value, frame, first)) return;
        (s.global ? s.global->v.i : frame[s.slot].i) = first.i;
    }
    FailAfter(s.prelude, failure, frame);
}

// A with statement's entries as it starts: each object there and alive, and each element it holds
// in its slot.
bool TIfPasScript::StartWith(const translated::Statement& s, Slot* frame, HeldEntries* held) {
    for (const translated::WithEntry& entry : s.entries) {
        if (entry.slot < 0) {
            TObjectInstance* instance = nullptr;
            if (!LiveObject(entry.place, frame, instance)) return false;
            continue;
        }
        TIfVariant* variable = nullptr;
        if (!VariableAt(entry.place, frame, variable)) return false;
        if (entry.object && !Alive(variable->v.object, entry.place)) return false;
        // The variable is held, as the walker refers to it, or its value copied.
        if (entry.copy) {
            frame[entry.slot].v = held->copies.emplace_back(CloneValue(*variable)).get();
        } else {
            held->pins.emplace_back(variable);
            frame[entry.slot].v = variable;
        }
    }
    return true;
}

// A with statement that holds elements: its statement runs while they are held.
bool TIfPasScript::RunHeldWith(const Body& body, const Op& op, Slot* frame, uint32_t base) {
    HeldEntries held;
    held.pins.reserve(op.statement->entries.size());
    return StartWith(*op.statement, frame, &held) && RunPart(body, op, 0, frame, base);
}

// A run-time error in the tried statements is caught: an EXCEPT part runs for it (an Exit's
// steps over it, and the statement after the try goes on), a FINALLY part runs and the error
// goes on. A break or continue leaving them runs the FINALLY part and goes on as it was.
bool TIfPasScript::RunTry(const Body& body, const Op& op, Slot* frame, uint32_t base) {
    const translated::Statement& s = *op.statement;
    if (!s.elseBody) {
        // No handler to find: what one would get fails where the search for it fails.
        Jump jump;
        if (RunPart(body, op, 0, frame, base) || TakeJump(jump) || m_error.code >= ERunTimeErrorBase) {
            m_lastError = m_error;
            m_error.Clear();
            return Raise(s.failure);
        }
        return false;
    }
    if (RunPart(body, op, 0, frame, base))
        return s.finally ? RunPart(body, op, 1, frame, base) : RunSkip(s.skipElse);
    Jump jump;
    if (TakeJump(jump)) {
        const int32_t at = m_jumpAt;
        if (s.finally && !RunPart(body, op, 1, frame, base) && m_jump == Jump::None) return false;
        m_jump = jump;
        m_jumpAt = at;
        return false;
    }
    if (m_error.code < ERunTimeErrorBase) return false;
    const TIFSError caught = m_error;
    m_lastError = caught;
    m_error.Clear();
    if (s.finally) {
        // A break or continue ends the FINALLY part; the error or Exit it ran for goes on.
        Jump ignored;
        if (!RunPart(body, op, 1, frame, base) && !TakeJump(ignored)) return false;
        m_error = caught;
        return false;
    }
    if (!(caught.code == EExitCommand ? RunSkip(s.skipElse) : RunPart(body, op, 1, frame, base)))
        return false;
    m_lastError.Clear();
    return true;
}

// A statement of the main block that names what a procedure's var section declares as it runs:
// translated once it is reached, when the procedure may have run. A break or continue in it
// goes on to the block around it.
bool TIfPasScript::RunDeferred(const translated::Statement& s) {
    m_tokens->SetCursor(s.at);
    const Body* code = LoopTranslation();
    if (!code) return RunStatements(TWithList(), nullptr, Shape::Single);
    SlotRoom<kStackSlots> frame(code->slots);
    return RunCode(*code, -1, frame.Get(), m_nesting, -1);
}

bool TIfPasScript::RunMainCode(const Body& code) {
    // Its own frame: the rounds of its for loops.
    SlotRoom<kStackSlots> frame(code.slots);
    const uint32_t base = m_nesting;
    const bool ok = RunCode(code, -1, frame.Get(), base, -1);
    m_nesting = base;
    Jump jump;
    if (!ok && TakeJump(jump)) {
        // A break or continue outside a loop ends the block where it stands: the walker leaves
        // its cursor on it.
        m_tokens->SetCursor(m_jumpAt);
        return true;
    }
    if (!ok) return false;
    m_tokens->SetCursor(code.end);
    return true;
}

// The array an element operand is in and the element's index. An object's array stays alive
// (`keep`) while a call in the index may free the object, and so does an array held in another
// (`hold`).
[[gnu::always_inline]] inline bool TIfPasScript::ElementPlace(const Operand& o, Slot* frame,
                                                              TIfVariant*& array, size_t& i, TValuePin& keep,
                                                              TValuePin& hold) {
    if (o.inObject) {
        if (!FieldAt(o.object, o.field, frame, array)) return false;
        if (o.calls) keep.Reset(array);
    } else {
        array = FieldOf(o.global ? o.global : frame[o.slot].v, o.path);
    }
    if (!o.outer.empty() && !HeldElement(o.outer, frame, array, hold)) return false;
    return IndexAt(*array, *o.nested, frame, i);
}

// Inlined into both evaluators: a call per operand costs mandelbrot about a tenth of its time.
[[gnu::always_inline]] inline bool TIfPasScript::OperandValue(const Operand& o, Slot* frame, Slot& value) {
    switch (o.source) {
    case Operand::Local:
        CopySlot(value, frame[o.slot], o.kind);
        break;
    case Operand::Reference:
        Load(frame[o.slot].v, o.kind, value);
        break;
    case Operand::Global:
        Load(o.global, o.kind, value);
        break;
    case Operand::Literal:
        CopySlot(value, o.literal, o.kind);
        break;
    case Operand::Result:
        if (!Invoke(*o.call, frame, value)) return false;
        break;
    case Operand::Fails:
        FailAfter(o.outer, *o.failure, frame);
        return false;
    case Operand::Nested:
        if (!Evaluate(*o.nested, frame, value)) return false;
        break;
    case Operand::Element: {
        TIfVariant* array = nullptr;
        TValuePin keep, hold;
        size_t i = 0;
        if (!ElementPlace(o, frame, array, i, keep, hold)) return false;
        LoadElement(*array, i, o.kind, value);
        break;
    }
    case Operand::Field: {
        TIfVariant* field = nullptr;
        if (!FieldAt(o.object, o.field, frame, field)) return false;
        Load(field, o.kind, value);
        break;
    }
    case Operand::Part: {
        TIfVariant* part = nullptr;
        if (!PartAt(o.object, o.path, frame, part)) return false;
        Load(part, o.kind, value);
        break;
    }
    }
    for (Prefix prefix : o.prefixes)
        ApplyPrefix(value, prefix, o.kind);
    return true;
}

bool TIfPasScript::ReadOperand(const Operand& o, Slot* frame, Slot& value) {
    return OperandValue(o, frame, value);
}

// Inlined where it is used: most expressions are quick, and a native call costs more.
[[gnu::always_inline]] inline bool TIfPasScript::Evaluate(const Expression& e, Slot* frame, Slot& out) {
    const Quick& q = e.quick;
    switch (q.shape) {
    case Quick::Local:
        out.i = frame[q.a].i;
        return true;
    case Quick::Constant:
        out.i = q.constant;
        return true;
    case Quick::LocalLocal:
        out.i = QuickStep(frame[q.a].i, frame[q.b].i, q.op);
        return true;
    case Quick::LocalConstant:
        out.i = QuickStep(frame[q.a].i, q.constant, q.op);
        return true;
    case Quick::Pair:
        return EvaluatePair(e, frame, out);
    case Quick::Nodes:
        return EvaluateNodes(e, frame, out);
    case Quick::TextComparison: // out of the way of the numbers' shapes
    case Quick::None:
        break;
    }
    return EvaluateFully(e, frame, out);
}

bool TIfPasScript::CompareTexts(const Expression& e, Slot* frame, Slot& out) {
    const translated::Step& step = e.steps[0];
    const auto text = [&](const Operand& o, char& one) -> std::string_view {
        switch (o.source) {
        case Operand::Literal:
            if (o.kind == Kind::String) return o.text;
            return TextOf(o.literal, o.kind, one);
        case Operand::Reference:
            if (o.kind == Kind::String) return frame[o.slot].v->text;
            return TextOf(Slot{.i = frame[o.slot].v->v.i}, o.kind, one);
        case Operand::Global:
            if (o.kind == Kind::String) return o.global->text;
            return TextOf(Slot{.i = o.global->v.i}, o.kind, one);
        default:
            return TextOf(frame[o.slot], o.kind, one);
        }
    };
    char one, other;
    bool result;
    if (uint16_t code = CompareText(text(e.operands[0], one), step.kind == Kind::Char,
                                    text(e.operands[1], other), step.op, result))
        return FailAt(e.end, code);
    out.i = result ? 1 : 0;
    return true;
}

bool TIfPasScript::EvaluatePair(const Expression& e, Slot* frame, Slot& out) {
    if (StackExhausted()) return FailAt(e.start, EOutOfMemory);
    Slot left, right;
    if (!OperandValue(e.operands[0], frame, left) || !OperandValue(e.operands[1], frame, right)) return false;
    out.i = QuickStep(left.i, right.i, e.quick.op);
    return true;
}

bool TIfPasScript::EvaluateFully(const Expression& e, Slot* frame, Slot& out) {
    if (e.quick.shape == Quick::TextComparison) return CompareTexts(e, frame, out);
    if (e.generic) return EvaluateGeneric(e, frame, out);
    if (StackExhausted()) return FailAt(e.start, EOutOfMemory);
    if (e.texts) return EvaluateTexts(e, frame, out);
    if (e.plain) {
        // Most expressions: a variable, a literal, or one operator between two of them.
        const Operand& first = e.operands[0];
        Slot value;
        CopySlot(value, PlainValue(first, frame), first.kind);
        if (!e.steps.empty() && !Apply(value, PlainValue(e.operands[1], frame), e.steps[0]))
            return FailAt(e.end, StepFailure(value, PlainValue(e.operands[1], frame), e.steps[0]));
        Stored(value, e.kind, e.target, out);
        return true;
    }
    return EvaluateOperands(e, frame, out);
}

// Kept apart from the plain case, whose calls then do not set up room for every operand.
bool TIfPasScript::EvaluateOperands(const Expression& e, Slot* frame, Slot& out) {
    const size_t count = e.operands.size();
    SlotRoom<kStackOperands> room(count);
    Slot* const values = room.Get();
    for (size_t i = 0; i < count; ++i)
        if (!OperandValue(e.operands[i], frame, values[i])) return false;
    for (const translated::Step& step : e.steps)
        if (!Apply(values[step.left], values[step.right], step))
            return FailAt(e.end, StepFailure(values[step.left], values[step.right], step));
    if (e.fits && values[0].o && !InheritsFrom(values[0].o->cls, e.fits)) return FailAt(e.end, ETypeMismatch);
    Stored(values[0], e.kind, e.target, out);
    return true;
}

// The same with texts among the operands: each operand has a text of its own for a value
// that is made (a call's, a literal's, a join's); a variable is read where it lives.
bool TIfPasScript::EvaluateTexts(const Expression& e, Slot* frame, Slot& out) {
    const size_t count = e.operands.size();
    TextLease own(*this, count);
    SlotRoom<kStackOperands> room(count);
    Slot* const values = room.Get();
    for (size_t i = 0; i < count; ++i)
        if (!AnyOperandValue(e.operands[i], frame, values[i], own.At(i))) return false;
    // A text variable that another operand shares (a parameter may stand for a global) is not
    // grown in place.
    bool inPlace = e.appends;
    for (size_t i = 1; i < count && inPlace; ++i)
        inPlace = e.operands[i].kind != Kind::String || values[i].t != values[0].t;
    for (const translated::Step& step : e.steps) {
        if (IsTextKind(step.kind)) {
            if (uint16_t code = TextStep(values[step.left], values[step.right], step, own.At(step.left),
                                         inPlace && step.left == 0))
                return FailAt(e.end, code);
        } else if (!Apply(values[step.left], values[step.right], step)) {
            return FailAt(e.end, EDivideByZero);
        }
    }
    const Slot& value = values[0];
    const Kind target = ValueKind(e);
    if (e.kind == Kind::String && target == Kind::Char) {
        if (value.t->size() != 1) return FailAt(e.end, ETypeMismatch);
        out.i = static_cast<uint8_t>((*value.t)[0]);
    } else if (e.kind == Kind::String) {
        // The expression's own text changes places with the target's, whose buffer it reuses.
        if (value.t == own.At(0))
            out.t->swap(*value.t);
        else if (value.t != out.t)
            out.t->assign(*value.t);
    } else if (e.kind == Kind::Char && target == Kind::String) {
        out.t->assign(1, static_cast<char>(value.i));
    } else {
        Stored(value, e.kind, e.target, out);
    }
    return true;
}

bool TIfPasScript::AnyOperandValue(const Operand& o, Slot* frame, Slot& value, std::string* own) {
    if (o.kind == Kind::String && o.source != Operand::Element) value.t = own;
    if (o.kind != Kind::String || o.source == Operand::Result || o.source == Operand::Nested ||
        o.source == Operand::Element || o.source == Operand::Part) {
        if (!OperandValue(o, frame, value)) return false;
        // An element's text that a call further right may change is read into a copy.
        if (o.copy) {
            own->assign(*value.t);
            value.t = own;
        }
        return true;
    }
    if (o.source == Operand::Literal) {
        value.t->assign(o.text);
        return true;
    }
    TIfVariant* field = nullptr;
    if (o.source == Operand::Field && !FieldAt(o.object, o.field, frame, field)) return false;
    std::string* text = o.source == Operand::Local       ? frame[o.slot].t
                        : o.source == Operand::Reference ? &frame[o.slot].v->text
                        : o.source == Operand::Field     ? &field->text
                                                         : &o.global->text;
    if (o.copy)
        value.t->assign(*text);
    else
        value.t = text;
    return true;
}

bool TIfPasScript::GenericValue(const Expression& e, Slot* frame, TIfVariantPtr& result) {
    if (StackExhausted()) return FailAt(e.start, EOutOfMemory);
    // The operands' values go on the engine's stack of temporaries, which a nested expression
    // grows further: they are found by their place, not by a pointer into it.
    ExpressionFrame own(*this);
    const size_t first = m_temporaries.size();
    std::string text;
    for (const Operand& o : e.operands) {
        TIfVariantPtr value;
        if (o.source == Operand::Nested && o.nested->generic) {
            if (!GenericValue(*o.nested, frame, value)) return false;
        } else if (o.kind == Kind::Variant && o.source == Operand::Element) {
            TIfVariant* array = nullptr;
            TValuePin keep, hold;
            size_t i = 0;
            if (!ElementPlace(o, frame, array, i, keep, hold)) return false;
            value = CloneValue(*array->items[i]);
        } else if (o.kind == Kind::Variant && o.source == Operand::Result) {
            value = NewValue(o.call->proc->header.result);
            Slot made{};
            made.v = value.get();
            if (!Invoke(*o.call, frame, made)) return false;
        } else if (o.kind == Kind::Variant) {
            value = CloneValue(*(o.source == Operand::Global ? o.global : frame[o.slot].v));
        } else if (o.kind == Kind::Class) {
            value = NewValue(m_types.NilType());
        } else {
            Slot read{};
            if (!AnyOperandValue(o, frame, read, &text)) return false;
            value = NewValue(m_types.BuiltinType(o.kind));
            Store(value.get(), read, o.kind);
        }
        m_temporaries.push_back(std::move(value));
    }
    for (const translated::Step& step : e.steps)
        if (uint16_t code = OperateValue(m_types, *m_temporaries[first + step.left],
                                         m_temporaries[first + step.right].get(), step.op))
            return FailAt(e.end, code);
    result = std::move(m_temporaries[first]);
    return true;
}

bool TIfPasScript::EvaluateGeneric(const Expression& e, Slot* frame, Slot& out) {
    TIfVariantPtr result;
    if (!GenericValue(e, frame, result)) return false;
    const Kind kind = ValueKind(e);
    const TIfVariantPtr typed = NewValue(m_types.BuiltinType(kind));
    if (uint16_t code = AssignValue(typed.get(), result.get())) return FailAt(e.end, code);
    if (kind == Kind::String)
        out.t->swap(typed->text);
    else
        Load(typed.get(), kind, out);
    return true;
}

bool TIfPasScript::AssignVariant(TIfVariant* variable, const Expression& e, Slot* frame) {
    TIfVariantPtr value;
    if (!GenericValue(e, frame, value)) return false;
    if (uint16_t code = AssignValue(variable, value.get())) return FailAt(e.end, code);
    return true;
}

// The variable a place names: a local or a global, an element of an array one holds, or a field of
// an object.
bool TIfPasScript::VariableAt(const translated::Object& place, Slot* frame, TIfVariant*& variable) {
    if (place.owner) return FieldAt(*place.owner, place.field, frame, variable);
    if (!place.index) {
        variable = place.global ? place.global : frame[place.slot].v;
        return true;
    }
    TIfVariant& array = place.global ? *place.global : *frame[place.slot].v;
    size_t i = 0;
    if (!IndexAt(array, *place.index, frame, i)) return false;
    variable = array.items[i].get();
    return true;
}

// Is there the element of an array (a local or a global) that a place names by its index? A
// failure finds it, of whatever element type, before it fails.
bool TIfPasScript::ElementFound(const translated::Object& place, Slot* frame) {
    size_t i = 0;
    return IndexAt(place.global ? *place.global : *frame[place.slot].v, *place.index, frame, i);
}

bool TIfPasScript::LiveObject(const translated::Object& object, Slot* frame, TObjectInstance*& instance) {
    return ObjectAt(object, frame, instance) && Alive(instance, object);
}

bool TIfPasScript::ObjectAt(const translated::Object& object, Slot* frame, TObjectInstance*& instance) {
    if (object.owner) {
        TIfVariant* holder = nullptr;
        if (!FieldAt(*object.owner, object.field, frame, holder)) return false;
        instance = holder->v.object;
    } else if (object.cast) {
        Slot value{};
        if (!Evaluate(*object.cast, frame, value)) return false;
        instance = value.o;
    } else if (!object.global && !object.reference && !object.index) {
        instance = frame[object.slot].o;
    } else {
        TIfVariant* variable = nullptr;
        if (!VariableAt(object, frame, variable)) return false;
        instance = variable->v.object;
    }
    return true;
}

// An object found through `object` must be there and not freed.
bool TIfPasScript::Alive(const TObjectInstance* instance, const translated::Object& object) {
    if (!instance) {
        if (object.missing.empty()) return FailAt(object.at, EClassNotCreated);
        m_tokens->SetCursor(object.at);
        return FailWithParam(EUnknownIdentifier, object.missing);
    }
    if (instance->freed) return FailAt(object.at, EClassAlreadyFreed);
    return true;
}

bool TIfPasScript::FieldAt(const translated::Object& object, uint32_t field, Slot* frame,
                           TIfVariant*& variable) {
    TObjectInstance* instance = nullptr;
    if (!ObjectAt(object, frame, instance)) return false;
    if (!instance && object.instead) {
        variable = object.instead;
        return true;
    }
    if (!Alive(instance, object)) return false;
    variable = instance->Field(field);
    return true;
}

bool TIfPasScript::HeldFieldAt(const translated::Object& object, uint32_t field, Slot* frame,
                               TIfVariant*& variable, TValuePin& hold) {
    if (!FieldAt(object, field, frame, variable)) return false;
    hold.Reset(variable);
    return true;
}

bool TIfPasScript::PartAt(const translated::Object& record, const std::vector<uint32_t>& path, Slot* frame,
                          TIfVariant*& variable) {
    if (!VariableAt(record, frame, variable)) return false;
    variable = FieldOf(variable, path);
    return true;
}

TProcedure* TIfPasScript::Dispatch(const Call& call, TTypeRec* cls) const {
    const MethodCall& method = *call.method;
    if (!method.dispatches || !(call.proc->flags & (TProcedure::Virtual | TProcedure::Override)))
        return call.proc;
    if (cls != method.lastClass) {
        // A method's name carries a leading '!'.
        const std::string_view name = std::string_view(call.proc->name).substr(1);
        method.lastFound = FindMethod(method.searchClass, name, method.allowNonPublic, cls);
        method.lastClass = cls;
    }
    return method.lastFound;
}

bool TIfPasScript::HeldElement(const std::vector<Expression>& indices, Slot* frame, TIfVariant*& array,
                               TValuePin& hold) {
    for (const Expression& index : indices) {
        size_t i = 0;
        if (!IndexAt(*array, index, frame, i)) return false;
        hold = ElementValue(*array, i);
        array = hold.Get();
    }
    return true;
}

bool TIfPasScript::IndexAt(const TIfVariant& array, const Expression& index, Slot* frame, size_t& i) {
    Slot slot{};
    if (!Evaluate(index, frame, slot)) return false;
    if (slot.i < 0 || !HasElement(array, static_cast<uint64_t>(slot.i)))
        return FailAt(index.end, EOutOfRange);
    i = static_cast<size_t>(slot.i);
    return true;
}

// The call's arguments in the callee's frame: values evaluated (a text into the next of
// `texts`), and the variables passed for `var` and `const` parameters (a read-only one is
// refused for `var`); a record passed by value that a later argument may change is copied into
// `copies`.
[[gnu::always_inline]] inline bool TIfPasScript::FillArguments(const Call& call, const TProcedure& proc,
                                                               Slot* frame, Slot* values,
                                                               const TextLease* texts, TValuePin* holds,
                                                               TIfVariantPtr* copies) {
    size_t text = 0;
    const size_t count = call.arguments.size();
    for (size_t i = 0; i < count; ++i) {
        const Argument& a = call.arguments[i];
        Slot& argument = values[i];
        if (a.lends) {
            // The variable's own text, handed to the routine as the call starts.
            if (!OperandValue(a.value.operands[0], frame, argument)) return false;
            continue;
        }
        if (a.variant) {
            copies[i] = NewValue(proc.header.params[i].type);
            if (!AssignVariant(copies[i].get(), a.value, frame)) return false;
            argument.v = copies[i].get();
            continue;
        }
        if (!a.byReference) {
            // A plain call passes no texts: the test folds away where this is inlined.
            if (texts && ValueKind(a.value) == Kind::String) argument.t = texts->At(text++);
            if (!Evaluate(a.value, frame, argument)) return false;
            continue;
        }
        if (a.made) {
            copies[i] = NewValue(proc.header.params[i].type);
            Slot made{};
            made.v = copies[i].get();
            if (!Invoke(*a.made, frame, made)) return false;
            argument.v = made.v;
            continue;
        }
        const Reference& r = a.reference;
        TIfVariant* variable = r.global ? r.variable : frame[r.slot].v;
        // Held while the call runs, which may free the object.
        if (r.inObject && !HeldFieldAt(r.object, r.slot, frame, variable, holds[i])) return false;
        argument.v = FieldOf(variable, r.path);
        if (!r.indices.empty() && !HeldElement(r.indices, frame, argument.v, holds[i])) return false;
        argument.v = FieldOf(argument.v, r.member);
        if (proc.header.params[i].mode == pmVar && variable->ReadOnly())
            return FailAt(r.after, EVariableExpected);
        if (a.copied) {
            copies[i] = CloneValue(*argument.v);
            argument.v = copies[i].get();
        }
    }
    return true;
}

// A script procedure on its filled frame: from its tree, or from its tokens.
[[gnu::always_inline]] inline bool TIfPasScript::RunCallee(TProcedure& proc, const Call& call,
                                                           Slot* arguments, Slot& result) {
    const Body* body = Translation(proc);
    if (!body) return InvokeWalked(proc, call, arguments, result);
    CallStackEntry entry(m_callStack, proc);
    return RunBody(proc, *body, arguments, result);
}

// Most calls need none of the general call's preparations.
bool TIfPasScript::Invoke(const Call& call, Slot* frame, Slot& result) {
    if (call.plain) return InvokePlain(call, frame, result);
    if (InvokeAny(call, frame, result)) return true;
    if (call.property && m_error.code == EParameterError) m_error.code = ETypeMismatch;
    return false;
}

bool TIfPasScript::InvokePlain(const Call& call, Slot* frame, Slot& result) {
    Slot arguments[kStackSlots];
    TProcedure& proc = *call.proc;
    if (!FillArguments(call, proc, frame, arguments, nullptr, nullptr, nullptr)) return false;
    m_tokens->SetCursor(call.after);
    return RunCallee(proc, call, arguments, result);
}

bool TIfPasScript::InvokeAny(const Call& call, Slot* frame, Slot& result) {
    // The arguments are the callee's frame, when it runs translated.
    Slot arguments[kStackSlots];
    TProcedure* target = call.proc;
    // A method's object is checked, and its method found, before the arguments are read; a
    // constructor's object is made then.
    Slot* values = arguments;
    if (call.through) {
        Slot held{};
        if (!OperandValue(*call.through, frame, held)) return false;
        if (!held.p.proc) return FailAt(call.dereference, ECommandNotSupported);
        target = held.p.proc;
    } else if (call.method && call.method->inherited) {
        arguments[0].o = frame[0].o;
        ++values;
    } else if (call.method) {
        if (!LiveObject(call.method->object, frame, arguments[0].o)) return false;
        target = Dispatch(call, arguments[0].o->cls);
        ++values;
    } else if (call.construct) {
        arguments[0].o = CreateObject(call.construct);
        ++values;
    } else if (call.classFrom) {
        // A class reference's constructor: the one its class has (every class it may hold has
        // one of this header), for a new object of that class.
        Slot cls{};
        if (!OperandValue(*call.classFrom, frame, cls)) return false;
        if (!cls.c) return FailAt(call.dereference, EClassReferenceNotAssigned);
        const std::string_view name = std::string_view(call.proc->name).substr(1);
        target = FindMethod(cls.c, name, false, nullptr);
        m_tokens->SetCursor(call.dereference);
        if (!target) return FailWithParam(EUnknownIdentifier, std::string(name));
        if (!(target->flags & TProcedure::Constructor)) return Fail(EConstructorExpected);
        if (target->parameters != call.proc->parameters) {
            const Call* reading = OtherHeader(call, *target);
            // Only a class the reference cannot hold has a header nobody read the arguments by.
            if (!reading) return FailAt(call.dereference, ETypeMismatch);
            return InvokeAny(*reading, frame, result);
        }
        arguments[0].o = CreateObject(cls.c);
        ++values;
        if (call.unread) return Raise(*call.unread);
    }
    TProcedure& proc = *target;
    std::optional<TextLease> texts;
    if (call.texts) texts.emplace(*this, call.texts);
    std::unique_ptr<TValuePin[]> holds;
    if (call.holds) holds = std::make_unique<TValuePin[]>(call.arguments.size());
    std::unique_ptr<TIfVariantPtr[]> copies;
    if (call.copies) copies = std::make_unique<TIfVariantPtr[]>(call.arguments.size());
    if (!FillArguments(call, proc, frame, values, texts ? &*texts : nullptr, holds.get(), copies.get()))
        return false;
    if (call.rechecks && arguments[0].o->freed) return FailAt(call.after, EClassAlreadyFreed);
    m_tokens->SetCursor(call.after);
    if (call.host) return InvokeHost(call, arguments, result);
    if (call.frees) {
        CallStackEntry entry(m_callStack, proc);
        return HostAnswered(DestroyObject(arguments[0].o));
    }
    const bool ok = RunCallee(proc, call, arguments, result);
    if (ok && (call.construct || call.classFrom)) result.o = arguments[0].o;
    return ok;
}

// A class reference's constructor call as the header of the constructor found reads it.
const Call* TIfPasScript::OtherHeader(const Call& call, const TProcedure& found) {
    for (const auto& reading : call.otherHeaders)
        if (reading->proc->parameters == found.parameters) return reading.get();
    return nullptr;
}

// The longest text a host routine's text value parameter gets a copy of.
constexpr size_t kCopiedText = 256;

// May argument i's text be lent to the routine? Not when another argument is the same
// variable: the routine must find it there too.
bool TIfPasScript::Lendable(const Call& call, const Slot* arguments, uint32_t i) {
    const std::string* text = arguments[i].t;
    for (uint32_t k = 0; k < call.arguments.size(); ++k) {
        if (k == i) continue;
        const Argument& other = call.arguments[k];
        if (other.byReference ? &FollowReference(arguments[k].v)->text == text
                              : other.lends && arguments[k].t == text)
            return false;
    }
    return true;
}

// A host routine's own argument list and result, refilled; the result starts empty, as a new
// one does. A reference holds on to its variable while the routine runs, and only then.
bool TIfPasScript::InvokeHost(const Call& call, Slot* arguments, Slot& result) {
    HostFrame& host = *call.host;
    const uint32_t count = host.args.Count();
    // Lets go of the variables however the routine ends, and gives lent texts back.
    struct Release {
        const Call& call;
        TIFNamedVariableList& args;
        Slot* arguments;
        uint32_t lent = 0; // bit i: argument i's text is lent
        ~Release() {
            for (uint32_t i = 0; i < args.Count(); ++i) {
                if (call.arguments[i].byReference) args.Value(i)->SetTarget(nullptr);
                if (lent & (1u << i)) args.Value(i)->text.swap(*arguments[i].t);
            }
        }
    } release{call, host.args, arguments};
    for (uint32_t i = 0; i < count; ++i) {
        TIfVariant* value = host.args.Value(i);
        if (call.arguments[i].byReference) {
            value->SetTarget(FollowReference(arguments[i].v));
        } else if (value->Kind() != TypeKind::String) {
            Store(value, arguments[i], value->Kind());
        } else if (!call.arguments[i].lends) {
            value->text.swap(*arguments[i].t);
        } else if (arguments[i].t->size() > kCopiedText && Lendable(call, arguments, i)) {
            value->text.swap(*arguments[i].t);
            release.lent |= 1u << i;
        } else {
            // A short text is copied as fast as it is lent and given back.
            value->text = *arguments[i].t;
        }
    }
    TIfVariant* out = host.result.get();
    if (out) {
        out->text.clear();
        out->v = TIfVariant::Storage{};
    }
    if (!CallHost(*call.proc, out, host.args)) return false;
    if (out) TakeResult(out, out->Kind(), result);
    return true;
}

// The usual argument list: values, and references to the variables passed for `var` and
// `const` parameters.
bool TIfPasScript::InvokeWalked(TProcedure& proc, const Call& call, Slot* arguments, Slot& result) {
    FrameLease lease(*this);
    TIFNamedVariableList& args = lease.List();
    const size_t count = call.arguments.size();
    args.Reserve(static_cast<uint32_t>(count) + 2);
    if (call.method || call.construct || call.classFrom) {
        args.Add(SelfValue(proc, arguments[0].o), "SELF");
        ++arguments;
    }
    for (size_t i = 0; i < count; ++i) {
        const TParameter& param = proc.header.params[i];
        const Argument& a = call.arguments[i];
        TIfVariantPtr value;
        if ((a.byReference && param.mode == pmValue) || a.variant) {
            // A record or an array passed by value, or a VARIANT's value: a copy of its own.
            value = NewValue(param.type);
            AssignValue(value.get(), arguments[i].v);
        } else if (a.byReference) {
            value = MakeReference(arguments[i].v, m_types.VarType());
            if (param.mode == pmConst) value->flags |= vfReadOnly;
        } else {
            value = NewValue(a.value.type ? a.value.type : param.type);
            if (value->Kind() == TypeKind::String)
                value->text.swap(*arguments[i].t);
            else
                Store(value.get(), arguments[i], value->Kind());
        }
        args.Add(std::move(value), param.name, param.hash);
    }
    bool ok = false;
    TIfVariantPtr value = RunProcedure(proc, args, ok);
    if (!ok) return false;
    if (value) TakeResult(value.get(), value->Kind(), result);
    return true;
}

} // namespace corvane::script
