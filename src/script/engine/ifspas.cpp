#include "script/engine/ifspas.h"

#include "script/engine/Internals.h"
#include "script/engine/Tree.h"

namespace corvane::script {

TIfPasScript::TIfPasScript(void* hostData) : m_hostData(hostData) {}

TIfPasScript::~TIfPasScript() {
    // A cleanup handler that throws cannot be reported from here; the rest is still freed.
    try {
        ReleaseRunState();
    } catch (...) {
    }
}

// ---------------------------------------------------------------------------------------------
// Errors

void TIfPasScript::RaiseEngineError(uint16_t code) {
    RaiseEngineErrorWithParam(code, std::string());
}

void TIfPasScript::RaiseEngineErrorWithParam(uint16_t code, std::string param) {
    if (code == ENoError) {
        m_error.Clear();
        return;
    }
    // The first error wins: failures reported while the calls unwind must not replace the code and
    // position of the cause.
    if (m_error.code != ENoError) return;
    m_error.code = code;
    // The position counts within whichever text m_tokens is reading, the script's or a
    // declaration's.
    m_error.position = static_cast<int32_t>(m_tokens->TokenPosition());
    m_error.parameter = std::move(param);
    m_error.module = m_moduleName;
}

bool TIfPasScript::Fail(uint16_t code) {
    RaiseEngineError(code);
    return false;
}

bool TIfPasScript::FailWithParam(uint16_t code, std::string param) {
    RaiseEngineErrorWithParam(code, std::move(param));
    return false;
}

namespace {

// Out of line, so that the handler's call, made before every statement, needs no room of its
// own on the stack.
[[gnu::noinline]] void NoteHook(std::vector<int32_t>& log, int32_t cursor) {
    log.push_back(cursor);
}

} // namespace

bool TIfPasScript::StatementHook() {
    // The log takes precedence over the handler and records the token cursor, not the text
    // position that AskHandler passes on.
    if (m_hookLog) {
        NoteHook(*m_hookLog, m_tokens->Cursor());
        return true;
    }
    return !StatementHandler || AskHandler();
}

bool TIfPasScript::Refused(uint16_t answer) {
    RaiseEngineError(answer);
    return m_error.code == ENoError;
}

// ---------------------------------------------------------------------------------------------
// Life cycle

void TIfPasScript::ResetTables() {
    m_unitMode = false;
    m_moduleName = "MAIN";
    m_usedUnits.Clear();
    m_globals.Clear();
    m_procedures.clear();
    m_procedureIndex.Clear();
    m_translations.clear();
    m_mainTranslation = TProcedure::kNotTranslated;
    m_varSectionEnums.clear();
    m_namesDeclaredLater.clear();
    m_namesDeclaredLaterFound = false;
    m_types.Clear();
    m_types.RegisterBuiltins();
    RegisterTObject();
    AddGlobal("TRUE", m_types.BooleanType(), true)->v.i = 1;
    AddGlobal("FALSE", m_types.BooleanType(), true);
    AddGlobal("NIL", m_types.NilType(), true);
    m_usedUnits.Add("SYSTEM");
    m_prepared = true;
}

void TIfPasScript::PrepareScript(std::string_view text) {
    if (m_entryDepth > 0) return; // never under a running script's feet
    EntryScope entry(*this);
    m_error.Clear();
    const TIfPascalParser::TokenizeResult scanned = m_parser.Tokenize(text);
    if (!scanned.ok) {
        // Indexed by the scan result, so the entries must keep the order of its values: a result
        // of 1 gives ECommentError.
        static constexpr uint16_t kScanErrors[] = {ENoError, ECommentError, EStringError, ECharError,
                                                   ESyntaxError};
        // The text's own header was never read, and the old script's name and positions mean
        // nothing for it.
        m_moduleName = "MAIN";
        // The previous script's tables and m_prepared stay as they were on this path, so the
        // negative position is what keeps RunMainBlock from running anything.
        m_mainBlock = -1;
        m_error.code = kScanErrors[scanned.scan];
        m_error.position = static_cast<int32_t>(scanned.errorOffset);
        m_error.module = m_moduleName;
        return;
    }
    // ReleaseRunState acts only at entry depth zero, so the work is called directly here. It runs
    // the old script's cleanup handlers before the tables are rebuilt.
    FreeRunState();
    m_memos.clear();
    // One blank memo per token, since Memo() looks them up by the token cursor.
    m_memos.resize(static_cast<size_t>(m_parser.Count()));
    ResetTables();
    // The tables are ready by now, so the host can register its own names before the script's
    // declarations are read. The answer is ignored, and an error left by the request is cleared.
    if (UnitRequestHandler) UnitRequestHandler(m_hostData, *this, "SYSTEM");
    m_error.Clear();
    m_mainBlock = -1;
    m_parser.Rewind();
    ReadDeclarations();
}

void TIfPasScript::RunMainBlock() {
    if (m_entryDepth > 0) return;
    EntryScope entry(*this);
    m_callStack.clear();
    if (!m_prepared || m_mainBlock < 0) return;
    m_error.Clear();
    // The block is remembered as a text position, not as a token cursor, hence the seek.
    m_tokens->SeekToPosition(static_cast<uint32_t>(m_mainBlock));
    // A unit's block is its closing `end`: there is nothing to run before the period.
    bool ran;
    if (m_unitMode && Tk() == tkEnd) {
        Next();
        ran = true;
    } else if (const translated::Body* main = MainTranslation()) {
        ran = RunMainCode(*main);
    } else {
        ran = ExecuteBlock(TWithList(), nullptr, false);
    }
    // The period is checked only after a block that ran to its end; after a failure the cursor may
    // stand anywhere.
    if (ran && Tk() != tkPeriod) RaiseEngineError(EPeriodExpected);
    // An exit command travels as an error code to unwind the script, so at this level it counts as
    // a normal end.
    if (m_error.code == EExitCommand) m_error.Clear();
    m_nesting = 0;
}

void TIfPasScript::ReleaseRunState() {
    if (m_entryDepth == 0) FreeRunState();
}

void TIfPasScript::FreeRunState() {
    m_lastError.Clear();
    m_nesting = 0;
    m_globals.Clear();
    while (!m_cleanup.empty()) {
        CleanupEntry entry = m_cleanup.back();
        m_cleanup.pop_back();
        entry.handler(m_hostData, entry.object);
    }
    for (auto& object : m_objects)
        object.fields.clear();
    m_objects.clear();
    m_types.Clear();
    m_memos.clear();
    // Translations name globals and types.
    m_translations.clear();
    m_mainTranslation = TProcedure::kNotTranslated;
    for (auto& proc : m_procedures) {
        proc->translation = TProcedure::kNotTranslated;
        proc->translations = 0;
    }
    // Procedures stay until the next PrepareScript, but their types are gone: nothing may run.
    m_prepared = false;
}

// ---------------------------------------------------------------------------------------------
// Registration

TProcedure* TIfPasScript::AddProcedure(std::unique_ptr<TProcedure> proc) {
    proc->owner = this;
    proc->hash = NameHash(proc->name);
    // The size before the push is the index the new procedure gets: with three present, it is
    // stored as 3. The name must already be in upper case, as FindProcedure searches for that
    // form.
    m_procedureIndex.Add(proc->hash, static_cast<uint32_t>(m_procedures.size()));
    m_procedures.push_back(std::move(proc));
    return m_procedures.back().get();
}

TIfVariant* TIfPasScript::AddGlobal(std::string name, TTypeRec* type, bool readOnly) {
    TIfVariant* value = m_globals.Add(NewValue(type), std::move(name));
    if (readOnly) value->flags |= vfReadOnly;
    return value;
}

bool TIfPasScript::ReadHostDeclaration(std::string_view declaration, std::string& name, TParamList& header) {
    ParserScope scope(*this, declaration);
    if (!scope.Ok()) return false;
    const bool isFunction = Tk() == tkFunction;
    if (!isFunction && Tk() != tkProcedure) return false;
    Next();
    if (Tk() != tkIdentifier) return false;
    name = m_tokens->TokenText();
    Next();
    if (!ReadParameterGroups(header, name, isFunction, NameCheck::None)) return false;
    if (isFunction) {
        if (Tk() != tkColon) return false;
        Next();
        header.result = ParseType(false, "");
    }
    // The scope is checked again because reading the header may have failed since the first check;
    // a function also needs a result type.
    return scope.Ok() && (!isFunction || header.result);
}

TProcedure* TIfPasScript::RegisterHostRoutine(THostRoutine handler, std::string_view declaration,
                                              void* classDescriptor) {
    EntryScope entry(*this);
    std::string name;
    TParamList header;
    // An unreadable declaration gives null and registers nothing.
    if (!ReadHostDeclaration(declaration, name, header)) return nullptr;
    TProcedure* proc = AddHostProcedure(name, std::move(header), std::move(handler));
    proc->classDescriptor = classDescriptor;
    return proc;
}

TProcedure* TIfPasScript::AddHostProcedure(std::string_view name, TParamList header, THostRoutine handler) {
    auto proc = std::make_unique<TProcedure>();
    proc->kind = TProcedure::HostRoutine;
    proc->name = UpperCaseAscii(name);
    // Calls name their arguments with the parameters' hashes, which a host may leave out.
    for (TParameter& param : header.params)
        param.hash = NameHash(param.name);
    // The header is moved away here, so the hashes have to be filled in before this.
    proc->SetHeader(std::move(header));
    proc->handler = std::move(handler);
    return AddProcedure(std::move(proc));
}

TIfVariant* TIfPasScript::RegisterGlobal(std::string_view name, std::string_view typeText, bool constant) {
    EntryScope entry(*this);
    TTypeRec* type;
    {
        ParserScope scope(*this, typeText);
        if (!scope.Ok()) return nullptr;
        type = ParseType(false, "");
        if (!scope.Ok() || !type) return nullptr;
    }
    return AddGlobal(UpperCaseAscii(name), type, constant);
}

TTypeRec* TIfPasScript::RegisterNamedType(std::string_view name, std::string_view typeText) {
    EntryScope entry(*this);
    ParserScope scope(*this, typeText);
    if (!scope.Ok()) return nullptr;
    // Unlike the type of a global, a named type may be a class. The name is handed to the parser
    // instead of being registered here.
    TTypeRec* type = ParseType(true, UpperCaseAscii(name));
    return scope.Ok() ? type : nullptr;
}

TTypeRec* TIfPasScript::FindType(std::string_view name) const {
    return ResolveAlias(m_types.Find(UpperCaseAscii(name)));
}

TProcedure* TIfPasScript::FindProcedure(std::string_view name) const {
    const std::string upper = UpperCaseAscii(name);
    // Different names can share a hash, so the full name decides the match.
    int32_t i =
        m_procedureIndex.Find(NameHash(upper), [&](uint32_t k) { return m_procedures[k]->name == upper; });
    return i < 0 ? nullptr : m_procedures[static_cast<size_t>(i)].get();
}

void TIfPasScript::AddCleanupEntry(void* object, TCleanupHandler handler) {
    m_cleanup.push_back({object, handler});
}

void TIfPasScript::RemoveCleanupEntry(void* object) {
    // Searches from the newest entry and removes one match at most; an unknown object changes
    // nothing. With two entries the index takes 1, then 0, and the test ends the loop before it
    // could wrap.
    for (size_t i = m_cleanup.size(); i-- > 0;) {
        if (m_cleanup[i].object == object) {
            m_cleanup.erase(m_cleanup.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

bool TIfPasScript::HasCleanupEntry(void* object, TCleanupHandler handler) const {
    for (const CleanupEntry& e : m_cleanup)
        if (e.object == object && e.handler == handler) return true;
    return false;
}

} // namespace corvane::script
