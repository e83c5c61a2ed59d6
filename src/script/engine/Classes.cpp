// Class declarations: fields, methods, properties and method bodies; host classes.
#include "script/engine/ifspas.h"

#include "script/engine/Internals.h"

namespace corvane::script {

using namespace classes;

namespace {

// Looks only at the members the class itself declares, never at its parents, so a descendant may
// reuse an inherited name. Field names go through FieldName because ParseClassFields stores them
// with a visibility number in front.
bool IsMemberOfClass(TTypeRec* cls, std::string_view name) {
    const TIFSClassType& d = Descriptor(cls);
    for (const TIFSRecordField& f : d.fields.fields)
        if (FieldName(f) == name) return true;
    for (const auto& p : d.properties)
        if (p->name == name) return true;
    return OwnMethod(cls, name) != nullptr;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Declarations

// class-type: CLASS OF NAME | CLASS [ '(' PARENT ')' ] { member } END
TTypeRec* TIfPasScript::ParseClass(std::string_view declaredName) {
    Next();
    // On success the cursor is past the class name. On failure the error is already raised, so
    // callers only pass the null on. NamedType resolves aliases, so an alias of a class is
    // accepted too.
    auto knownClass = [&]() -> TTypeRec* {
        TTypeRec* type = NamedType();
        if (!type) return nullptr;
        if (type->kind != TypeKind::Class) {
            RaiseEngineError(EClassTypeExpected);
            return nullptr;
        }
        Next();
        return type;
    };
    if (Tk() == tkOf) {
        Next();
        // CLASS OF makes a reference type that only points at its target class. It has no member
        // list and no END, so parsing stops right after the name.
        TTypeRec* target = knownClass();
        return target ? AddType(declaredName, TypeKind::ClassRef, TTypeList::Extra(target)) : nullptr;
    }
    // A class without a parent in round brackets descends from the built-in root type, so the
    // descriptor lookup below has a parent either way.
    TTypeRec* parent = m_types.TObjectType();
    if (Tk() == tkOpenRound) {
        Next();
        parent = knownClass();
        if (!parent || !Consume(tkCloseRound, ECloseRoundExpected)) return nullptr;
    }
    TTypeList::Extra extra;
    extra.classType = std::make_unique<TIFSClassType>();
    TIFSClassType& d = *extra.classType;
    const TIFSClassType& p = Descriptor(parent);
    d.parent = parent;
    // Own slots and field indexes continue where the parent's end, so inherited numbers stay valid
    // in the descendant. A parent with first field index 4 and 2 own fields gives this class first
    // index 6.
    d.firstPropertySlot = p.firstPropertySlot + static_cast<int32_t>(p.properties.size());
    d.firstFieldIndex = p.firstFieldIndex + p.ownFieldCount;
    // The type is registered before its members are read, so a field, parameter or property can
    // already name the class itself. The parent was looked up earlier, so a class cannot descend
    // from itself.
    TTypeRec* cls = AddType(declaredName, TypeKind::Class, std::move(extra));
    if (!cls) return nullptr;
    // Members are public until a section keyword says otherwise, and each such keyword stays in
    // force until the next one.
    uint16_t visibility = kPublic;
    bool methodSeen = false;
    for (;;) {
        switch (Tk()) {
        case tkPrivate:
            visibility = kPrivate;
            Next();
            break;
        case tkPublic:
        case tkPublished:
            visibility = kPublic;
            Next();
            break;
        case tkProtected:
            visibility = kProtected;
            Next();
            break;
        case tkIdentifier:
            // Fields must come before the first method. Properties do not set methodSeen, so a
            // field may still follow a property, and a new visibility section does not lift the
            // restriction.
            if (methodSeen) {
                RaiseEngineError(EEndExpected);
                return nullptr;
            }
            if (!ParseClassFields(cls, visibility)) return nullptr;
            break;
        case tkProcedure:
        case tkFunction:
        case tkConstructor:
        case tkDestructor:
            if (!ParseClassMethod(cls, visibility)) return nullptr;
            methodSeen = true;
            break;
        case tkProperty:
            if (!ParseClassProperty(cls, visibility)) return nullptr;
            break;
        // Only END itself is consumed here. The semicolon after the class belongs to the type
        // section that called for it.
        case tkEnd:
            Next();
            return cls;
        default:
            RaiseEngineError(EEndExpected);
            return nullptr;
        }
    }
}

// fields: NAME { ',' NAME } ':' type ';'
bool TIfPasScript::ParseClassFields(TTypeRec* cls, uint16_t visibility) {
    TIFSClassType& d = Descriptor(cls);
    // Remembers where this group starts, so that in "A, B: INTEGER" both names get their type once
    // it is known, and fields of earlier groups keep theirs.
    const size_t first = d.fields.fields.size();
    for (;;) {
        if (Tk() != tkIdentifier) return Fail(EIdentifierExpected);
        const std::string& name = m_tokens->TokenText();
        if (name == "SELF" || IsMemberOfClass(cls, name)) return Fail(EDuplicateIdentifier);
        // The visibility number becomes part of the stored name: with value 1, COUNT is kept as
        // 1COUNT. Adding the field before its type is known lets IsMemberOfClass catch a repeat
        // within the same group, as in "A, A: INTEGER".
        d.fields.fields.push_back({std::to_string(visibility) + name, m_tokens->TokenHash(), nullptr});
        Next();
        if (Tk() == tkColon) break;
        if (!Consume(tkComma, EColonExpected)) return false;
    }
    Next();
    TTypeRec* type = ParseType(false, "");
    if (!type) return false;
    for (size_t i = first; i < d.fields.fields.size(); ++i)
        d.fields.fields[i].type = type;
    // The count covers all groups read so far. Descendants add it to firstFieldIndex to place
    // their own fields, so it has to follow every change to the list.
    d.ownFieldCount = static_cast<int32_t>(d.fields.fields.size());
    return Consume(tkSemicolon, ESemicolonExpected);
}

// method: ( PROCEDURE | FUNCTION | CONSTRUCTOR | DESTRUCTOR ) NAME parameters [ ':' type ] ';'
//         [ ( VIRTUAL | OVERRIDE ) ';' ]
bool TIfPasScript::ParseClassMethod(TTypeRec* cls, uint16_t visibility) {
    const TIfTokenKind keyword = Tk();
    const bool isFunction = keyword == tkFunction;
    Next();
    if (Tk() != tkIdentifier) return Fail(EIdentifierExpected);
    const std::string name = m_tokens->TokenText();
    if (name == "SELF" || IsMemberOfClass(cls, name)) return Fail(EDuplicateIdentifier);
    Next();
    TParamList header;
    // Only repeated parameter names are refused here. The stricter check against globals, types
    // and procedures comes when ReadMethodBody reads the header again.
    if (!ReadParameterGroups(header, name, isFunction, NameCheck::Repeats)) return false;
    if (isFunction) {
        if (!Consume(tkColon, EColonExpected)) return false;
        header.result = ParseNamedType("");
        if (!header.result) return false;
    }
    if (!Consume(tkSemicolon, ESemicolonExpected)) return false;
    uint16_t flags = visibility;
    if (keyword == tkConstructor) flags |= TProcedure::Constructor;
    if (keyword == tkDestructor) flags |= TProcedure::Destructor;
    auto method = std::make_unique<TProcedure>();
    // The leading mark keeps the method from matching a plain identifier in IsNameInUse, so a
    // procedure and a method may share a name. ReadDeclarations cuts it off again for its error
    // text.
    method->name = "!" + name;
    method->SetHeader(std::move(header));
    method->classType = cls;
    // Marks the method as declared but not yet implemented. ReadMethodBody accepts a body only in
    // this state, and ReadDeclarations reports a script method that is still in it at the main
    // block.
    method->body = TProcedure::kNoBody;
    if (Tk() == tkVirtual) {
        Next();
        flags |= TProcedure::Virtual;
        if (!Consume(tkSemicolon, ESemicolonExpected)) return false;
    } else if (Tk() == tkOverride) {
        TProcedure* overridden = nullptr;
        // Walks from the direct parent upwards and stops at the first class that declares the
        // name, so the nearest ancestor's method is the one compared.
        for (TTypeRec* c = Parent(cls); c && !overridden; c = Parent(c))
            overridden = OwnMethod(c, name);
        const uint16_t kDispatch = TProcedure::Virtual | TProcedure::Override;
        // The ancestor's Virtual and Override bits are masked out, because this method's own
        // dispatch bit is not set yet. What remains must be equal, so an override cannot change
        // the visibility or turn a procedure into a constructor.
        if (!overridden || overridden->parameters != method->parameters ||
            (overridden->flags & ~kDispatch) != flags)
            return Fail(ECanNotOverride);
        Next();
        flags |= TProcedure::Override;
        if (!Consume(tkSemicolon, ESemicolonExpected)) return false;
    }
    method->flags = flags;
    // AddProcedure takes over the object, and the class list keeps only the returned pointer. The
    // method thus also sits among the engine's procedures, where the check for missing bodies
    // finds it.
    Descriptor(cls).methods.push_back(AddProcedure(std::move(method)));
    return true;
}

// property: PROPERTY NAME ':' type [ READ accessor ] [ WRITE accessor ] ';'
bool TIfPasScript::ParseClassProperty(TTypeRec* cls, uint16_t visibility) {
    Next();
    if (Tk() != tkIdentifier) return Fail(EIdentifierExpected);
    auto def = std::make_unique<TPropertyDef>();
    def->name = m_tokens->TokenText();
    def->hash = m_tokens->TokenHash();
    if (def->name == "SELF" || IsMemberOfClass(cls, def->name)) return Fail(EDuplicateIdentifier);
    Next();
    if (!Consume(tkColon, EColonExpected)) return false;
    def->type = ParseNamedType("");
    if (!def->type) return false;
    TIFSClassType& d = Descriptor(cls);
    // An accessor is a method of this class or one of its own fields of the property's type.
    auto accessor = [&](bool reading) {
        Next();
        if (Tk() != tkIdentifier) return Fail(EIdentifierExpected);
        const std::string& name = m_tokens->TokenText();
        if (TProcedure* m = OwnMethod(cls, name)) {
            const TParamList& h = m->header;
            // For a property of type INTEGER, a reader is a function without parameters that
            // returns INTEGER, and a writer is a procedure with one INTEGER parameter. Comparing
            // pointers is enough because type names are resolved through aliases first.
            const bool fits = reading ? h.params.empty() && h.result == def->type
                                      : !h.result && h.params.size() == 1 && h.params[0].type == def->type;
            if (!fits) return Fail(ETypeMismatch);
            (reading ? def->reader : def->writer) = m;
            def->flags |= reading ? TPropertyDef::ReadByMethod : TPropertyDef::WriteByMethod;
        } else {
            // Only fields declared in this class are searched, so an inherited field ends in
            // EUnknownIdentifier. The stored index counts inherited fields as well: own field 1 in
            // a class with first index 6 becomes 7.
            int32_t field = -1;
            for (size_t i = 0; i < d.fields.fields.size(); ++i)
                if (FieldName(d.fields.fields[i]) == name) field = static_cast<int32_t>(i);
            if (field < 0) return FailWithParam(EUnknownIdentifier, name);
            if (d.fields.fields[static_cast<size_t>(field)].type != def->type) return Fail(ETypeMismatch);
            (reading ? def->readField : def->writeField) = d.firstFieldIndex + field;
        }
        def->flags |= reading ? TPropertyDef::Readable : TPropertyDef::Writable;
        Next();
        return true;
    };
    // READ and WRITE are ordinary identifiers recognised by their text. Either may be left out,
    // but READ has to come first: after WRITE the parser accepts only the semicolon.
    if (Tk() == tkIdentifier && m_tokens->TokenText() == "READ" && !accessor(true)) return false;
    if (Tk() == tkIdentifier && m_tokens->TokenText() == "WRITE" && !accessor(false)) return false;
    if (!(def->flags & (TPropertyDef::Readable | TPropertyDef::Writable)))
        return Fail(ECanNotReadOrWriteProperty);
    if (!Consume(tkSemicolon, ESemicolonExpected)) return false;
    // Visibility shares the flag word with the access bits and is shifted up by four, so a
    // visibility value of 2 is stored as 32.
    def->flags |= static_cast<uint16_t>(visibility << 4);
    d.properties.push_back(std::move(def));
    return true;
}

// method-body: keyword CLASS '.' NAME parameters [ ':' type ] ';' [ var-section ] block ';'
bool TIfPasScript::ReadMethodBody(TIfTokenKind keyword, TTypeRec* cls) {
    // The cursor arrives on the class name, which ReadProcedureDeclaration has looked up but not
    // consumed.
    Next();
    if (!Consume(tkPeriod, EPeriodExpected)) return false;
    if (Tk() != tkIdentifier) return Fail(EIdentifierExpected);
    const std::string name = m_tokens->TokenText();
    TProcedure* method = OwnMethod(cls, name);
    // Only the class's own methods qualify, so an inherited method needs an override declaration
    // before it can get a body here. Methods of host classes are refused because their kind is no
    // longer ScriptProcedure.
    if (!method || method->kind != TProcedure::ScriptProcedure)
        return FailWithParam(EUnknownIdentifier, name);
    if (method->body != TProcedure::kNoBody) return Fail(EDuplicateIdentifier);
    const bool isConstructor = method->flags & TProcedure::Constructor;
    const bool isDestructor = method->flags & TProcedure::Destructor;
    // The keyword must repeat the kind given in the class. PROCEDURE is the remaining case and
    // therefore has to rule out functions, constructors and destructors one by one.
    const bool fits = keyword == tkConstructor  ? isConstructor
                      : keyword == tkDestructor ? isDestructor
                      : keyword == tkFunction   ? method->IsFunction()
                                                : !method->IsFunction() && !isConstructor && !isDestructor;
    if (!fits) return Fail(EParameterError);
    Next();
    TParamList header;
    if (!ReadParameterGroups(header, name, keyword == tkFunction, NameCheck::Declaration)) return false;
    if (keyword == tkFunction) {
        if (!Consume(tkColon, EColonExpected)) return false;
        header.result = ParseType(false, "");
        if (!header.result) return false;
    }
    if (!Consume(tkSemicolon, ESemicolonExpected)) return false;
    if (EncodeParameters(header) != method->parameters) return Fail(EParameterError);
    // The class declaration already did the work of a forward declaration, so a body has to follow
    // at once.
    if (Tk() == tkForward || Tk() == tkExternal) return Fail(EBeginExpected);
    // The position is taken before the body is stepped over, so it points at the local VAR section
    // or at BEGIN, where a later call has to start.
    method->body = static_cast<int32_t>(Here());
    return ReadProcedureBody();
}

TTypeRec* TIfPasScript::RegisterHostClass(std::string_view name, std::string_view classText,
                                          THostRoutine handler) {
    TTypeRec* cls = RegisterNamedType(name, classText);
    if (!cls || cls->kind != TypeKind::Class) return nullptr;
    // Changing the kind takes these methods out of the missing-body check and stops scripts from
    // implementing them. One handler serves all methods of the class, and inherited methods keep
    // the handler they have.
    for (TProcedure* method : Descriptor(cls).methods) {
        method->kind = TProcedure::HostRoutine;
        method->handler = handler;
        method->classDescriptor = cls->classType.get();
    }
    return cls;
}

} // namespace corvane::script
