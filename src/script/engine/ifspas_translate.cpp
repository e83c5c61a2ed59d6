// Translates a procedure body, or a loop of the main block, into a tree once, when everything
// in it works on integer, BOOLEAN, SINGLE, DOUBLE and EXTENDED values (and elements of global
// arrays of them) the same way the token walker would. Anything else (other types, with, case,
// try, strings, a name that is not resolved yet, text the walker would reject) is left to the
// walker, so errors stay lazy and keep their positions.
#include "ifspas.h"

#include "ifspas_internal.h"
#include "ifspas_translated.h"

#include <algorithm>
#include <numeric>
#include <optional>

namespace corvane::script {

using namespace translated;

namespace {

std::optional<Kind> KindOf(TTypeRec* type) {
    if (!type) return std::nullopt;
    const TypeKind kind = ResolveAlias(type)->kind;
    if (IsIntegerKind(kind) || kind == TypeKind::Boolean || IsTranslatedReal(kind)) return kind;
    return std::nullopt;
}

bool IsNumber(Kind kind) {
    return IsIntegerKind(kind) || IsTranslatedReal(kind);
}

// Can a value of this kind go to a target of that kind without an error?
bool Assignable(Kind target, Kind value) {
    if (IsTranslatedReal(target)) return IsNumber(value);
    return IsIntegerKind(target) ? IsIntegerKind(value) : value == target;
}

// Number literals take the target's integer type where it has one (not BYTE), so that
// arithmetic on them wraps in the target's width.
Kind LiteralKind(std::optional<Kind> target) {
    const bool takes =
        target && (*target == Kind::ShortInt || *target == Kind::Word || *target == Kind::SmallInt ||
                   *target == Kind::Cardinal || *target == Kind::LongInt);
    return takes ? *target : Kind::LongInt;
}

// Real literals take the target's real type, or EXTENDED.
Kind RealLiteralKind(std::optional<Kind> target) {
    return target && IsTranslatedReal(*target) ? *target : Kind::Extended;
}

// May a translated body call this procedure with plain values, and use what it gives?
bool TakesPlainValues(const TProcedure& proc) {
    if (proc.IsMethod() || proc.header.params.size() > kMaxArguments) return false;
    for (const TParameter& param : proc.header.params)
        if (param.mode != pmValue || !KindOf(param.type)) return false;
    return !proc.IsFunction() || KindOf(proc.header.result);
}

// The kind `left op right` gives on reals, or none when that is an error: a real left side
// keeps its kind, an integer one gives EXTENDED.
std::optional<Kind> CombinedReal(Kind left, Kind right, TOperation op) {
    if (!IsNumber(left) || !IsNumber(right)) return std::nullopt;
    if (IsComparison(op)) return Kind::Boolean;
    switch (op) {
    case TOperation::Add:
    case TOperation::Subtract:
    case TOperation::Multiply:
    case TOperation::Divide:
        return IsTranslatedReal(left) ? left : Kind::Extended;
    default:
        return std::nullopt;
    }
}

// The kind `left op right` gives, when the walker's operator routine gives it without error
// for any values (division by zero aside): integers of any kinds work in the left one's.
std::optional<Kind> Combined(Kind left, Kind right, TOperation op) {
    if (IsTranslatedReal(left) || IsTranslatedReal(right) || op == TOperation::Divide)
        return CombinedReal(left, right, op);
    const bool integers = IsIntegerKind(left) && IsIntegerKind(right);
    if (!integers && !(left == Kind::Boolean && right == Kind::Boolean)) return std::nullopt;
    if (IsComparison(op)) return Kind::Boolean;
    switch (op) {
    case TOperation::And:
    case TOperation::Or:
    case TOperation::Xor:
        return left;
    case TOperation::Add:
    case TOperation::Subtract:
    case TOperation::Multiply:
    case TOperation::IntDiv:
    case TOperation::Mod:
    case TOperation::Shl:
    case TOperation::Shr:
        if (integers) return left;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

bool EndsSingleStatement(TIfTokenKind k) {
    return k == tkSemicolon || k == tkElse || k == tkEnd;
}

} // namespace

class TIfPasScript::Translator {
public:
    // Translates a procedure's body, or without a procedure the loop statement at the cursor
    // of the main block.
    Translator(TIfPasScript& engine, TProcedure* proc) : m_engine(engine), m_proc(proc) {}

    // The tree, or none when the walker must run it; leaves cursor and error as they were.
    std::unique_ptr<Body> Translate() {
        if (m_engine.m_tokens != &m_engine.m_parser) return nullptr;
        if (m_proc && (m_proc->kind != TProcedure::ScriptProcedure || m_proc->body == TProcedure::kNoBody ||
                       !TakesPlainValues(*m_proc)))
            return nullptr;
        const int32_t cursor = Cursor();
        const TIFSError error = m_engine.m_error;
        auto body = std::make_unique<Body>();
        const bool ok = m_proc ? Build(*body) : BuildLoop(*body);
        m_engine.m_tokens->SetCursor(cursor);
        m_engine.m_error = error;
        return ok ? std::move(body) : nullptr;
    }

private:
    struct Name {
        enum What { None, Local, Global, Array, Procedure };
        What what = None;
        uint32_t slot = 0;
        TIfVariant* global = nullptr;
        TProcedure* proc = nullptr;
        Kind kind = Kind::LongInt;
    };

    TIfTokenKind Tk() const { return m_engine.Tk(); }
    void Next() { m_engine.Next(); }
    int32_t Cursor() const { return m_engine.m_tokens->Cursor(); }

    // A loop of the main block, on globals only; it ends where the walker would leave it.
    bool BuildLoop(Body& body) {
        body.declarations = m_engine.DeclarationCount();
        body.block.statements.emplace_back();
        if (!ReadStatement(body.block.statements.back())) return false;
        body.end = Cursor();
        return true;
    }

    bool Build(Body& body) {
        m_engine.m_tokens->SeekToPosition(static_cast<uint32_t>(m_proc->body), m_proc->bodyCursor);
        for (const TParameter& param : m_proc->header.params)
            m_locals.Add(NewValue(param.type), param.name, param.hash);
        body.parameters = m_locals.Count();
        if (m_proc->IsFunction()) {
            body.resultSlot = static_cast<int32_t>(m_locals.Count());
            m_locals.Add(NewValue(m_proc->header.result), kResultName, ResultHash());
        }
        // A var section that declares types of its own is left to the walker.
        const uint32_t types = m_engine.m_types.Count();
        if (Tk() == tkVar) {
            Next();
            if (!m_engine.ParseVarSection(m_locals)) return false;
        }
        if (m_engine.m_types.Count() != types || m_locals.Count() > kMaxSlots) return false;
        for (uint32_t i = 0; i < m_locals.Count(); ++i) {
            const std::optional<Kind> kind = KindOf(m_locals.Value(i)->type);
            if (!kind) return false;
            m_kinds.push_back(*kind);
            body.kinds.push_back(*kind);
            if (i >= body.parameters) Load(m_locals.Value(i), *kind, body.initial.emplace_back());
        }
        body.declarations = m_engine.DeclarationCount();
        if (Tk() != tkBegin) return false;
        body.block.at = Cursor();
        Next();
        return StatementList(body.block, tkEnd);
    }

    // Names resolve as the walker resolves them outside a with statement: types, locals,
    // globals, procedures.
    Name Resolve() const {
        const std::string& text = m_engine.m_tokens->TokenText();
        const uint32_t hash = m_engine.m_tokens->TokenHash();
        const int32_t procedure = m_engine.m_procedureIndex.Find(
            hash, [&](uint32_t k) { return m_engine.m_procedures[k]->name == text; });
        Name name;
        if (m_engine.m_types.Find(text, hash) && procedure < 0) return name;
        if (const int32_t i = m_locals.Find(text, hash); i >= 0) {
            name.what = Name::Local;
            name.slot = static_cast<uint32_t>(i);
            name.kind = m_kinds[name.slot];
            return name;
        }
        if (const int32_t g = m_engine.m_globals.Find(text, hash); g >= 0) {
            TIfVariant* entry = m_engine.m_globals.Value(static_cast<uint32_t>(g));
            // A reference or any other kind is left to the walker; so is an array of anything
            // but integers or booleans.
            const bool array = entry->Kind() == TypeKind::Array;
            const std::optional<Kind> kind = KindOf(array ? entry->type->ext : entry->type);
            if (!kind || entry->Kind() == TypeKind::Var) return name;
            name.what = array ? Name::Array : Name::Global;
            name.global = entry;
            name.kind = *kind;
            return name;
        }
        if (procedure < 0) return name;
        TProcedure* proc = m_engine.m_procedures[static_cast<size_t>(procedure)].get();
        // A function's own name without arguments is its result: left to the walker.
        if (!TakesPlainValues(*proc) ||
            (proc == m_proc && proc->IsFunction() && m_engine.m_tokens->PeekKind() != tkOpenRound))
            return name;
        name.what = Name::Procedure;
        name.proc = proc;
        return name;
    }

    // Statements up to the closer: END (read) or UNTIL (left for the repeat).
    bool StatementList(Scope& scope, TIfTokenKind closer) {
        for (;;) {
            const TIfTokenKind k = Tk();
            if (k == tkSemicolon) {
                Next();
                continue;
            }
            if (k == closer) {
                if (closer == tkEnd) Next();
                return true;
            }
            scope.statements.emplace_back();
            if (!ReadStatement(scope.statements.back())) return false;
        }
    }

    // The statement of an if, for or while: a block, or one statement that must end there.
    bool Single(Scope& scope) {
        scope.at = Cursor();
        if (Tk() == tkBegin) {
            Next();
            if (!StatementList(scope, tkEnd)) return false;
        } else if (!EndsSingleStatement(Tk())) {
            scope.statements.emplace_back();
            if (!ReadStatement(scope.statements.back())) return false;
        }
        return EndsSingleStatement(Tk());
    }

    bool ReadStatement(translated::Statement& s) {
        switch (Tk()) {
        case tkIdentifier:
            return DesignatorStatement(s);
        case tkBegin:
            s.type = Statement::Block;
            s.body = std::make_unique<Scope>();
            s.body->at = Cursor();
            Next();
            return StatementList(*s.body, tkEnd);
        case tkIf:
            return IfStatement(s);
        case tkWhile:
            return WhileStatement(s);
        case tkRepeat:
            return RepeatStatement(s);
        case tkFor:
            return ForStatement(s);
        case tkExit:
        case tkBreak:
        case tkContinue:
            s.type = Tk() == tkExit    ? Statement::Exit
                     : Tk() == tkBreak ? Statement::Break
                                       : Statement::Continue;
            s.at = Cursor();
            Next();
            return true;
        default:
            return false;
        }
    }

    bool DesignatorStatement(translated::Statement& s) {
        s.at = Cursor();
        const Name name = Resolve();
        switch (name.what) {
        case Name::Local:
        case Name::Global:
        case Name::Array:
            // A for loop's own variable is read-only while the loop runs.
            if (name.what == Name::Local && IsLoopControl(name.slot)) return false;
            if (name.what == Name::Array) {
                if (!ReadIndex(s.limit)) return false;
            } else {
                Next();
            }
            if (Tk() != tkAssign) return false;
            s.type = name.what == Name::Local    ? Statement::AssignLocal
                     : name.what == Name::Global ? Statement::AssignGlobal
                                                 : Statement::AssignElement;
            s.slot = name.slot;
            s.global = name.global;
            s.kind = name.kind;
            s.second = Cursor();
            Next();
            return Expr(s.value, tkSemicolon, name.kind);
        case Name::Procedure:
            s.type = Statement::CallOnly;
            s.call = ReadCall(*name.proc);
            return s.call != nullptr;
        case Name::None:
            break;
        }
        return false;
    }

    // NAME '[' expression ']', with the cursor on the name; one index only, and nothing may
    // follow that a plain element does not take.
    bool ReadIndex(Expression& index) {
        Next();
        if (Tk() != tkOpenBlock) return false;
        Next();
        if (!Expr(index, tkCloseBlock, Kind::LongInt) || Tk() != tkCloseBlock) return false;
        Next();
        return Tk() != tkOpenBlock && Tk() != tkPeriod;
    }

    bool IfStatement(translated::Statement& s) {
        s.type = Statement::If;
        s.at = Cursor();
        Next();
        if (!Expr(s.value, tkThen, Kind::Boolean) || Tk() != tkThen) return false;
        Next();
        if (!Branch(s.body, s.skipBody)) return false;
        if (Tk() != tkElse) return true;
        s.hasElse = true;
        s.second = Cursor();
        Next();
        return Branch(s.elseBody, s.skipElse);
    }

    // The statement of an if, for or while, and how the walker steps over it.
    bool Branch(std::unique_ptr<Scope>& body, Skip& skip) {
        body = std::make_unique<Scope>();
        return Single(*body) && LearnSkip(skip, body->at);
    }

    bool WhileStatement(translated::Statement& s) {
        s.type = Statement::While;
        s.at = Cursor();
        Next();
        if (!Expr(s.value, tkDo, Kind::Boolean) || Tk() != tkDo) return false;
        Next();
        return Branch(s.body, s.skipBody);
    }

    bool RepeatStatement(translated::Statement& s) {
        s.type = Statement::Repeat;
        s.at = Cursor();
        s.body = std::make_unique<Scope>();
        s.body->at = s.at;
        Next();
        if (!StatementList(*s.body, tkUntil)) return false;
        Next();
        // A break steps over the whole statement again, from its repeat.
        return Expr(s.value, tkSemicolon, Kind::Boolean) && LearnSkip(s.skipBody, s.at);
    }

    // The control is an integer local or global, found as the walker finds it: locals, then
    // globals. A local's read-only time is known here; a global's is checked as it runs.
    bool ForStatement(translated::Statement& s) {
        s.type = Statement::For;
        s.at = Cursor();
        Next();
        if (Tk() != tkIdentifier) return false;
        const std::string& name = m_engine.m_tokens->TokenText();
        const uint32_t hash = m_engine.m_tokens->TokenHash();
        s.second = Cursor();
        if (const int32_t i = m_locals.Find(name, hash); i >= 0) {
            s.slot = static_cast<uint32_t>(i);
            s.kind = m_kinds[s.slot];
            if (IsLoopControl(s.slot)) return false;
        } else {
            const int32_t g = m_engine.m_globals.Find(name, hash);
            if (g < 0) return false;
            s.global = m_engine.m_globals.Value(static_cast<uint32_t>(g));
            s.kind = s.global->Kind();
        }
        if (!IsIntegerKind(s.kind)) return false;
        Next();
        if (Tk() != tkAssign) return false;
        Next();
        if (!Expr(s.value, tkTo, s.kind)) return false;
        if (Tk() != tkTo && Tk() != tkDownto) return false;
        s.down = Tk() == tkDownto;
        Next();
        if (!Expr(s.limit, tkDo, s.kind) || Tk() != tkDo) return false;
        Next();
        if (s.global) return Branch(s.body, s.skipBody);
        m_loopControls.push_back(s.slot);
        const bool ok = Branch(s.body, s.skipBody);
        m_loopControls.pop_back();
        return ok;
    }

    bool IsLoopControl(uint32_t slot) const {
        return std::find(m_loopControls.begin(), m_loopControls.end(), slot) != m_loopControls.end();
    }

    // Steps over the statement at `at` as the walker does, noting the statement handler calls
    // it makes; it must end where the translation ended.
    bool LearnSkip(Skip& skip, int32_t at) {
        const int32_t end = Cursor();
        skip.at = at;
        m_engine.m_tokens->SetCursor(at);
        m_engine.m_hookLog = &skip.hooks;
        const bool ok = m_engine.SkipStatement();
        m_engine.m_hookLog = nullptr;
        const bool same = ok && Cursor() == end;
        m_engine.m_tokens->SetCursor(end);
        return same;
    }

    // arguments, read against the callee's header as the walker reads them
    std::unique_ptr<Call> ReadCall(TProcedure& proc) {
        auto call = std::make_unique<Call>();
        call->proc = &proc;
        Next();
        const auto& params = proc.header.params;
        if (params.empty()) {
            if (Tk() == tkOpenRound) {
                Next();
                if (Tk() != tkCloseRound) return nullptr;
                Next();
            }
        } else {
            if (Tk() != tkOpenRound) return nullptr;
            Next();
            for (size_t i = 0; i < params.size(); ++i) {
                if (i > 0) {
                    if (Tk() != tkComma) return nullptr;
                    Next();
                }
                call->arguments.emplace_back();
                if (!Expr(call->arguments.back(), tkCloseRound, *KindOf(params[i].type))) return nullptr;
            }
            if (Tk() != tkCloseRound) return nullptr;
            Next();
        }
        // What may follow a designator ([ and .) fails on a plain value.
        if (Tk() == tkOpenBlock || Tk() == tkPeriod) return nullptr;
        call->after = Cursor();
        return call;
    }

    // An expression whose value goes to a target of this kind.
    bool Expr(Expression& e, TIfTokenKind terminator, Kind target) {
        Kind kind;
        bool divides = false;
        if (!ReadExpression(e, terminator, target, kind, divides) || !Assignable(target, kind)) return false;
        // A value of the target's own kind is in its form already.
        if (kind != target) e.target = target;
        return true;
    }

    // expression: operand { operator operand }, reduced level by level as the walker does;
    // `kind` is the kind of its value, `divides` whether it has a '/' of its own. `target` is
    // the kind of what receives it, if any.
    bool ReadExpression(Expression& e, TIfTokenKind terminator, std::optional<Kind> target, Kind& kind,
                        bool& divides) {
        e.start = Cursor();
        std::vector<Kind> kinds;
        std::vector<TExpressionOperator> operators;
        bool expectOperand = true;
        for (;;) {
            const TIfTokenKind k = Tk();
            if (k == terminator || EndsExpression(k)) break;
            if (!expectOperand) {
                const TExpressionOperator op = BinaryOperator(k);
                if (op.level == 0) return false;
                divides = divides || op.op == TOperation::Divide;
                operators.push_back(op);
                Next();
                expectOperand = true;
                continue;
            }
            if (e.operands.size() == kMaxOperands) return false;
            e.operands.emplace_back();
            Kind operandKind;
            if (!ReadOperand(e.operands.back(), target, operandKind)) return false;
            kinds.push_back(operandKind);
            expectOperand = false;
        }
        if (expectOperand) return false;
        std::vector<uint8_t> live(e.operands.size());
        std::iota(live.begin(), live.end(), uint8_t{0});
        for (int level = 1; level <= 3; ++level) {
            size_t i = 0;
            while (i < operators.size()) {
                if (operators[i].level != level) {
                    ++i;
                    continue;
                }
                const uint8_t left = live[i], right = live[i + 1];
                const std::optional<Kind> result = Combined(kinds[left], kinds[right], operators[i].op);
                if (!result) return false;
                const bool real = IsTranslatedReal(kinds[left]) || IsTranslatedReal(kinds[right]) ||
                                  operators[i].op == TOperation::Divide;
                e.steps.push_back({left, right, operators[i].op, kinds[left], kinds[right], real});
                kinds[left] = *result;
                live.erase(live.begin() + static_cast<std::ptrdiff_t>(i + 1));
                operators.erase(operators.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        e.end = Cursor();
        e.plain =
            e.operands.size() <= 2 && std::all_of(e.operands.begin(), e.operands.end(), [](const Operand& o) {
                return (o.source == Operand::Local || o.source == Operand::Literal) && o.prefixes.empty();
            });
        kind = e.kind = kinds[0];
        return true;
    }

    // operand: { '-' | NOT | '+' } ( number | '(' expression ')' | designator ), or a designator
    bool ReadOperand(Operand& o, std::optional<Kind> target, Kind& kind) {
        if (Tk() == tkIdentifier) return Designated(o, kind);
        std::vector<TIfTokenKind> prefixes;
        while (Tk() == tkMinus || Tk() == tkNot || Tk() == tkPlus) {
            prefixes.push_back(Tk());
            Next();
        }
        if (Tk() == tkInteger || Tk() == tkHex) {
            o.source = Operand::Literal;
            kind = LiteralKind(target);
            o.literal.i = WrapInteger(static_cast<int32_t>(m_engine.m_tokens->TokenNumber()), kind);
            Next();
        } else if (Tk() == tkReal) {
            o.source = Operand::Literal;
            kind = RealLiteralKind(target);
            o.literal.r = RoundReal(m_engine.m_tokens->TokenNumber(), kind);
            Next();
        } else if (Tk() == tkOpenRound) {
            // The walker evaluates it into a value that takes whatever type comes; a '/' makes
            // that value EXTENDED first, which only a real fits.
            Next();
            o.source = Operand::Nested;
            o.nested = std::make_unique<Expression>();
            bool divides = false;
            if (!ReadExpression(*o.nested, tkCloseRound, std::nullopt, kind, divides) || Tk() != tkCloseRound)
                return false;
            if (divides) {
                if (!IsTranslatedReal(kind)) return false;
                o.nested->target = kind = Kind::Extended;
            }
            Next();
        } else if (Tk() != tkIdentifier || !Designated(o, kind)) {
            return false;
        }
        for (TIfTokenKind prefix : prefixes) {
            if (prefix == tkMinus) {
                if (!IsNumber(kind)) return false;
                o.prefixes.push_back(Prefix::Negate);
            } else if (prefix == tkNot) {
                if (IsTranslatedReal(kind)) return false;
                o.prefixes.push_back(IsIntegerKind(kind) ? Prefix::NotInteger : Prefix::NotBoolean);
            }
        }
        o.kind = kind;
        return true;
    }

    bool Designated(Operand& o, Kind& kind) {
        const Name name = Resolve();
        switch (name.what) {
        case Name::Local:
        case Name::Global:
            Next();
            if (Tk() == tkOpenBlock || Tk() == tkPeriod) return false;
            o.source = name.what == Name::Local ? Operand::Local : Operand::Global;
            o.slot = name.slot;
            o.global = name.global;
            kind = o.kind = name.kind;
            return true;
        case Name::Array:
            o.source = Operand::Element;
            o.global = name.global;
            o.nested = std::make_unique<Expression>();
            kind = o.kind = name.kind;
            return ReadIndex(*o.nested);
        case Name::Procedure:
            if (!name.proc->IsFunction()) return false;
            o.source = Operand::Result;
            o.call = ReadCall(*name.proc);
            kind = o.kind = *KindOf(name.proc->header.result);
            return o.call != nullptr;
        case Name::None:
            break;
        }
        return false;
    }

    TIfPasScript& m_engine;
    TProcedure* m_proc;
    TIFNamedVariableList m_locals; // laid out as the walker lays them out
    std::vector<Kind> m_kinds;
    std::vector<uint32_t> m_loopControls;
};

translated::Body* TIfPasScript::Translate(TProcedure& proc) {
    if (!TranslateProcedures || proc.kind != TProcedure::ScriptProcedure) return nullptr;
    // A translation made before the last declarations may resolve names differently. The old
    // tree may still be running: it stays.
    if (proc.translation >= 0) proc.translation = TProcedure::kNotTranslated;
    if (proc.translation == TProcedure::kUntranslatable || m_tokens != &m_parser) return nullptr;
    constexpr uint8_t kMaxTranslations = 4;
    std::unique_ptr<Body> body;
    if (proc.translations < kMaxTranslations) {
        ++proc.translations;
        body = Translator(*this, &proc).Translate();
    }
    if (!body) {
        proc.translation = TProcedure::kUntranslatable;
        return nullptr;
    }
    proc.translation = static_cast<int32_t>(m_translations.size());
    m_translations.push_back(std::move(body));
    return m_translations.back().get();
}

translated::Body* TIfPasScript::LoopTranslation() {
    TokenMemo* memo = Memo();
    if (!memo || !TranslateProcedures || memo->loop == TProcedure::kUntranslatable) return nullptr;
    if (memo->loop >= 0) {
        Body* body = m_translations[static_cast<size_t>(memo->loop)].get();
        if (body->declarations == DeclarationCount()) return body;
    }
    // Translated once; a loop whose names changed meaning since runs from its tokens.
    std::unique_ptr<Body> body = memo->loop >= 0 ? nullptr : Translator(*this, nullptr).Translate();
    if (!body) {
        memo->loop = TProcedure::kUntranslatable;
        return nullptr;
    }
    memo->loop = static_cast<int32_t>(m_translations.size());
    m_translations.push_back(std::move(body));
    return m_translations.back().get();
}

} // namespace corvane::script
