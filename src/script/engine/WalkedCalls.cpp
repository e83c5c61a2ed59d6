// Designators (names with their [ . ^ chains) and calls of script procedures and host routines.
#include "script/engine/ifspas.h"

#include "script/engine/Arrays.h"
#include "script/engine/Internals.h"
#include "script/engine/Tree.h"

namespace corvane::script {

namespace {

// Puts the cursor back where it was, however the call ends.
class CursorReturn {
public:
    // The position is taken at construction, so the object has to exist before anything moves the
    // cursor.
    explicit CursorReturn(TIfPascalParser& tokens) : m_tokens(tokens), m_cursor(tokens.Cursor()) {}
    ~CursorReturn() { m_tokens.SetCursor(m_cursor); }
    CursorReturn(const CursorReturn&) = delete;
    CursorReturn& operator=(const CursorReturn&) = delete;

private:
    TIfPascalParser& m_tokens;
    int32_t m_cursor;
};

// Drops what a call appended to a host's argument list, however the call ends.
class ArgumentsTrim {
public:
    // Only the count is remembered: entries present at construction stay in the list, with
    // whatever changes were made to them meanwhile.
    explicit ArgumentsTrim(TIFNamedVariableList& args) : m_args(args), m_count(args.Count()) {}
    ~ArgumentsTrim() { m_args.Truncate(m_count); }
    ArgumentsTrim(const ArgumentsTrim&) = delete;
    ArgumentsTrim& operator=(const ArgumentsTrim&) = delete;

private:
    TIFNamedVariableList& m_args;
    uint32_t m_count;
};

} // namespace

// designator: ( NAME | '(' expression ')' | INHERITED ... ) { '[' indexes ']' | '.' NAME | '^' }
TIfPasScript::Designator TIfPasScript::ReadDesignator(const TWithList& with, TIFNamedVariableList* locals,
                                                      DesignatorMode mode) {
    // Each pass of the loop handles one link and replaces d.value, and so the kind is read afresh
    // at the top. The first token that does not continue the chain is left for the caller; this
    // includes a '^' after something other than a procedure value.
    Designator d;
    if (!StartDesignator(d, with, locals, mode)) {
        d.outcome = Designator::Failed;
        return d;
    }
    for (;;) {
        const TIfTokenKind k = Tk();
        const TypeKind kind = d.value ? d.value->Kind() : TypeKind::Nil;
        const bool linked = k == tkOpenBlock || k == tkPeriod || k == tkDereference;
        bool ok;
        // A property at the end of a chain is returned unread, so the caller gets the property
        // itself and not its value. A variable argument is the exception: it goes on to be
        // refused.
        if (kind == TypeKind::Property && (linked || mode == DesignatorMode::VarArgument))
            ok = ReadChainedProperty(d, mode);
        else if (k == tkOpenBlock)
            ok = ReadIndex(d, with, locals);
        else if (k == tkPeriod)
            ok = ReadMember(d, with, locals, mode);
        else if (k == tkDereference && kind == TypeKind::ProcPtr)
            ok = CallProcValue(d, with, locals, mode);
        else
            return d;
        if (!ok) {
            d.outcome = Designator::Failed;
            return d;
        }
    }
}

// A property met inside a chain is read through its accessor before the chain goes on.
bool TIfPasScript::ReadChainedProperty(Designator& d, DesignatorMode mode) {
    // Reading gives a temporary, which a reference argument could not refer back to. The refusal
    // holds even if the chain would go on.
    if (mode == DesignatorMode::VarArgument) return Fail(EVariableExpected);
    TIfVariantPtr read = ReadProperty(*d.value);
    if (!read) return false;
    d.SetTemporary(std::move(read));
    return true;
}

// '^' arguments: calls the procedure a procedure value holds, with its bound object.
bool TIfPasScript::CallProcValue(Designator& d, const TWithList& with, TIFNamedVariableList* locals,
                                 DesignatorMode mode) {
    if (mode != DesignatorMode::Value) return Fail(EVariableExpected);
    // Copied before the arguments are read, since these may run script code that assigns to the
    // variable holding the procedure value.
    const TIfVariant::ProcValue target = d.value->v.proc;
    if (!target.proc) return Fail(ECommandNotSupported);
    Next();
    bool ok = false;
    // A routine without a result succeeds with a null pointer, so success is judged by ok and not
    // by the result.
    TIfVariantPtr result = CallProcedure(with, target.self, locals, *target.proc, ok);
    if (ok) d.SetTemporary(std::move(result));
    return ok;
}

bool TIfPasScript::StartDesignator(Designator& d, const TWithList& with, TIFNamedVariableList* locals,
                                   DesignatorMode mode) {
    switch (Tk()) {
    case tkIdentifier:
        return ResolveName(d, with, locals, mode);
    case tkOpenRound: {
        if (mode == DesignatorMode::VarArgument) return Fail(EVariableExpected);
        Next();
        // The expression's type is not known beforehand, so the slot is of the general variable
        // type instead of a fixed one.
        TIfVariantPtr slot = NewValue(m_types.VarType());
        if (!EvaluateInto(with, locals, tkCloseRound, slot.get())) return false;
        if (!Consume(tkCloseRound, ECloseRoundExpected)) return false;
        d.SetTemporary(std::move(slot));
        return true;
    }
    case tkInherited:
        if (mode != DesignatorMode::Value) return Fail(EVariableExpected);
        return InheritedDesignator(d, with, locals);
    default:
        return Fail(EIdentifierExpected);
    }
}

// Names resolve in this order: with-list entries, type names, locals, globals, procedures.
bool TIfPasScript::ResolveName(Designator& d, const TWithList& with, TIFNamedVariableList* locals,
                               DesignatorMode mode) {
    const std::string& name = m_tokens->TokenText();
    const uint32_t hash = m_tokens->TokenHash();
    // Read-only status comes from the entry or from what it refers to. A const parameter is a
    // read-only reference to a variable that may itself be writable, so testing the target alone
    // would let the body assign to it.
    auto variable = [&](TIFNamedVariableList& list, uint32_t i) {
        TIfVariant* entry = list.Value(i);
        TIfVariant* target = FollowReference(entry);
        Next();
        d.SetVariable(target, entry->ReadOnly() || target->ReadOnly());
        return true;
    };
    // Inside a with statement names are looked up every time: its entries come first and differ
    // from run to run.
    TokenMemo* memo = NameMemo(with);
    // A remembered position counts only while the number of declarations is unchanged, because a
    // new declaration could give the name another meaning.
    if (memo && memo->declarations == DeclarationCount()) {
        const uint32_t i = memo->nameIndex;
        switch (memo->nameKind) {
        case TokenMemo::Local:
            // A procedure's locals are laid out alike at every call; the name check is cheap.
            if (locals && locals->NameIs(i, name, hash)) return variable(*locals, i);
            break;
        case TokenMemo::Global:
            if (m_globals.NameIs(i, name, hash)) return variable(m_globals, i);
            break;
        case TokenMemo::Routine:
            // No name check here, unlike for variables: the unchanged declaration count is relied
            // on alone. A variable argument skips this and takes the full lookup below.
            if (mode != DesignatorMode::VarArgument)
                return ProcedureDesignator(d, with, locals, mode, *m_procedures[i], nullptr);
            break;
        case TokenMemo::Unknown:
            break;
        }
    }
    // Called for locals, globals and procedures only. Type names and with-list matches are looked
    // up again each time.
    auto remember = [&](TokenMemo::NameKind kind, int32_t i) {
        if (!memo) return;
        memo->nameKind = kind;
        memo->nameIndex = static_cast<uint32_t>(i);
        memo->declarations = DeclarationCount();
    };
    // The first entry with a matching member wins. For objects the return value reports failure
    // and found reports a match, so an object without the member lets the search go on.
    for (TIfVariant* entry : with) {
        TIfVariant* e = FollowReference(entry);
        if (e->Kind() == TypeKind::Class) {
            bool found = false;
            if (!WithObjectMember(d, with, locals, mode, e, found)) return false;
            if (found) return true;
        } else if (e->Kind() == TypeKind::Record) {
            const int32_t field = e->type->record->Find(name, hash);
            if (field >= 0) {
                Next();
                d.SetVariable(e->items[static_cast<size_t>(field)].get(), false);
                return true;
            }
        }
    }
    auto findProcedure = [&] {
        return m_procedureIndex.Find(hash, [&](uint32_t k) { return m_procedures[k]->name == name; });
    };
    // A procedure with the same name takes precedence over the type, and the lookup then goes on
    // through locals and globals as usual.
    if (TTypeRec* type = m_types.Find(name, hash); type && findProcedure() < 0) {
        if (mode == DesignatorMode::VarArgument) return Fail(EVariableExpected);
        // An alias of a class works like the class itself, while INTEGER resolves to LONGINT and
        // ends in EClassTypeExpected.
        type = ResolveAlias(type);
        if (type->kind != TypeKind::Class) return Fail(EClassTypeExpected);
        return ClassTypeDesignator(d, with, locals, type);
    }
    if (locals) {
        const int32_t i = locals->Find(name, hash);
        if (i >= 0) {
            remember(TokenMemo::Local, i);
            return variable(*locals, static_cast<uint32_t>(i));
        }
    }
    const int32_t g = m_globals.Find(name, hash);
    if (g >= 0) {
        remember(TokenMemo::Global, g);
        return variable(m_globals, static_cast<uint32_t>(g));
    }
    const int32_t p = findProcedure();
    if (p < 0) return FailWithParam(EUnknownIdentifier, name);
    if (mode == DesignatorMode::VarArgument) return Fail(EVariableExpected);
    remember(TokenMemo::Routine, p);
    return ProcedureDesignator(d, with, locals, mode, *m_procedures[static_cast<size_t>(p)], nullptr);
}

bool TIfPasScript::ProcedureDesignator(Designator& d, const TWithList& with, TIFNamedVariableList* locals,
                                       DesignatorMode mode, TProcedure& proc, TObjectInstance* self) {
    // Steps past the name first, so the tests below see the token after it.
    Next();
    // In this mode the name is not called: the procedure and its object are packed into a value,
    // and a following '(' is left unread.
    if (mode == DesignatorMode::Address) {
        d.SetTemporary(MakeProcValue(&proc, self));
        return true;
    }
    // Inside function F, a bare F means its result variable, while F(1) or F() is a recursive
    // call. This holds only for the innermost running routine and not for a call through an
    // object. If no result variable is found, the name is called after all.
    if (!self && Tk() != tkOpenRound && proc.IsFunction() && !m_callStack.empty() &&
        m_callStack.back() == &proc) {
        if (TIfVariant* result = ResultVariable(proc, locals)) {
            d.SetVariable(result, false);
            return true;
        }
    }
    bool ok = false;
    TIfVariantPtr result = CallProcedure(with, self, locals, proc, ok);
    if (!ok) return false;
    d.SetTemporary(std::move(result));
    return true;
}

// Finds the result under its reserved name among the locals, where RunProcedure puts it for a
// walked body. Gives null for a procedure or when there are no locals.
TIfVariant* TIfPasScript::ResultVariable(TProcedure& proc, TIFNamedVariableList* locals) {
    if (!locals || !proc.IsFunction()) return nullptr;
    const int32_t i = locals->Find(kResultName, ResultHash());
    return i < 0 ? nullptr : FollowReference(locals->Value(static_cast<uint32_t>(i)));
}

TIfVariantPtr TIfPasScript::MakeProcValue(TProcedure* proc, TObjectInstance* self) {
    // All procedure values share the bare type, so the value's type says nothing about the header;
    // CallProcValue reads that from the procedure itself.
    TIfVariantPtr value = NewValue(m_types.BareProcType());
    value->v.proc = {proc, self};
    return value;
}

// indexes: '[' expression { ',' expression } ']'
bool TIfPasScript::ReadIndex(Designator& d, const TWithList& with, TIFNamedVariableList* locals) {
    // Each pass takes one index, so A[1,2] works like A[1][2]: after the first pass d stands for
    // element 1, which must be an array in turn for the second.
    for (;;) {
        TIfVariant* array = d.value ? FollowReference(d.value) : nullptr;
        // Only a variable can be indexed; an array held as a temporary ends in ETypeMismatch.
        if (d.outcome != Designator::Variable || !array || array->Kind() != TypeKind::Array)
            return Fail(ETypeMismatch);
        // Steps over the '[' on the first pass and over the ',' on later ones.
        Next();
        TIfVariantPtr index = NewValue(m_types.LongIntType());
        if (!EvaluateInto(with, locals, tkCloseBlock, index.get())) return false;
        const int64_t i = ReadInteger(index.get());
        // The sign is tested before the cast, which would turn -1 into a huge unsigned position.
        if (i < 0 || !HasElement(*array, static_cast<uint64_t>(i))) return Fail(EOutOfRange);
        d.SetPart(ElementValue(*array, static_cast<size_t>(i)));
        if (Tk() == tkCloseBlock) {
            Next();
            return true;
        }
        if (Tk() != tkComma) return Fail(ECloseBlockExpected);
    }
}

// member: '.' NAME
bool TIfPasScript::ReadMember(Designator& d, const TWithList& with, TIFNamedVariableList* locals,
                              DesignatorMode mode) {
    TIfVariant* value = d.value ? FollowReference(d.value) : nullptr;
    const TypeKind kind = value ? value->Kind() : TypeKind::Nil;
    if (kind != TypeKind::Record && kind != TypeKind::Class && kind != TypeKind::ClassRef)
        return Fail(ETypeMismatch);
    Next();
    if (Tk() != tkIdentifier) return Fail(EIdentifierExpected);
    if (kind != TypeKind::Record) {
        // The member may outlive a temporary object value: objects belong to the engine.
        TValuePin keep(value);
        // The value may lie inside d.owner. Moving the owner into a local lets ObjectMember refill
        // d while the value stays alive until the return.
        TIfVariantPtr owner = std::move(d.owner);
        return ObjectMember(d, with, locals, mode, value);
    }
    const int32_t field = value->type->record->Find(m_tokens->TokenText(), m_tokens->TokenHash());
    if (field < 0) return FailWithParam(EUnknownIdentifier, m_tokens->TokenText());
    Next();
    d.SetPart(value->items[static_cast<size_t>(field)].get());
    return true;
}

// arguments: [ '(' argument { ',' argument } ')' ], read against the callee's header
bool TIfPasScript::ReadArguments(const TParamList& header, const TWithList& with,
                                 TIFNamedVariableList* locals, TIFNamedVariableList& args) {
    // Without parameters the brackets are optional, so both F and F() are accepted. With
    // parameters they are required.
    if (header.params.empty()) {
        if (Tk() != tkOpenRound) return true;
        Next();
        return Consume(tkCloseRound, ECloseRoundExpected);
    }
    if (!Consume(tkOpenRound, ERoundOpenExpected)) return false;
    // Arguments are evaluated from left to right and appended in header order. Two arguments for
    // three parameters stop with ECommaExpected at the ')'; three for two stop with
    // ERoundCloseExpected at the second comma.
    for (size_t i = 0; i < header.params.size(); ++i) {
        if (i > 0 && !Consume(tkComma, ECommaExpected)) return false;
        if (!ReadArgument(header.params[i], with, locals, args)) return false;
    }
    return Consume(tkCloseRound, ERoundCloseExpected);
}

bool TIfPasScript::ReadArgument(const TParameter& param, const TWithList& with, TIFNamedVariableList* locals,
                                TIFNamedVariableList& args) {
    // A value argument may be any expression. It is evaluated into a fresh value of the
    // parameter's type, so the callee can change it without touching the caller's variable.
    if (param.mode == pmValue) {
        TIfVariantPtr value = NewValue(param.type);
        if (!EvaluateInto(with, locals, tkCloseRound, value.get())) return false;
        args.Add(std::move(value), param.name, param.hash);
        return true;
    }
    Designator d = ReadDesignator(with, locals, DesignatorMode::VarArgument);
    if (d.outcome == Designator::Failed) return false;
    // A var parameter needs a writable variable. The other reference modes also take temporaries
    // and read-only variables.
    if (!d.value || (param.mode == pmVar && (d.outcome == Designator::Temporary || d.readOnly)))
        return Fail(EVariableExpected);
    TIfVariant* target = FollowReference(d.value);
    if (!FitsReferenceParameter(target->type, param.type)) return Fail(ETypeMismatch);
    TIfVariantPtr passed;
    // A temporary would die with d, so it is handed over instead of referred to. If it is the
    // owner's whole value it is moved; if it is only a part, such as one field of a returned
    // record, it is cloned.
    if (d.outcome == Designator::Temporary)
        passed = d.value == d.owner.get() ? std::move(d.owner) : CloneValue(*d.value);
    else
        passed = MakeReference(target, m_types.VarType());
    // The mark goes on what is passed, here often a reference, so the caller's variable stays
    // writable. ResolveName tests the entry as well as its target and so honours it.
    if (param.mode == pmConst) passed->flags |= vfReadOnly;
    args.Add(std::move(passed), param.name, param.hash);
    return true;
}

TIfVariantPtr TIfPasScript::CallProcedure(const TWithList& with, TObjectInstance* self,
                                          TIFNamedVariableList* locals, TProcedure& proc, bool& ok) {
    ok = false;
    FrameLease frame(*this);
    TIFNamedVariableList& args = frame.List();
    // Room for SELF, the parameters and RESULT: a call grows its list without moving it.
    args.Reserve(static_cast<uint32_t>(proc.header.params.size()) + 2);
    // SELF has to come first: RunProcedure takes entry 0 as the object and counts the parameters
    // from 1.
    if (proc.IsMethod()) args.Add(SelfValue(proc, self), "SELF");
    // Read before RunProcedure puts the callee on the call stack. In F(F), written inside F, the
    // inner name therefore still means the running call's result.
    if (!ReadArguments(proc.header, with, locals, args)) return nullptr;
    return RunProcedure(proc, args, ok);
}

TIfVariantPtr TIfPasScript::RunProcedure(TProcedure& proc, TIFNamedVariableList& args, bool& ok) {
    ok = false;
    TIfVariantPtr result = proc.IsFunction() ? NewValue(proc.header.result) : nullptr;
    if (proc.kind == TProcedure::HostRoutine) {
        ok = CallHost(proc, result.get(), args);
        return ok ? std::move(result) : nullptr;
    }
    CallStackEntry entry(m_callStack, proc);
    if (proc.body == TProcedure::kNoBody) {
        RaiseEngineErrorWithParam(EUnsatisfiedForward, proc.name);
        return nullptr;
    }
    // A method the host calls without an object finds its bare names elsewhere: walked.
    const uint32_t self = proc.IsMethod() ? 1 : 0;
    TObjectInstance* object = self ? FollowReference(args.Value(0))->v.object : nullptr;
    const translated::Body* body = self && !object ? nullptr : Translation(proc);
    if (body) {
        translated::Slot arguments[translated::kStackSlots];
        if (self) arguments[0].o = object;
        for (uint32_t i = 0; i < proc.header.params.size(); ++i) {
            // A `var` or `const` argument is a reference: its slot is the variable.
            TIfVariant* argument = FollowReference(args.Value(i + self));
            if (proc.header.params[i].mode != pmValue)
                arguments[i + self].v = argument;
            else
                translated::Load(argument, argument->Kind(), arguments[i + self]);
        }
        CursorReturn cursor(*m_tokens);
        translated::Slot value{};
        // A text result is made in the result's own text.
        if (result) translated::Load(result.get(), result->Kind(), value);
        ok = RunTranslated(proc, *body, arguments, value);
        if (!ok || !result) return nullptr;
        if (result->Kind() != TypeKind::String) translated::Store(result.get(), value, result->Kind());
        return result;
    }
    // RESULT lives among the locals while the body runs and is taken back out after it.
    const uint32_t resultSlot = args.Count();
    if (result) args.Add(std::move(result), kResultName, ResultHash());
    bool bodyOk;
    {
        CursorReturn cursor(*m_tokens);
        m_tokens->SeekToPosition(static_cast<uint32_t>(proc.body), proc.bodyCursor);
        bodyOk = true;
        if (Tk() == tkVar) {
            Next();
            bodyOk = ParseVarSection(args);
        }
        TWithList selfList;
        if (proc.IsMethod()) selfList.push_back(args.Value(0));
        if (bodyOk) bodyOk = ExecuteBlock(selfList, &args, false);
    }
    if (!bodyOk && m_error.code == EExitCommand) {
        m_error.Clear();
        bodyOk = true;
    }
    ok = bodyOk;
    if (!ok || !proc.IsFunction()) return nullptr;
    return args.SetValue(resultSlot, nullptr);
}

bool TIfPasScript::CallHost(TProcedure& proc, TIfVariant* result, TIFNamedVariableList& args) {
    CallStackEntry entry(m_callStack, proc);
    return HostAnswered(proc.handler(*this, m_hostData, proc, result, args));
}

bool TIfPasScript::HostAnswered(uint16_t code) {
    if (code != ENoError && code != EExitCommand) RaiseEngineError(code);
    return m_error.code == ENoError;
}

// Checks arguments handed in by the host (SELF first for methods) against a header, converting
// value arguments and naming every argument after its parameter. Gives the index of the first
// argument that does not fit, or -1.
int32_t TIfPasScript::MisfitArgument(const TProcedure& proc, TIFNamedVariableList& args) {
    // Positions count SELF, so a misfit in a method's first parameter is reported as 1, not 0.
    const uint32_t offset = proc.IsMethod() ? 1 : 0;
    for (uint32_t i = 0; i < proc.header.params.size(); ++i) {
        const TParameter& param = proc.header.params[i];
        TIfVariant* value = args.Value(i + offset);
        // Value arguments are converted in place, so earlier ones stay converted when a later one
        // fails. Other modes need a reference that has a target, since the callee works on the
        // variable behind it.
        const bool fits = param.mode == pmValue
                              ? ConvertForParameter(*value, param.type)
                              : value->Kind() == TypeKind::Var && value->v.target &&
                                    FitsReferenceParameter(FollowReference(value)->type, param.type);
        if (!fits) return static_cast<int32_t>(i + offset);
        // The body finds its parameters by name in this list, so whatever names the host gave must
        // be replaced.
        args.Rename(i + offset, param.name);
    }
    return -1;
}

TIfVariantPtr TIfPasScript::InvokeProcedure(TProcedure& proc, TIFNamedVariableList& args) {
    EntryScope entry(*this);
    // An error that is already set is kept, so the first cause is not overwritten. The position
    // here is an argument index, or -1 when no single argument is to blame.
    auto refuse = [&](int32_t position) {
        if (m_error.code == ENoError) {
            m_error.code = EParameterError;
            m_error.position = position;
            m_error.module = m_moduleName;
        }
        return nullptr;
    };
    if (!m_prepared || m_error.code != ENoError) return refuse(-1);
    const uint32_t offset = proc.IsMethod() ? 1 : 0;
    // The count has to match exactly, and a method needs its object under the name SELF in front,
    // because RunProcedure reads the list by position.
    if (args.Count() != proc.header.params.size() + offset || (offset && args.Name(0) != "SELF"))
        return refuse(-1);
    if (int32_t misfit = MisfitArgument(proc, args); misfit >= 0) return refuse(misfit);
    // RunProcedure adds the result and the body's variables to the host's own list. They are
    // dropped on return, while the converted and renamed arguments remain.
    ArgumentsTrim trim(args);
    bool ok = false;
    // Null can mean failure or a procedure without a result; ok is not passed on, so the error
    // state tells the two apart.
    return RunProcedure(proc, args, ok);
}

} // namespace corvane::script
