// Objects: member and method lookup with visibility and virtual dispatch, properties,
// constructors, inherited calls and the root class TOBJECT.
#include "script/engine/ifspas.h"

#include "script/engine/Internals.h"

namespace corvane::script {

using namespace classes;

namespace {

// Property flags keep the visibility four bits up, so a masked 0x20 becomes 2, which is kPublic.
uint16_t PropertyVisibility(const TPropertyDef& p) {
    return (p.flags & TPropertyDef::VisibilityMask) >> 4;
}

// With non-public access allowed, a protected member is visible from any descendant, but a private
// one just when it is declared in the class where the search began.
bool Visible(uint16_t visibility, bool allowNonPublic, bool declaredInSearchClass) {
    if (visibility == kPublic) return true;
    if (!allowNonPublic) return false;
    return visibility == kProtected || declaredInSearchClass;
}

// Counts inherited fields too: with firstFieldIndex 3 and two own fields the total is 5. That is
// also the slot of an instance's first property, because CreateObject adds every field before any
// property.
uint32_t TotalFields(TTypeRec* cls) {
    const TIFSClassType& d = Descriptor(cls);
    return static_cast<uint32_t>(d.firstFieldIndex + d.ownFieldCount);
}

// Where a field or property named NAME lives in an instance of class CLS; -1 when there is none.
int64_t MemberSlot(TTypeRec* cls, TTypeRec* searchClass, std::string_view name, bool allowNonPublic) {
    const Member member = FindMember(searchClass, name, allowNonPublic);
    switch (member.kind) {
    case Member::Field:
        return member.index;
    case Member::Property:
        // The offset comes from the instance's class, not the search class, since a descendant's
        // extra fields push the properties back. With 5 fields in the instance and property index
        // 1, the slot is 6 even if the search class knows just 2 fields.
        return TotalFields(cls) + member.index;
    case Member::None:
        break;
    }
    return -1;
}

// TObject's Destroy: the object keeps no fields and is known as freed. What is left of it, for
// the variables that still name it, is as small as it can be.
void Empty(TObjectInstance& instance) {
    std::vector<TIfVariantPtr>().swap(instance.fields);
    instance.freed = true;
}

TObjectInstance* SelfOf(TIFNamedVariableList& args) {
    return FollowReference(args.Value(0))->v.object;
}

} // namespace

// The class nearest to searchClass wins, and within one class fields are tried before properties.
// A member that is not visible does not end the search, so a visible one of the same name further
// up can still be found.
Member classes::FindMember(TTypeRec* searchClass, std::string_view name, bool allowNonPublic) {
    for (TTypeRec* c = searchClass; c; c = Parent(c)) {
        const TIFSClassType& d = Descriptor(c);
        for (size_t i = 0; i < d.fields.fields.size(); ++i) {
            const TIFSRecordField& f = d.fields.fields[i];
            if (FieldName(f) == name && Visible(FieldVisibility(f), allowNonPublic, c == searchClass))
                return {Member::Field, d.firstFieldIndex + static_cast<int64_t>(i), f.type};
        }
        for (size_t i = 0; i < d.properties.size(); ++i) {
            const TPropertyDef& p = *d.properties[i];
            if (p.name == name && Visible(PropertyVisibility(p), allowNonPublic, c == searchClass))
                return {Member::Property, d.firstPropertySlot + static_cast<int64_t>(i), nullptr, &p};
        }
    }
    return {};
}

// Each class covers the range from its firstFieldIndex up to, but not including, that plus its own
// count. If a class starts at 3 with two fields, index 4 is its second field. An index past the
// last field, such as a property's slot, gives null.
TTypeRec* classes::FieldTypeAt(TTypeRec* cls, int64_t index) {
    for (TTypeRec* c = cls; c; c = Parent(c)) {
        const TIFSClassType& d = Descriptor(c);
        if (index >= d.firstFieldIndex && index < d.firstFieldIndex + d.ownFieldCount)
            return d.fields.fields[static_cast<size_t>(index - d.firstFieldIndex)].type;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Objects and lookup

namespace {

// The fields of a class and its ancestors, the root's first.
void AddFields(TObjectInstance& instance, TTypeRec* cls) {
    if (TTypeRec* parent = Parent(cls)) AddFields(instance, parent);
    for (const TIFSRecordField& f : Descriptor(cls).fields.fields) {
        TIfVariant* field = instance.fields.emplace_back(NewValue(f.type)).get();
        field->flags = static_cast<uint8_t>(FieldVisibility(f) << 1);
    }
}

} // namespace

TObjectInstance* TIfPasScript::CreateObject(TTypeRec* cls) {
    TObjectInstance& instance = m_objects.emplace_back();
    instance.cls = cls;
    instance.fields.reserve(TotalFields(cls));
    AddFields(instance, cls);
    AddProperties(instance, cls);
    return &instance;
}

// Each property's access value, the root class's first.
void TIfPasScript::AddProperties(TObjectInstance& instance, TTypeRec* cls) {
    if (TTypeRec* parent = Parent(cls)) AddProperties(instance, parent);
    for (const auto& def : Descriptor(cls).properties) {
        if (!def->accessType)
            def->accessType = m_types.Add("", TypeKind::Property, TTypeList::Extra(def->type));
        TIfVariant* access = instance.fields.emplace_back(NewValue(def->accessType)).get();
        access->v.property = {&instance, def.get()};
    }
}

TIfVariant* TIfPasScript::FindObjectMember(TObjectInstance* instance, TTypeRec* searchClass,
                                           std::string_view name, bool allowNonPublic) const {
    const int64_t slot = MemberSlot(instance->cls, searchClass, name, allowNonPublic);
    return slot < 0 ? nullptr : instance->Field(static_cast<uint32_t>(slot));
}

// Works in two stages: find the nearest visible method from searchClass upward, then, if it is
// virtual and objectClass is given, replace it with the most derived override. A null objectClass
// asks for the method exactly as found.
TProcedure* TIfPasScript::FindMethod(TTypeRec* searchClass, std::string_view name, bool allowNonPublic,
                                     TTypeRec* objectClass) const {
    TProcedure* found = nullptr;
    TTypeRec* foundIn = nullptr;
    for (TTypeRec* c = searchClass; c && !found; c = Parent(c)) {
        TProcedure* m = OwnMethod(c, name);
        // Passing true for the last argument means that, once non-public access is allowed, an
        // ancestor's private methods are found as well, unlike its private fields.
        if (m && Visible(m->flags & TProcedure::VisibilityMask, allowNonPublic, true)) {
            found = m;
            foundIn = c;
        }
    }
    if (!found || !objectClass || !(found->flags & (TProcedure::Virtual | TProcedure::Override)))
        return found;
    std::vector<TTypeRec*> below; // from the object's class up to the class of the method found
    for (TTypeRec* c = objectClass; c && c != foundIn; c = Parent(c))
        below.push_back(c);
    // Walks from just below the class of the method found down to the object's class, so the last
    // override met is the most derived. A method of the same name without the Override flag is
    // passed over but does not stop the walk: if A declares it virtual, B overrides it and C
    // merely redeclares it, an object of class C gets B's.
    for (auto it = below.rbegin(); it != below.rend(); ++it) {
        TProcedure* m = OwnMethod(*it, name);
        if (m && (m->flags & TProcedure::Override)) found = m;
    }
    return found;
}

// ---------------------------------------------------------------------------------------------
// Properties

TIfVariantPtr TIfPasScript::ReadProperty(TIfVariant& access) {
    const TPropertyDef& def = *access.v.property.def;
    TObjectInstance* instance = access.v.property.instance;
    if (instance->freed) {
        RaiseEngineError(EClassAlreadyFreed);
        return nullptr;
    }
    if (!(def.flags & TPropertyDef::Readable)) {
        RaiseEngineError(ECanNotReadProperty);
        return nullptr;
    }
    if (!(def.flags & TPropertyDef::ReadByMethod))
        return CloneValue(*instance->Field(static_cast<uint32_t>(def.readField)));
    TIFNamedVariableList args;
    args.Add(SelfValue(*def.reader, instance), "SELF");
    bool ok = false;
    TIfVariantPtr value = RunProcedure(*def.reader, args, ok);
    if (!ok && m_error.code == EParameterError) m_error.code = ETypeMismatch;
    return ok ? std::move(value) : nullptr;
}

bool TIfPasScript::WriteProperty(TIfVariant& access, TIfVariant* value) {
    const TPropertyDef& def = *access.v.property.def;
    TObjectInstance* instance = access.v.property.instance;
    if (instance->freed) return Fail(EClassAlreadyFreed);
    if (!(def.flags & TPropertyDef::Writable)) return Fail(ECanNotWriteProperty);
    if (!(def.flags & TPropertyDef::WriteByMethod)) {
        if (uint16_t code = AssignValue(instance->Field(static_cast<uint32_t>(def.writeField)), value))
            return Fail(code);
        return true;
    }
    const TParameter& param = def.writer->header.params[0];
    TIFNamedVariableList args;
    args.Add(SelfValue(*def.writer, instance), "SELF");
    TIfVariantPtr argument = NewValue(param.type);
    if (uint16_t code = AssignValue(argument.get(), value)) return Fail(code);
    TIfVariant* held = argument.get();
    if (param.mode == pmValue) {
        args.Add(std::move(argument), param.name);
    } else {
        args.Add(MakeReference(held, m_types.VarType()), param.name);
    }
    bool ok = false;
    RunProcedure(*def.writer, args, ok);
    if (!ok && m_error.code == EParameterError) m_error.code = ETypeMismatch;
    return ok;
}

// SELF has the type of the class that declares the method, not the object's class, so member
// lookups through it start at that class and can see its private members. It is read-only, so that
// a script can't point it at another object.
TIfVariantPtr TIfPasScript::SelfValue(const TProcedure& method, TObjectInstance* instance) {
    TIfVariantPtr self = NewValue(method.classType);
    self->v.object = instance;
    self->flags |= vfReadOnly;
    return self;
}

// ---------------------------------------------------------------------------------------------
// Designators on classes and objects

// CLASS '.' NAME arguments | CLASS '(' expression ')' | CLASS
bool TIfPasScript::ClassTypeDesignator(Designator& d, const TWithList& with, TIFNamedVariableList* locals,
                                       TTypeRec* cls) {
    Next();
    if (Tk() == tkPeriod) {
        Next();
        if (Tk() != tkIdentifier) return Fail(EIdentifierExpected);
        // This search also accepts ordinary public methods; Construct then turns them down with
        // EConstructorExpected.
        TProcedure* ctor = FindMethod(cls, m_tokens->TokenText(), false, nullptr);
        if (!ctor) return FailWithParam(EUnknownIdentifier, m_tokens->TokenText());
        return Construct(d, with, locals, cls, *ctor);
    }
    if (Tk() == tkOpenRound) {
        Next();
        TIfVariantPtr cast = NewValue(cls);
        if (!EvaluateInto(with, locals, tkCloseRound, cast.get())) return false;
        if (!Consume(tkCloseRound, ECloseRoundExpected)) return false;
        d.SetTemporary(std::move(cast));
        return true;
    }
    // A bare class name yields a class reference, on which ObjectMember can later call a
    // constructor.
    TIfVariantPtr reference = NewValue(m_types.Add("", TypeKind::ClassRef, TTypeList::Extra(cls)));
    reference->v.classRef = cls;
    d.SetTemporary(std::move(reference));
    return true;
}

// The cursor is on the constructor's name.
bool TIfPasScript::Construct(Designator& d, const TWithList& with, TIFNamedVariableList* locals,
                             TTypeRec* cls, TProcedure& ctor) {
    if (!(ctor.flags & TProcedure::Constructor)) return Fail(EConstructorExpected);
    Next();
    // The object exists, with all its fields, before the constructor's arguments are read. If the
    // call fails, the designator is left unset and the engine still owns the instance.
    TObjectInstance* instance = CreateObject(cls);
    bool ok = false;
    CallProcedure(with, instance, locals, ctor, ok);
    if (!ok) return false;
    // Typed as the class asked for, even when the constructor is inherited, for example from
    // TOBJECT.
    TIfVariantPtr object = NewValue(cls);
    object->v.object = instance;
    d.SetTemporary(std::move(object));
    return true;
}

// Calls or takes a method bound to an object, by the designator's mode.
bool TIfPasScript::MethodDesignator(Designator& d, const TWithList& with, TIFNamedVariableList* locals,
                                    DesignatorMode mode, TProcedure& method, TObjectInstance* instance) {
    // A method is not a variable, so it can't be passed where a variable is required.
    if (mode == DesignatorMode::VarArgument) return Fail(EVariableExpected);
    return ProcedureDesignator(d, with, locals, mode, method, instance);
}

// '.' NAME on an object or a class reference
bool TIfPasScript::ObjectMember(Designator& d, const TWithList& with, TIFNamedVariableList* locals,
                                DesignatorMode mode, TIfVariant* value) {
    const std::string& name = m_tokens->TokenText();
    // The class comes from the reference's value at run time, so the object created is of the
    // class it holds, and nil is an error of its own.
    if (value->Kind() == TypeKind::ClassRef) {
        TTypeRec* cls = value->v.classRef;
        if (!cls) return Fail(EClassReferenceNotAssigned);
        TProcedure* ctor = FindMethod(cls, name, false, nullptr);
        if (!ctor) return FailWithParam(EUnknownIdentifier, name);
        return Construct(d, with, locals, cls, *ctor);
    }
    if (mode == DesignatorMode::VarArgument) return Fail(EVariableExpected);
    TObjectInstance* instance = value->v.object;
    if (!instance) return Fail(EClassNotCreated);
    if (instance->freed) return Fail(EClassAlreadyFreed);
    // Outside access sees public members alone, looked up by the value's declared type. Methods
    // further down also get the instance's real class, which is what makes virtual calls reach an
    // override.
    if (TIfVariant* member = FindObjectMember(instance, value->type, name, false)) {
        Next();
        d.SetVariable(member, false);
        return true;
    }
    TProcedure* method = FindMethod(value->type, name, false, instance->cls);
    if (!method) return FailWithParam(EUnknownIdentifier, name);
    return MethodDesignator(d, with, locals, mode, *method, instance);
}

// A bare name inside a with statement or a method: a member of an object entry.
bool TIfPasScript::WithObjectMember(Designator& d, const TWithList& with, TIFNamedVariableList* locals,
                                    DesignatorMode mode, TIfVariant* entry, bool& found) {
    // Returning true with `found` false means the name is not a member here and the caller may
    // look elsewhere; returning false means an error was raised. A nil entry counts as not found.
    found = false;
    TObjectInstance* instance = entry->v.object;
    if (!instance) return true;
    const std::string& name = m_tokens->TokenText();
    if (instance->freed) {
        // A member of a freed object is still its member: the same error as `Self.NAME`.
        if (MemberSlot(instance->cls, entry->type, name, true) < 0 &&
            !FindMethod(entry->type, name, true, nullptr))
            return true;
        return Fail(EClassAlreadyFreed);
    }
    // Non-public members are allowed here, unlike in ObjectMember, because a bare name may stand
    // inside the class's own method.
    if (TIfVariant* member = FindObjectMember(instance, entry->type, name, true)) {
        found = true;
        Next();
        d.SetVariable(member, false);
        return true;
    }
    TProcedure* method = FindMethod(entry->type, name, true, instance->cls);
    if (!method) return true;
    // Set before the call, so the name counts as a member even when calling it fails.
    found = true;
    return MethodDesignator(d, with, locals, mode, *method, instance);
}

// INHERITED [ NAME arguments ]
bool TIfPasScript::InheritedDesignator(Designator& d, const TWithList& with, TIFNamedVariableList* locals) {
    TProcedure* current = m_callStack.empty() ? nullptr : m_callStack.back();
    const int32_t selfIndex = locals ? locals->Find("SELF") : -1;
    // INHERITED needs a running method and its SELF among the locals; plain procedures and code
    // outside any procedure fail here.
    if (!current || !current->IsMethod() || selfIndex < 0) return Fail(ENoInheritedAllowedHere);
    TObjectInstance* instance = FollowReference(locals->Value(static_cast<uint32_t>(selfIndex)))->v.object;
    TTypeRec* parent = Parent(current->classType);
    Next();
    if (Tk() == tkIdentifier) {
        const std::string& name = m_tokens->TokenText();
        // The name must first be known from the current class, and is then searched again from the
        // parent. The null object class switches virtual dispatch off; with the instance's class,
        // the search could return the very override that is running and recurse without end.
        TProcedure* ancestor = FindMethod(current->classType, name, true, nullptr)
                                   ? FindMethod(parent, name, true, nullptr)
                                   : nullptr;
        if (!ancestor) return FailWithParam(EUnknownIdentifier, name);
        return ProcedureDesignator(d, with, locals, DesignatorMode::Value, *ancestor, instance);
    }
    // The bare form looks for the current method's own name, without its leading visibility
    // character. If the class has no parent, the search finds nothing and the call fails.
    TProcedure* ancestor = FindMethod(parent, std::string_view(current->name).substr(1), true, nullptr);
    if (!ancestor) return Fail(EUnknownIdentifier);
    // The ancestor gets SELF and copies of this call's own arguments.
    TIFNamedVariableList args;
    args.Add(SelfValue(*ancestor, instance), "SELF");
    for (uint32_t i = 0; i < ancestor->header.params.size(); ++i) {
        // SELF takes slot 0, so parameter 0 is local 1. An ancestor may take fewer parameters than
        // this method, but not more.
        TIfVariant* own = locals->Value(i + 1);
        if (i >= current->header.params.size() || !own) return Fail(EParameterError);
        const bool byReference = ancestor->header.params[i].mode != pmValue;
        // A by-reference parameter shares this call's variable, so the ancestor's changes show up
        // here; a value parameter gets a copy of the current value, including any change made
        // since the call began.
        args.Add(byReference ? MakeReference(own, m_types.VarType()) : CloneValue(*own),
                 ancestor->header.params[i].name);
    }
    if (MisfitArgument(*ancestor, args) >= 0) return Fail(EParameterError);
    bool ok = false;
    TIfVariantPtr result = RunProcedure(*ancestor, args, ok);
    if (!ok) return false;
    // For a procedure without a result this is null, which a temporary designator permits.
    d.SetTemporary(std::move(result));
    return true;
}

// ---------------------------------------------------------------------------------------------
// TOBJECT

namespace {

uint16_t TObjectMethod(TIfPasScript& engine, void*, TProcedure& proc, TIfVariant* result,
                       TIFNamedVariableList& args) {
    TObjectInstance* self = SelfOf(args);
    if (proc.name == "!CREATE") return ENoError;
    if (!self) return EClassNotCreated;
    if (proc.name == "!DESTROY") {
        if (self->freed) return EClassAlreadyFreed;
        Empty(*self);
        return ENoError;
    }
    if (proc.name == "!FREE") return engine.DestroyObject(self);
    if (proc.name == "!CLASSNAMEIS") {
        std::string wanted;
        ReadText(args.Value(1), wanted);
        wanted = UpperCaseAscii(wanted);
        bool is = false;
        for (TTypeRec* c = self->cls; c && !is; c = Parent(c))
            is = c->name == wanted;
        WriteBoolean(result, is);
        return ENoError;
    }
    if (proc.name == "!CLASSNAME") {
        WriteText(result, self->cls->name);
        return ENoError;
    }
    std::string ancestors; // GETANCESTORS
    for (TTypeRec* c = self->cls; c; c = Parent(c))
        ancestors = ancestors.empty() ? c->name : c->name + "." + ancestors;
    WriteText(result, ancestors);
    return ENoError;
}

} // namespace

// Free: the most derived Destroy of the object, run with SELF set to it.
uint16_t TIfPasScript::DestroyObject(TObjectInstance* instance) {
    if (!instance) return EClassNotCreated;
    TProcedure*& destroy = Descriptor(instance->cls).destroy;
    if (!destroy) destroy = FindMethod(m_types.TObjectType(), "DESTROY", true, instance->cls);
    // TObject's own Destroy of a live object cannot fail: no argument list is needed for it.
    if (destroy->classType == m_types.TObjectType() && !instance->freed) {
        Empty(*instance);
        return ENoError;
    }
    TIFNamedVariableList args;
    args.Add(SelfValue(*destroy, instance), "SELF");
    bool ok = false;
    RunProcedure(*destroy, args, ok);
    return ok ? uint16_t{ENoError} : m_error.code;
}

void TIfPasScript::RegisterTObject() {
    TTypeRec* root = m_types.TObjectType();
    auto add = [&](const char* name, uint16_t flags, TParamList header) {
        auto method = std::make_unique<TProcedure>();
        method->kind = TProcedure::HostRoutine;
        method->name = name;
        // A method's visibility sits in the low bits of its flags, so kPublic is combined without
        // the shift that properties need.
        method->flags = static_cast<uint16_t>(kPublic | flags);
        method->SetHeader(std::move(header));
        method->classType = root;
        method->classDescriptor = root->classType.get();
        method->handler = TObjectMethod;
        // The descriptor keeps the bare pointer that AddProcedure returns after taking over the
        // method.
        Descriptor(root).methods.push_back(AddProcedure(std::move(method)));
    };
    add("!CREATE", TProcedure::Constructor, {});
    // The Virtual flag is what lets DestroyObject get from this entry to an override; without it
    // FindMethod would stop at the root's Destroy.
    add("!DESTROY", TProcedure::Destructor | TProcedure::Virtual, {});
    add("!FREE", 0, {});
    TParamList classNameIs;
    classNameIs.result = m_types.BooleanType();
    // The hash must be that of the same upper-case name, so change both together.
    classNameIs.params.push_back({pmValue, "FTYPE", NameHash("FTYPE"), m_types.StringType()});
    add("!CLASSNAMEIS", 0, std::move(classNameIs));
    TParamList text;
    text.result = m_types.StringType();
    // Passed as a copy, since the next line needs the same header again.
    add("!CLASSNAME", 0, text);
    add("!GETANCESTORS", 0, text);
}

} // namespace corvane::script
