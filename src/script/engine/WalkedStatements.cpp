// Statements, run straight from the tokens; branches not taken are stepped over.
#include "script/engine/ifspas.h"

#include "script/engine/Internals.h"
#include "script/engine/Tree.h"

#include <new>
#include <stdexcept>

namespace corvane::script {

namespace {

// Each of these four is balanced by one end or until. An if has no closer of its own, and except
// and finally are left out because they divide a try block without changing its depth.
bool OpensBlock(TIfTokenKind k) {
    return k == tkBegin || k == tkCase || k == tkRepeat || k == tkTry;
}
// Does not say which opener it closes: the skipping code balances a count and accepts either word,
// so a mismatched pair shows up only when the block is run.
bool ClosesBlock(TIfTokenKind k) {
    return k == tkEnd || k == tkUntil;
}

} // namespace

// Turns the opening token into a Shape, which tells RunStatements what ends the list, and steps
// past that token. With skip set, nothing is run and SkipStatement only moves the cursor. The
// nesting check comes first, so both ways are bounded by it.
bool TIfPasScript::ExecuteBlock(const TWithList& with, TIFNamedVariableList* locals, bool skip) {
    NestingScope nesting(*this);
    if (nesting.TooDeep()) return Fail(EOutOfMemory);
    if (skip) return SkipStatement();
    Shape shape = Shape::Single;
    switch (Tk()) {
    case tkRepeat:
        shape = Shape::RepeatBody;
        break;
    case tkTry:
        shape = Shape::TryBody;
        break;
    case tkBegin:
    // TryStatement calls with the cursor on except or finally. From there the handler reads like a
    // begin block and closes with the try's own end.
    case tkExcept:
    case tkFinally:
        shape = Shape::Bracketed;
        break;
    default:
        break;
    }
    // A single statement keeps its first token, since RunStatements chooses the handler by it.
    if (shape != Shape::Single) Next();
    return RunStatements(with, locals, shape);
}

// Runs the statement of an if, case, for, while or with as a whole statement: a repeat or try
// there runs with its until or its handler, not as a bare body.
bool TIfPasScript::ExecuteStatement(const TWithList& with, TIFNamedVariableList* locals) {
    NestingScope nesting(*this);
    if (nesting.TooDeep()) return Fail(EOutOfMemory);
    if (Tk() != tkBegin) return RunStatements(with, locals, Shape::Single);
    Next();
    return RunStatements(with, locals, Shape::Bracketed);
}

// Loops over tokens, handing each statement to its handler, until a token ends the shape. On
// success a single statement leaves the cursor on the semicolon, else or end that follows it, a
// bracketed list moves past its end, a repeat body stops on until, and a try body on except or
// finally. Callers rely on these positions. A break or continue also returns true, with the cursor
// on that word.
bool TIfPasScript::RunStatements(const TWithList& with, TIFNamedVariableList* locals, Shape shape) {
    const bool single = shape == Shape::Single;
    // Running out of memory anywhere in a statement is the script's error at the statement.
    int32_t at = m_tokens->Cursor();
    try {
        for (;;) {
            // Taken anew for each statement, because the handlers move the cursor and a failure
            // must be reported where the statement began.
            at = m_tokens->Cursor();
            bool ok = true;
            switch (Tk()) {
            case tkIdentifier:
            case tkOpenRound:
            case tkInherited:
                ok = DesignatorStatement(with, locals);
                break;
            case tkSemicolon:
                // The semicolon is left for the caller: IfStatement must see that no else follows,
                // and CaseStatement steps over it itself.
                if (single) return true;
                Next();
                break;
            case tkBegin:
                ok = ExecuteBlock(with, locals, false);
                break;
            case tkIf:
                ok = IfStatement(with, locals);
                break;
            case tkCase:
                ok = CaseStatement(with, locals);
                break;
            case tkFor:
            case tkWhile:
            case tkRepeat:
                // A main block loop on integers and booleans runs translated.
                if (const translated::Body* loop = !locals && with.empty() ? LoopTranslation() : nullptr)
                    ok = RunMainCode(*loop);
                else if (Tk() == tkFor)
                    ok = ForStatement(with, locals);
                else if (Tk() == tkWhile)
                    ok = WhileStatement(with, locals);
                else
                    ok = RepeatStatement(with, locals);
                break;
            case tkWith:
                ok = WithStatement(with, locals);
                break;
            case tkTry:
                ok = TryStatement(with, locals);
                break;
            case tkExit:
                // Exit travels as an error code, so every handler that passes on a false result
                // unwinds without a check of its own.
                return Fail(EExitCommand);
            case tkBreak:
            case tkContinue:
                // The cursor stays on the word, and that is the only signal of the jump. An
                // enclosing begin block meets the same token and returns in turn, until a loop or
                // TryStatement looks at it.
                return true;
            case tkElse:
                // After a single statement the else belongs to the if or case around it, which
                // finds the cursor still here.
                return single || Fail(EErrorInStatement);
            case tkEnd:
                if (shape == Shape::Bracketed) {
                    Next();
                    return true;
                }
                if (single) return true;
                return Fail(shape == Shape::TryBody ? EExceptExpected : EUntilExpected);
            case tkUntil:
                if (shape == Shape::RepeatBody) return true;
                return Fail(shape == Shape::TryBody ? EExceptExpected : EEndExpected);
            case tkExcept:
            case tkFinally:
                if (shape == Shape::TryBody) return true;
                return Fail(shape == Shape::RepeatBody ? EUntilExpected : EEndExpected);
            case tkEndOfText:
                return Fail(EUnexpectedEndOfFile);
            default:
                return Fail(EErrorInStatement);
            }
            if (!ok) return false;
        }
    } catch (const std::bad_alloc&) {
        // Nested calls have their own try, so the innermost statement being run is the one
        // reported.
        return FailAt(at, EOutOfMemory);
    } catch (const std::length_error&) {
        return FailAt(at, EOutOfMemory);
    }
}

// Steps over one statement or block without running it.
bool TIfPasScript::SkipStatement() {
    // Except and finally are accepted here because TryStatement skips an unused handler from its
    // first word.
    if (OpensBlock(Tk()) || Tk() == tkExcept || Tk() == tkFinally) return SkipBlock();
    // A statement without blocks ends where it ended last time; one with blocks is stepped
    // over again, since the statement handler sees each of them.
    TokenMemo* memo = Memo();
    // A negative statementEnd means that no end has been recorded yet.
    if (memo && memo->statementEnd >= 0) {
        m_tokens->SetCursor(memo->statementEnd);
        return true;
    }
    // Counts the ifs still waiting for an else. In "if a then b else c else d" the count goes to 1
    // at the if and back to 0 at the first else, so the second else ends the statement: it belongs
    // to an if outside.
    int innerIfs = 0;
    for (;;) {
        const TIfTokenKind k = Tk();
        if (k == tkEndOfText) return Fail(EUnexpectedEndOfFile);
        if (k == tkSemicolon || ClosesBlock(k) || (k == tkElse && innerIfs == 0)) {
            // The terminator itself is not stepped over, so the caller can tell an else from a
            // semicolon.
            if (memo) memo->statementEnd = m_tokens->Cursor();
            return true;
        }
        if (k == tkElse) {
            --innerIfs;
            Next();
        } else if (OpensBlock(k)) {
            memo = nullptr;
            if (!StatementHook() || !SkipBlock()) return false;
        } else {
            if (k == tkIf) ++innerIfs;
            Next();
        }
    }
}

// Steps over a block from its opening token to the closer that balances it; a repeat block
// takes its until condition with it.
bool TIfPasScript::SkipBlock() {
    const bool isRepeat = Tk() == tkRepeat;
    // Fetched before the cursor moves, so the closer is remembered under the opening token.
    TokenMemo* memo = Memo();
    if (memo && memo->blockCloser >= 0) {
        m_tokens->SetCursor(memo->blockCloser);
    } else {
        Next();
        // The opener counts as 1. In "begin a; case x of 1: b; end; end" the depth goes 1, 2, 1,
        // 0, and the second end is the closer.
        int depth = 1;
        const TIfTokenKind closer = m_tokens->AdvanceUntil([&depth](TIfTokenKind k) {
            if (OpensBlock(k))
                ++depth;
            else if (ClosesBlock(k))
                --depth;
            return depth == 0;
        });
        if (closer == tkEndOfText) return Fail(EUnexpectedEndOfFile);
        if (memo) memo->blockCloser = m_tokens->Cursor();
    }
    Next();
    // The cursor is now past the closer. For a repeat that is the start of the until condition,
    // which SkipStatement passes over like a statement.
    return !isRepeat || SkipStatement();
}

// statement: designator [ ':=' expression ]
bool TIfPasScript::DesignatorStatement(const TWithList& with, TIFNamedVariableList* locals) {
    if (!StatementHook()) return false;
    Designator d = ReadDesignator(with, locals, DesignatorMode::Value);
    if (d.outcome == Designator::Failed) return false;
    // A temporary means the designator was complete in itself, such as a call; its result is
    // dropped.
    if (d.outcome == Designator::Temporary) return true;
    if (d.readOnly) return Fail(EVariableExpected);
    if (!Consume(tkAssign, EAssignmentExpected)) return false;
    if (d.value->Kind() != TypeKind::Property) return EvaluateInto(with, locals, tkSemicolon, d.value);
    // A property has no storage to evaluate into, so the value is built in a temporary and written
    // only if the expression succeeded.
    TIfVariantPtr value = NewValue(m_types.VarType());
    return EvaluateInto(with, locals, tkSemicolon, value.get()) && WriteProperty(*d.value, value.get());
}

// if-statement: IF expression THEN statement [ ELSE statement ]
bool TIfPasScript::IfStatement(const TWithList& with, TIFNamedVariableList* locals) {
    if (!StatementHook()) return false;
    Next();
    TIfVariant condition; // private to this statement: it lives on the stack
    RetypeValue(condition, m_types.BooleanType());
    // The terminator must be given: then is not among the words that EndsExpression knows.
    if (!EvaluateInto(with, locals, tkThen, &condition)) return false;
    if (!Consume(tkThen, EThenExpected)) return false;
    if (ReadBoolean(&condition)) {
        if (!ExecuteStatement(with, locals)) return false;
        // A break in the statement just run leaves the cursor on that word, not on else, so this
        // returns and the jump reaches the loop.
        if (Tk() != tkElse) return true;
        if (!StatementHook()) return false;
        Next();
        return ExecuteBlock(with, locals, true);
    }
    // Skipping stops on the else that pairs with this if, since those of inner ifs are counted off
    // on the way.
    if (!ExecuteBlock(with, locals, true)) return false;
    if (Tk() != tkElse) return true;
    Next();
    if (!StatementHook()) return false;
    return ExecuteStatement(with, locals);
}

// case-statement: CASE expression OF { label { ',' label } ':' statement [ ';' ] }
//                 [ ELSE statement [ ';' ] ] END
bool TIfPasScript::CaseStatement(const TWithList& with, TIFNamedVariableList* locals) {
    // Walks the arms in order and runs at most one, the first with an equal label. With x = 2 and
    // the arms "1, 2: a; 2: b;", a runs and b is stepped over. Labels of later arms are still
    // evaluated, because that is how the cursor gets past them.
    Next();
    TIfVariantPtr selector = NewValue(m_types.VarType());
    if (!EvaluateInto(with, locals, tkOf, selector.get())) return false;
    if (!Consume(tkOf, EOfExpected)) return false;
    bool matched = false;
    for (;;) {
        if (Tk() == tkEnd) {
            Next();
            return true;
        }
        if (Tk() == tkElse) {
            Next();
            if (!(matched ? ExecuteBlock(with, locals, true) : ExecuteStatement(with, locals))) return false;
            if (Tk() == tkSemicolon) Next();
            return Consume(tkEnd, EEndExpected);
        }
        if (!StatementHook()) return false;
        bool hit = false;
        for (;;) {
            // Built anew for each label, with the selector's type, because the comparison below
            // overwrites its left side with the boolean answer. The selector stands on the right
            // and stays intact for the next label.
            TIfVariantPtr label = NewValue(selector->type);
            if (!EvaluateInto(with, locals, tkColon, label.get())) return false;
            if (!Operate(*label, selector.get(), TOperation::Equal)) return false;
            // Keeps an earlier hit in the same list, so "1, 2:" matches when x is 1 although the
            // label 2 then fails.
            hit = ReadBoolean(label.get()) || hit;
            if (Tk() != tkComma) break;
            Next();
        }
        if (!Consume(tkColon, EColonExpected)) return false;
        const bool run = hit && !matched;
        matched = matched || hit;
        if (!(run ? ExecuteStatement(with, locals) : ExecuteBlock(with, locals, true))) return false;
        if (Tk() == tkSemicolon) Next();
    }
}

// for-statement: FOR NAME ':=' expression ( TO | DOWNTO ) expression DO statement
bool TIfPasScript::ForStatement(const TWithList& with, TIFNamedVariableList* locals) {
    Next();
    if (Tk() != tkIdentifier) return Fail(EIdentifierExpected);
    const std::string& name = m_tokens->TokenText();
    const uint32_t hash = m_tokens->TokenHash();
    TIfVariant* entry = nullptr;
    // Locals are searched first, so a local hides a global of the same name.
    if (locals) {
        const int32_t i = locals->Find(name, hash);
        if (i >= 0) entry = locals->Value(static_cast<uint32_t>(i));
    }
    if (!entry) {
        const int32_t g = m_globals.Find(name, hash);
        if (g < 0) return FailWithParam(EUnknownIdentifier, name);
        entry = m_globals.Value(static_cast<uint32_t>(g));
    }
    TIfVariant* control = FollowReference(entry);
    if (entry->ReadOnly() || control->ReadOnly()) return Fail(EVariableExpected);
    if (!IsIntegerKind(control->Kind())) return Fail(EIntegerVariableExpected);
    // Held until the return, since control is used by pointer across expressions and a body that
    // run script code.
    TValuePin pin(control);
    Next();
    if (!Consume(tkAssign, EAssignmentExpected)) return false;
    if (!EvaluateInto(with, locals, tkTo, control)) return false;
    // Must be read now: the end value is evaluated into the same variable and overwrites the
    // start. Until then the variable holds the start, so "for i := 1 to i + 3" ends at 4.
    const int64_t start = ReadInteger(control);
    const bool down = Tk() == tkDownto;
    if (!down && Tk() != tkTo) return Fail(EToExpected);
    Next();
    if (!EvaluateInto(with, locals, tkDo, control)) return false;
    const int64_t end = ReadInteger(control);
    if (!Consume(tkDo, EDoExpected)) return false;
    const int32_t body = m_tokens->Cursor();
    {
        // Begins only after both bounds are evaluated, as they are written through control.
        ReadOnlyWhileLooping readOnly(control);
        // The rounds are fixed before the first one: 5 downto 3 gives 5 - 3 + 1 = 3, and 5 to 3
        // gives -1, so the body never runs. Counting rounds instead of comparing control lets a
        // loop end at its type's largest value without wrapping.
        const int64_t rounds = down ? start - end + 1 : end - start + 1;
        for (int64_t round = 0; round < rounds; ++round) {
            if (!StatementHook()) return false;
            WriteInteger(control, down ? start - round : start + round);
            if (!ExecuteStatement(with, locals)) return false;
            if (Tk() == tkBreak) break;
            m_tokens->SetCursor(body);
        }
    }
    // Whether by break, by the last round or with no round at all, the loop is left by skipping
    // the body once from its start, which puts the cursor behind it.
    m_tokens->SetCursor(body);
    return ExecuteBlock(with, locals, true);
}

// while-statement: WHILE expression DO statement
bool TIfPasScript::WhileStatement(const TWithList& with, TIFNamedVariableList* locals) {
    Next();
    const int32_t conditionAt = m_tokens->Cursor();
    TIfVariant condition; // private to this statement: it lives on the stack
    RetypeValue(condition, m_types.BooleanType());
    // Evaluated once outside the loop, which also finds where the body starts; that position is
    // needed even if the condition is false at once.
    if (!EvaluateInto(with, locals, tkDo, &condition)) return false;
    if (!Consume(tkDo, EDoExpected)) return false;
    const int32_t body = m_tokens->Cursor();
    while (ReadBoolean(&condition)) {
        if (!StatementHook()) return false;
        if (!ExecuteStatement(with, locals)) return false;
        if (Tk() == tkBreak) break;
        // A continue needs no test of its own: whatever word the body stopped on, the cursor goes
        // back to the condition.
        m_tokens->SetCursor(conditionAt);
        if (!EvaluateInto(with, locals, tkDo, &condition)) return false;
        m_tokens->SetCursor(body);
    }
    m_tokens->SetCursor(body);
    return ExecuteBlock(with, locals, true);
}

// repeat-statement: REPEAT statements UNTIL expression
bool TIfPasScript::RepeatStatement(const TWithList& with, TIFNamedVariableList* locals) {
    // This is the repeat word itself, not the first statement, because ExecuteBlock needs it both
    // to run the body and to skip it.
    const int32_t start = m_tokens->Cursor();
    TIfVariant condition; // private to this statement: it lives on the stack
    RetypeValue(condition, m_types.BooleanType());
    for (;;) {
        m_tokens->SetCursor(start);
        if (!StatementHook()) return false;
        if (!ExecuteBlock(with, locals, false)) return false;
        if (Tk() == tkBreak) {
            // Skipping from repeat also passes the until condition, which is not evaluated after a
            // break.
            m_tokens->SetCursor(start);
            return ExecuteBlock(with, locals, true);
        }
        if (!Consume(tkUntil, EUntilExpected)) return false;
        if (!EvaluateInto(with, locals, tkSemicolon, &condition)) return false;
        if (ReadBoolean(&condition)) return true;
    }
}

// with-statement: WITH designator { ',' designator } DO statement
bool TIfPasScript::WithStatement(const TWithList& with, TIFNamedVariableList* locals) {
    Next();
    // Owns what inner points to, so it must outlive the statement run at the end.
    std::vector<TIfVariantPtr> entries;
    TWithList inner;
    for (;;) {
        Designator d = ReadDesignator(with, locals, DesignatorMode::Value);
        if (d.outcome == Designator::Failed) return false;
        if (d.value && d.value->Kind() == TypeKind::Property) {
            TIfVariantPtr read = ReadProperty(*d.value);
            if (!read) return false;
            // From here on the value counts as a temporary. If it is a record, changes made to it
            // in the body are not written back to the property.
            d.SetTemporary(std::move(read));
        }
        TIfVariant* value = d.value ? FollowReference(d.value) : nullptr;
        if (!value || (value->Kind() != TypeKind::Record && value->Kind() != TypeKind::Class))
            return Fail(EClassTypeExpected);
        if (value->Kind() == TypeKind::Class) {
            if (!value->v.object) return Fail(EClassNotCreated);
            if (value->v.object->freed) return Fail(EClassAlreadyFreed);
        }
        // A variable is entered by reference, so assignments in the body reach it. A temporary is
        // moved in, or copied when the value is only a part of what the designator owns, since the
        // designator is gone after this round.
        if (d.outcome == Designator::Variable)
            entries.push_back(MakeReference(value, m_types.VarType()));
        else
            entries.push_back(d.value == d.owner.get() ? std::move(d.owner) : CloneValue(*value));
        inner.push_back(entries.back().get());
        if (Tk() == tkDo) break;
        if (!Consume(tkComma, ECommaExpected)) return false;
    }
    Next();
    // Entries of enclosing with statements stay visible, placed after the ones opened here.
    inner.insert(inner.end(), with.begin(), with.end());
    return ExecuteStatement(inner, locals);
}

// Finds this try statement's own except or finally, stepping over nested blocks whole.
bool TIfPasScript::SkipToHandler(int32_t tryCursor) {
    m_tokens->SetCursor(tryCursor);
    Next();
    for (int depth = 0;;) {
        const TIfTokenKind k = Tk();
        if (k == tkEndOfText) return Fail(EUnexpectedEndOfFile);
        if (depth == 0 && (k == tkExcept || k == tkFinally)) return true;
        if (OpensBlock(k)) {
            ++depth;
        } else if (ClosesBlock(k)) {
            if (depth == 0) return Fail(EExceptExpected);
            --depth;
        }
        Next();
    }
}

// try-statement: TRY statements ( EXCEPT | FINALLY ) statements END
bool TIfPasScript::TryStatement(const TWithList& with, TIFNamedVariableList* locals) {
    const int32_t start = m_tokens->Cursor();
    // The try word selects the try body shape, so normal success leaves the cursor on except or
    // finally.
    if (ExecuteBlock(with, locals, false)) {
        if (Tk() == tkBreak || Tk() == tkContinue) {
            // Leaving the try body through break or continue still runs its finally part.
            const int32_t jump = m_tokens->Cursor();
            if (!SkipToHandler(start)) return false;
            if (Tk() == tkFinally && !ExecuteBlock(with, locals, false)) return false;
            // Back on the break or continue, so that the enclosing loop still sees the jump after
            // the finally part has run.
            m_tokens->SetCursor(jump);
            return true;
        }
        // Without an error an except part is stepped over and a finally part is run.
        return ExecuteBlock(with, locals, Tk() == tkExcept);
    }
    // Codes below this base are not catchable: they pass through without running either kind of
    // handler.
    if (m_error.code < ERunTimeErrorBase) return false;
    // A local copy is needed because m_error is cleared for the handler to run, and a try inside
    // the handler can replace m_lastError.
    const TIFSError caught = m_error;
    m_lastError = caught;
    m_error.Clear();
    if (!SkipToHandler(start)) return false;
    if (Tk() == tkFinally) {
        if (!ExecuteBlock(with, locals, false)) return false;
        // The finally part does not end the error: it is put back and goes on outward. If the
        // finally part fails itself, its own error goes on instead.
        m_error = caught;
        return false;
    }
    if (!ExecuteBlock(with, locals, caught.code == EExitCommand)) return false;
    m_lastError.Clear();
    return true;
}

} // namespace corvane::script
