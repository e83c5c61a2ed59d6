// The declaration pass: program header, uses, types, constants, variables and procedure
// headers, read once from the first token up to the main block.
#include "script/engine/ifspas.h"

#include "script/engine/Internals.h"

#include <algorithm>

namespace corvane::script {

namespace {
// Constructors and destructors count as well, because their bodies stand at the top level as
// CLASS.NAME. ReadProcedureDeclaration refuses them when the name is not a class.
bool IsProcedureKeyword(TIfTokenKind k) {
    return k == tkProcedure || k == tkFunction || k == tkConstructor || k == tkDestructor;
}
} // namespace

// declarations: { program-header | uses | type-section | var-section | const-section |
//                 procedure-declaration } main-begin
void TIfPasScript::ReadDeclarations() {
    // A header is accepted once and only before USES, and USES is accepted once. When a flag is
    // down, the keyword falls through to the last branch and gives EBeginExpected.
    bool headerAllowed = true;
    bool usesAllowed = true;
    for (;;) {
        const TIfTokenKind k = Tk();
        bool ok;
        // Text that ends without a main block is no error here, but m_mainBlock is then left as it
        // was and forward declarations are not checked.
        if (k == tkEndOfText) {
            return;
        } else if ((k == tkProgram || k == tkUnit) && headerAllowed) {
            headerAllowed = false;
            ok = ReadProgramHeader();
        } else if (k == tkUses && usesAllowed) {
            headerAllowed = usesAllowed = false;
            ok = ReadUses();
        } else if (k == tkType) {
            ok = ReadTypeSection();
        } else if (k == tkVar) {
            Next();
            // ParseVarSection expects the cursor after VAR, unlike the other section readers,
            // which step over their own keyword. It also accepts an empty section, so the end of
            // the text needs a test of its own.
            ok = Tk() == tkEndOfText ? Fail(EUnexpectedEndOfFile) : ParseVarSection(m_globals);
        } else if (k == tkConst) {
            ok = ReadConstSection();
        } else if (IsProcedureKeyword(k)) {
            ok = ReadProcedureDeclaration();
        } else if (k == tkBegin || (k == tkEnd && m_unitMode)) {
            // Reaching the main block, or the END of a unit, closes the declarations, so each
            // script procedure needs a body by now. Only the first one without a body is reported.
            for (auto& proc : m_procedures) {
                if (proc->kind != TProcedure::ScriptProcedure || proc->body != TProcedure::kNoBody) continue;
                // Methods are stored with a leading mark, so !RUN of class TJOB is reported as
                // TJOB.RUN.
                std::string name =
                    proc->IsMethod() ? proc->classType->name + "." + proc->name.substr(1) : proc->name;
                RaiseEngineErrorWithParam(EUnsatisfiedForward, std::move(name));
                return;
            }
            // Only the position is recorded. The cursor stays on BEGIN, or on END in a unit, and
            // nothing of the block is run in this pass.
            m_mainBlock = static_cast<int32_t>(Here());
            return;
        } else {
            RaiseEngineError(EBeginExpected);
            return;
        }
        if (!ok) return;
    }
}

// program-header: ( PROGRAM | UNIT ) NAME ';'
bool TIfPasScript::ReadProgramHeader() {
    // The keyword has to be noted before Next moves on. Unit mode is what later lets
    // ReadDeclarations accept END in place of BEGIN.
    const bool unit = Tk() == tkUnit;
    Next();
    if (Tk() != tkIdentifier) return Fail(EIdentifierExpected);
    m_moduleName = m_tokens->TokenText();
    m_unitMode = unit;
    Next();
    return Consume(tkSemicolon, ESemicolonExpected);
}

// uses: USES NAME { ',' NAME } ';'
bool TIfPasScript::ReadUses() {
    Next();
    for (;;) {
        if (Tk() == tkEndOfText) return Fail(EUnexpectedEndOfFile);
        if (Tk() != tkIdentifier) return Fail(EIdentifierExpected);
        const std::string& name = m_tokens->TokenText();
        if (IsNameInUse(name, m_tokens->TokenHash(), true, nullptr)) return Fail(EDuplicateIdentifier);
        // From here on the unit's name is taken for every later declaration, and a repeat such as
        // USES A, A fails at the second entry.
        m_usedUnits.Add(name);
        if (!UnitRequestHandler) return FailWithParam(EUnknownIdentifier, name);
        // The host supplies the unit's contents and answers 0 for success. Any other value is
        // raised as the error code. Without a handler, no USES clause can succeed.
        if (uint16_t code = UnitRequestHandler(m_hostData, *this, name)) return Fail(code);
        Next();
        if (Tk() == tkComma) {
            Next();
        } else if (Tk() == tkSemicolon) {
            Next();
            return true;
        } else {
            return Fail(Tk() == tkEndOfText ? EUnexpectedEndOfFile : ESemicolonExpected);
        }
    }
}

// type-section: TYPE NAME '=' type-definition ';' { NAME '=' type-definition ';' }
bool TIfPasScript::ReadTypeSection() {
    Next();
    do {
        if (Tk() != tkIdentifier) return Fail(EIdentifierExpected);
        // Held as a copy, because the token text changes with Next while the name is still needed
        // once the definition is parsed.
        const std::string name = m_tokens->TokenText();
        if (IsNameInUse(name, m_tokens->TokenHash(), true, nullptr)) return Fail(EDuplicateIdentifier);
        Next();
        if (!Consume(tkEqual, EIsExpected)) return false;
        // Passing true is what admits CLASS here. Variables, parameters and record fields pass
        // false and get EClassNotAllowedHere.
        if (!ParseType(true, name)) return false;
        if (!Consume(tkSemicolon, ESemicolonExpected)) return false;
    } while (Tk() == tkIdentifier);
    return true;
}

// const-section: CONST NAME '=' expression ';' { NAME '=' expression ';' }
bool TIfPasScript::ReadConstSection() {
    Next();
    do {
        if (Tk() != tkIdentifier) return Fail(EIdentifierExpected);
        std::string name = m_tokens->TokenText();
        if (IsNameInUse(name, m_tokens->TokenHash(), true, nullptr)) return Fail(EDuplicateIdentifier);
        Next();
        if (!Consume(tkEqual, EIsExpected)) return false;
        // A constant has no declared type, so its value starts out as a variant and takes whatever
        // the expression yields.
        TIfVariantPtr value = NewValue(m_types.VarType());
        // Evaluation runs up to the semicolon, which the Next below steps over. The constant is
        // not in the globals yet, so its expression cannot refer to itself.
        if (!EvaluateInto(TWithList(), nullptr, tkSemicolon, value.get())) return false;
        // The flag is set only after evaluation, since the expression result has to be written
        // into the value first.
        value->flags |= vfReadOnly;
        m_globals.Add(std::move(value), std::move(name));
        Next();
    } while (Tk() == tkIdentifier);
    return true;
}

// Units, procedures and types always block a name, while globals do so only on request.
// ParseVarSection turns that test off and passes its own list as extra, so a local variable may
// hide a global one but not repeat another local.
bool TIfPasScript::IsNameInUse(const std::string& name, uint32_t hash, bool checkGlobals,
                               const TIFNamedVariableList* extra) const {
    if (name == "SELF") return true;
    for (uint32_t i = 0; i < m_usedUnits.Count(); ++i)
        if (m_usedUnits.Get(i) == name) return true;
    if (m_procedureIndex.Find(hash, [&](uint32_t k) { return m_procedures[k]->name == name; }) >= 0)
        return true;
    if (m_types.Find(name, hash)) return true;
    if (checkGlobals && m_globals.Find(name, hash) >= 0) return true;
    return extra && extra->Find(name, hash) >= 0;
}

// var-section: NAME { ',' NAME } ':' type ';' { ... }
bool TIfPasScript::ParseVarSection(TIFNamedVariableList& list) {
    while (Tk() == tkIdentifier) {
        // Names wait here until the type is known. They are not in the target list yet, so a
        // repeat within the group, as in "A, A: INTEGER", is caught by searching this vector.
        std::vector<std::string> names;
        for (;;) {
            if (Tk() != tkIdentifier) return Fail(EIdentifierExpected);
            const std::string& name = m_tokens->TokenText();
            if (IsNameInUse(name, m_tokens->TokenHash(), false, &list) ||
                std::find(names.begin(), names.end(), name) != names.end())
                return Fail(EDuplicateIdentifier);
            names.push_back(name);
            Next();
            if (Tk() == tkComma) {
                Next();
            } else if (Tk() == tkColon) {
                Next();
                break;
            } else {
                return Fail(EColonExpected);
            }
        }
        TTypeRec* type = ParseType(false, "");
        if (!type) return false;
        // Each name gets a value of its own, so variables declared in one group do not share
        // storage.
        for (std::string& name : names)
            list.Add(NewValue(type), std::move(name));
        if (!Consume(tkSemicolon, ESemicolonExpected)) return false;
    }
    return true;
}

// parameters: [ '(' [ group { ';' group } ] ')' ]
// group: [ VAR | CONST ] NAME { ',' NAME } ':' type
bool TIfPasScript::ReadParameterGroups(TParamList& header, const std::string& ownName, bool isFunction,
                                       NameCheck check) {
    // A missing list and an empty pair of brackets both succeed and leave the header without
    // parameters.
    if (Tk() != tkOpenRound) return true;
    Next();
    if (Tk() == tkCloseRound) {
        Next();
        return true;
    }
    for (;;) {
        // The mode applies to one group and starts again as pmValue for the next. In "(VAR A, B:
        // INTEGER; C: STRING)" A and B are pmVar and C is pmValue.
        TParamMode mode = pmValue;
        if (Tk() == tkVar) {
            mode = pmVar;
            Next();
        } else if (Tk() == tkConst) {
            mode = pmConst;
            Next();
        }
        // Start of the current group, whose types are filled in after the colon. In "(A, B:
        // INTEGER; C: STRING)" it is 0 for the first group and 2 for the second.
        const size_t first = header.params.size();
        for (;;) {
            if (Tk() != tkIdentifier) return Fail(EIdentifierExpected);
            const std::string& name = m_tokens->TokenText();
            const uint32_t hash = m_tokens->TokenHash();
            const bool repeated = std::any_of(header.params.begin(), header.params.end(),
                                              [&](const TParameter& p) { return p.name == name; });
            bool clash = false;
            // A header followed by a body gets the full check, because its parameters become names
            // inside that body. A function also reserves RESULT. Headers in classes and procedure
            // types only have to avoid repeating a parameter.
            if (check == NameCheck::Declaration)
                clash = repeated || IsNameInUse(name, hash, true, nullptr) || name == ownName ||
                        (isFunction && name == "RESULT");
            else if (check == NameCheck::Repeats)
                clash = repeated;
            if (clash) return Fail(EDuplicateIdentifier);
            header.params.push_back({mode, name, hash, nullptr});
            Next();
            if (Tk() == tkComma) {
                Next();
            } else if (Tk() == tkColon) {
                Next();
                break;
            } else {
                return Fail(ECommaExpected);
            }
        }
        TTypeRec* type = ParseType(false, "");
        if (!type) return false;
        for (size_t i = first; i < header.params.size(); ++i)
            header.params[i].type = type;
        // A semicolon promises another group, so "(A: INTEGER;)" fails with EIdentifierExpected at
        // the closing bracket.
        if (Tk() == tkSemicolon) {
            Next();
        } else if (Tk() == tkCloseRound) {
            Next();
            return true;
        } else {
            return Fail(ESemicolonExpected);
        }
    }
}

// procedure-declaration: ( PROCEDURE | FUNCTION ) NAME parameters [ ':' type ] ';'
//                        ( FORWARD ';' | EXTERNAL ... | [ var-section ] block ';' )
bool TIfPasScript::ReadProcedureDeclaration() {
    const TIfTokenKind keyword = Tk();
    const bool isFunction = keyword == tkFunction;
    Next();
    if (Tk() != tkIdentifier) return Fail(EIdentifierExpected);
    const std::string name = m_tokens->TokenText();
    TProcedure* pending = nullptr;
    // A name already in use is valid in two cases only: it is a class, and a method body follows,
    // or it is a procedure declared FORWARD that still lacks its body.
    if (IsNameInUse(name, m_tokens->TokenHash(), true, nullptr)) {
        // The cursor is still on the class name when ReadMethodBody takes over. Aliases are
        // resolved, so a method body may be written under an alias of its class.
        TTypeRec* cls = ResolveAlias(m_types.Find(name, m_tokens->TokenHash()));
        if (cls && cls->kind == TypeKind::Class) return ReadMethodBody(keyword, cls);
        pending = FindProcedure(name);
        if (!pending || pending->kind != TProcedure::ScriptProcedure ||
            pending->body != TProcedure::kNoBody || pending->IsMethod())
            return Fail(EDuplicateIdentifier);
    }
    // Outside a class there is nothing to construct or destroy, so these keywords are valid only
    // in the branch above that handles class names.
    if (keyword == tkConstructor || keyword == tkDestructor) return Fail(EIdentifierExpected);
    Next();
    TParamList header;
    if (!ReadParameterGroups(header, name, isFunction, NameCheck::Declaration)) return false;
    if (isFunction) {
        if (!Consume(tkColon, EColonExpected)) return false;
        header.result = ParseType(false, "");
        if (!header.result) return false;
    }
    if (!Consume(tkSemicolon, ESemicolonExpected)) return false;
    TProcedure* proc = pending;
    if (pending) {
        // The header has to be written out again when a forward declaration is completed. Leaving
        // out the parameters that were declared earlier is a mismatch, not a shorthand.
        if (EncodeParameters(header) != pending->parameters) return Fail(EParameterError);
        pending->body = static_cast<int32_t>(Here());
    } else {
        // The procedure is registered before its body is stepped over or the host is asked about
        // it, so both already work with the stored object.
        auto created = std::make_unique<TProcedure>();
        created->name = name;
        created->SetHeader(std::move(header));
        created->body = static_cast<int32_t>(Here());
        proc = AddProcedure(std::move(created));
    }
    if (Tk() == tkForward) {
        Next();
        // Takes back the position set above, which marks the procedure as still waiting. A later
        // declaration with the same name can then supply the body.
        proc->body = TProcedure::kNoBody;
        return Consume(tkSemicolon, ESemicolonExpected);
    }
    if (Tk() == tkExternal) return ReadExternal(*proc);
    return ReadProcedureBody();
}

// body: [ VAR ... ] BEGIN ... END ';'  (stepped over; locals are read when the procedure runs)
bool TIfPasScript::ReadProcedureBody() {
    if (Tk() == tkVar) {
        // Locals are not checked here, only passed token by token until the first BEGIN. The
        // end-of-text test is what stops the loop when no BEGIN follows.
        while (Tk() != tkBegin) {
            if (Tk() == tkEndOfText) return Fail(EUnexpectedEndOfFile);
            Next();
        }
    }
    // The final argument makes the block get stepped over instead of run. The cursor ends up
    // behind its END, where the closing semicolon is due.
    if (!ExecuteBlock(TWithList(), nullptr, true)) return false;
    return Consume(tkSemicolon, ESemicolonExpected);
}

// A library or function name of an external declaration: a string literal or a STRING global.
bool TIfPasScript::ReadExternalName(std::string& out) {
    if (Tk() == tkString) {
        const std::string& text = m_tokens->TokenText();
        // The token text still has its quotes, so the five characters 'abc' with quotes yield abc:
        // start at 1, length 5 - 2 = 3.
        out = text.substr(1, text.size() - 2);
    } else if (Tk() == tkIdentifier) {
        // Only globals declared earlier can be found, and the text is read now. A later change of
        // that variable does not affect the external procedure.
        int32_t i = m_globals.Find(m_tokens->TokenText(), m_tokens->TokenHash());
        if (i < 0) return FailWithParam(EUnknownIdentifier, m_tokens->TokenText());
        TIfVariant* value = m_globals.Value(static_cast<uint32_t>(i));
        if (value->Kind() != TypeKind::String) return Fail(EStringExpected);
        out = value->text;
    } else {
        return Fail(EStringExpected);
    }
    Next();
    return true;
}

// external: EXTERNAL LIB [ NAME FUNC ] ';' [ WORD ';' ]
bool TIfPasScript::ReadExternal(TProcedure& proc) {
    Next();
    // Without a NAME part, the procedure's own name is what the host is asked for.
    std::string library, function = proc.name, word;
    if (!ReadExternalName(library)) return false;
    if (Tk() == tkIdentifier && m_tokens->TokenText() == "NAME") {
        Next();
        if (!ReadExternalName(function)) return false;
    }
    if (!Consume(tkSemicolon, ESemicolonExpected)) return false;
    // One further word may follow the first semicolon, such as a calling convention. It is not
    // interpreted here, only handed to the host, and stays empty when absent.
    if (Tk() == tkIdentifier) {
        word = m_tokens->TokenText();
        Next();
        if (!Consume(tkSemicolon, ESemicolonExpected)) return false;
    }
    // The declaration stands only if the host has set a handler and that handler returns true.
    // Otherwise the script fails here, not at the first call.
    if (ExternalDeclarationHandler &&
        ExternalDeclarationHandler(m_hostData, *this, library, word, proc, function))
        return true;
    return FailWithParam(EUnknownIdentifier, m_tokens->TokenText());
}

// ---------------------------------------------------------------------------------------------
// Types

TTypeRec* TIfPasScript::AddType(std::string_view declaredName, TypeKind kind, TTypeList::Extra extra) {
    // A refused name is turned into EDuplicateIdentifier in this one place, so callers only need
    // to pass a null result on. Unnamed types come in with an empty name.
    TTypeRec* type = m_types.Add(declaredName, kind, std::move(extra));
    if (!type) RaiseEngineError(EDuplicateIdentifier);
    return type;
}

// type: procedure-type | enumeration | class-type | ARRAY OF ( CONST | type ) | record-type | NAME
TTypeRec* TIfPasScript::ParseType(bool allowClass, std::string_view declaredName) {
    // Arrays, records and parameter lists call back into this method, so deeply nested types use
    // up the native stack. The test ends such input with a script error instead of a crash.
    if (StackExhausted()) {
        RaiseEngineError(EOutOfMemory);
        return nullptr;
    }
    switch (Tk()) {
    case tkProcedure:
    case tkFunction:
        return ParseProcType(declaredName);
    case tkOpenRound:
        return ParseEnum(declaredName);
    case tkClass:
        if (allowClass) return ParseClass(declaredName);
        RaiseEngineError(EClassNotAllowedHere);
        return nullptr;
    case tkArray: {
        Next();
        if (!Consume(tkOf, EOfExpected)) return nullptr;
        // ARRAY OF CONST has no element type. Unnamed uses share one built-in type, while a
        // declared name gets an array type of its own.
        if (Tk() == tkConst) {
            Next();
            return declaredName.empty() ? m_types.ArrayOfAnythingType()
                                        : AddType(declaredName, TypeKind::Array, TTypeList::Extra());
        }
        TTypeRec* element = ParseType(false, "");
        if (!element) return nullptr;
        return AddType(declaredName, TypeKind::Array, TTypeList::Extra(element));
    }
    case tkRecord:
        return ParseRecord(declaredName);
    default:
        return ParseNamedType(declaredName);
    }
}

// procedure-type: ( PROCEDURE | FUNCTION ) parameters [ ':' type ] [ OF OBJECT ]
TTypeRec* TIfPasScript::ParseProcType(std::string_view declaredName) {
    const bool isFunction = Tk() == tkFunction;
    Next();
    auto descriptor = std::make_unique<TIfsProcType>();
    // A procedure type has no name of its own and no body, so an empty name is passed and only
    // repeated parameter names are refused.
    if (!ReadParameterGroups(descriptor->header, std::string(), isFunction, NameCheck::Repeats))
        return nullptr;
    if (isFunction) {
        if (!Consume(tkColon, EColonExpected)) return nullptr;
        descriptor->header.result = ParseNamedType("");
        if (!descriptor->header.result) return nullptr;
    }
    if (Tk() == tkOf) {
        Next();
        // OF is a token of its own, but OBJECT is an ordinary identifier and has to be recognised
        // by its text.
        if (Tk() != tkIdentifier || m_tokens->TokenText() != "OBJECT") {
            RaiseEngineError(EObjectExpected);
            return nullptr;
        }
        Next();
        descriptor->ofObject = true;
    }
    // Encoded last, when both the parameters and the result type are in the header.
    descriptor->parameters = EncodeParameters(descriptor->header);
    TTypeList::Extra extra;
    extra.procType = std::move(descriptor);
    return AddType(declaredName, TypeKind::ProcPtr, std::move(extra));
}

// enumeration: '(' NAME { ',' NAME } ')'
TTypeRec* TIfPasScript::ParseEnum(std::string_view declaredName) {
    // A var section read again (at a procedure's next call) has its enumeration already, names
    // and all: declared anew, its names would be taken.
    const uint32_t at = Here();
    const bool script = m_tokens == &m_parser;
    if (const auto known = m_varSectionEnums.find(at); script && known != m_varSectionEnums.end()) {
        while (Tk() != tkCloseRound)
            Next();
        Next();
        return known->second;
    }
    Next();
    std::vector<std::string> names;
    for (;;) {
        if (Tk() != tkIdentifier) {
            RaiseEngineError(EIdentifierExpected);
            return nullptr;
        }
        const std::string& name = m_tokens->TokenText();
        if (IsNameInUse(name, m_tokens->TokenHash(), true, nullptr) ||
            std::find(names.begin(), names.end(), name) != names.end()) {
            RaiseEngineError(EDuplicateIdentifier);
            return nullptr;
        }
        names.push_back(name);
        Next();
        if (Tk() == tkCloseRound) break;
        if (Tk() != tkComma) {
            RaiseEngineError(ECloseRoundExpected);
            return nullptr;
        }
        Next();
    }
    Next();
    TTypeRec* type = AddType(declaredName, TypeKind::Enum,
                             TTypeList::Extra(nullptr, static_cast<int32_t>(names.size()) - 1));
    if (!type) return nullptr;
    for (size_t i = 0; i < names.size(); ++i)
        AddGlobal(std::move(names[i]), type, true)->v.i = static_cast<int64_t>(i);
    if (script && !m_callStack.empty()) m_varSectionEnums.emplace(at, type);
    return type;
}

// record-type: RECORD { NAME { ',' NAME } ':' type [ ';' ] } END
TTypeRec* TIfPasScript::ParseRecord(std::string_view declaredName) {
    Next();
    auto record = std::make_unique<TIFSRecordType>();
    // RECORD directly followed by END is accepted and gives a record without fields.
    while (Tk() != tkEnd) {
        const size_t first = record->fields.size();
        for (;;) {
            if (Tk() == tkEndOfText) {
                RaiseEngineError(EUnexpectedEndOfFile);
                return nullptr;
            }
            if (Tk() != tkIdentifier) {
                RaiseEngineError(EIdentifierExpected);
                return nullptr;
            }
            const std::string& name = m_tokens->TokenText();
            // Field names only have to differ within this record and may match globals or types.
            // Each is added before its type is known, so a repeat in the same group is found too.
            if (record->Find(name, m_tokens->TokenHash()) >= 0) {
                RaiseEngineError(EDuplicateIdentifier);
                return nullptr;
            }
            record->fields.push_back({name, m_tokens->TokenHash(), nullptr});
            Next();
            if (Tk() == tkComma) {
                Next();
            } else if (Tk() == tkColon) {
                Next();
                break;
            } else {
                RaiseEngineError(EColonExpected);
                return nullptr;
            }
        }
        TTypeRec* type = ParseType(false, "");
        if (!type) return nullptr;
        for (size_t i = first; i < record->fields.size(); ++i)
            record->fields[i].type = type;
        // The semicolon separates groups and may be left out before END.
        if (Tk() == tkSemicolon) {
            Next();
        } else if (Tk() != tkEnd) {
            RaiseEngineError(ESemicolonExpected);
            return nullptr;
        }
    }
    Next();
    TTypeList::Extra extra;
    extra.record = std::move(record);
    // The record is registered only after its END, so unlike a class it cannot use its own name in
    // a field type.
    return AddType(declaredName, TypeKind::Record, std::move(extra));
}

// The type the name at the cursor stands for (resolved), or the error why there is none; the
// cursor stays on the name.
TTypeRec* TIfPasScript::NamedType() {
    if (Tk() != tkIdentifier) {
        RaiseEngineError(EIdentifierExpected);
        return nullptr;
    }
    // Resolving here means callers get the type behind an alias, which lets the rest of the parser
    // compare types by pointer.
    TTypeRec* type = ResolveAlias(m_types.Find(m_tokens->TokenText(), m_tokens->TokenHash()));
    if (!type) RaiseEngineErrorWithParam(EUnknownIdentifier, m_tokens->TokenText());
    return type;
}

// A type name; declaring a new name for it makes an alias.
TTypeRec* TIfPasScript::ParseNamedType(std::string_view declaredName) {
    TTypeRec* type = NamedType();
    if (!type) return nullptr;
    Next();
    // The alias is added under the new name, but the target type is returned. With TYPE COUNT =
    // INTEGER, a variable declared as COUNT has the INTEGER type itself.
    if (!declaredName.empty() && !AddType(declaredName, TypeKind::Alias, TTypeList::Extra(type)))
        return nullptr;
    return type;
}

} // namespace corvane::script
