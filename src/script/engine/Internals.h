// Pieces shared by the engine's source files and by nothing else.
#pragma once

#include "script/engine/ifspas.h"

namespace corvane::script {

// What a designator denotes: a variable that lives in a list, record, array or object, or a
// temporary made for the occasion (a call result, a copy).
struct TIfPasScript::Designator {
    enum Outcome { Failed, Variable, Temporary };
    Outcome outcome = Failed;
    TIfVariant* value = nullptr; // none for a call of a procedure without result
    TIfVariantPtr owner;         // keeps a temporary (or the temporary a member belongs to) alive
    TValuePin pin;               // keeps a variable alive while the designator is used
    bool readOnly = false;

    void SetVariable(TIfVariant* v, bool ro) {
        outcome = Variable;
        value = v;
        pin.Reset(v);
        readOnly = ro;
    }
    void SetTemporary(TIfVariantPtr v) {
        outcome = Temporary;
        pin.Reset(nullptr);
        owner = std::move(v);
        value = owner.get();
        readOnly = false;
    }
    // Moves to a part of the current value (a field, an element).
    void SetPart(TIfVariant* part) {
        value = part;
        pin.Reset(part);
    }
    void SetPart(TValuePin part) {
        value = part.Get();
        pin = std::move(part);
    }
};

// May a variable of this (resolved) type be passed for a `var` or `const` parameter of the
// declared type?
inline bool FitsReferenceParameter(const TTypeRec* type, TTypeRec* declared) {
    declared = ResolveAlias(declared);
    if (declared->kind == TypeKind::Var) return true;
    if (declared->kind == TypeKind::Array && !declared->ext) return type->kind == TypeKind::Array;
    return type == declared;
}

// Tokens that end any expression, whatever its own terminator.
bool EndsExpression(TIfTokenKind k);
// The binary operator of a token; level 0 when the token is none.
TExpressionOperator BinaryOperator(TIfTokenKind k);

// Marks a call from the host into the engine, so that the engine knows where its stack starts.
class TIfPasScript::EntryScope {
public:
    explicit EntryScope(TIfPasScript& engine) : m_engine(engine) {
        if (m_engine.m_entryDepth++ == 0) {
            char probe = 0;
            m_engine.m_stackBase = reinterpret_cast<uintptr_t>(&probe);
        }
    }
    ~EntryScope() { --m_engine.m_entryDepth; }
    EntryScope(const EntryScope&) = delete;
    EntryScope& operator=(const EntryScope&) = delete;

private:
    TIfPasScript& m_engine;
};

// One running ExecuteBlock; refuses to go deeper than the nesting limit.
class TIfPasScript::NestingScope {
public:
    explicit NestingScope(TIfPasScript& engine) : m_engine(engine) { ++m_engine.m_nesting; }
    ~NestingScope() { --m_engine.m_nesting; }
    NestingScope(const NestingScope&) = delete;
    NestingScope& operator=(const NestingScope&) = delete;
    bool TooDeep() const { return m_engine.m_nesting > m_engine.NestingLimit || m_engine.StackExhausted(); }

private:
    TIfPasScript& m_engine;
};

// Reads a declaration text with a private tokenizer, leaving the engine's error and cursor as
// they were.
class TIfPasScript::ParserScope {
public:
    ParserScope(TIfPasScript& engine, std::string_view text) : m_engine(engine), m_saved(engine.m_tokens) {
        m_ok = m_parser.Tokenize(text).ok;
        m_engine.m_tokens = &m_parser;
        m_savedError = m_engine.m_error;
        m_engine.m_error.Clear();
    }
    ~ParserScope() {
        m_engine.m_tokens = m_saved;
        m_engine.m_error = std::move(m_savedError);
    }
    ParserScope(const ParserScope&) = delete;
    ParserScope& operator=(const ParserScope&) = delete;
    // True while the text tokenized and nothing read from it failed.
    bool Ok() const { return m_ok && m_engine.m_error.code == ENoError; }

private:
    TIfPasScript& m_engine;
    TIfPascalParser* m_saved;
    TIfPascalParser m_parser;
    TIFSError m_savedError;
    bool m_ok = false;
};

// The part of the operand and operator stacks that one expression uses; dropped when the
// expression is done, however it ends.
class TIfPasScript::ExpressionFrame {
public:
    explicit ExpressionFrame(TIfPasScript& engine)
        : m_engine(engine), m_operands(engine.m_operands.size()), m_temporaries(engine.m_temporaries.size()),
          m_operators(engine.m_operators.size()) {}
    ~ExpressionFrame() {
        m_engine.m_operands.resize(m_operands);
        m_engine.m_temporaries.resize(m_temporaries);
        m_engine.m_operators.resize(m_operators);
    }
    ExpressionFrame(const ExpressionFrame&) = delete;
    ExpressionFrame& operator=(const ExpressionFrame&) = delete;
    size_t FirstOperand() const { return m_operands; }
    size_t FirstOperator() const { return m_operators; }

private:
    TIfPasScript& m_engine;
    size_t m_operands;
    size_t m_temporaries;
    size_t m_operators;
};

// Marks a for loop's control variable read-only while the loop runs (none: nothing to mark).
class ReadOnlyWhileLooping {
public:
    explicit ReadOnlyWhileLooping(TIfVariant* v) : m_pin(v) {
        if (v) v->flags |= vfReadOnly;
    }
    ~ReadOnlyWhileLooping() {
        if (TIfVariant* v = m_pin.Get()) v->flags = static_cast<uint8_t>(v->flags & ~vfReadOnly);
    }
    ReadOnlyWhileLooping(const ReadOnlyWhileLooping&) = delete;
    ReadOnlyWhileLooping& operator=(const ReadOnlyWhileLooping&) = delete;

private:
    TValuePin m_pin;
};

// Pops the procedure pushed on the call stack, however the call ends.
class CallStackEntry {
public:
    CallStackEntry(std::vector<TProcedure*>& stack, TProcedure& proc) : m_stack(stack) {
        m_stack.push_back(&proc);
    }
    ~CallStackEntry() { m_stack.pop_back(); }
    CallStackEntry(const CallStackEntry&) = delete;
    CallStackEntry& operator=(const CallStackEntry&) = delete;

private:
    std::vector<TProcedure*>& m_stack;
};

// The name of a function's result among its locals, and its hash, worked out once.
constexpr const char* kResultName = "RESULT";
inline uint32_t ResultHash() {
    static const uint32_t hash = NameHash(kResultName);
    return hash;
}

// An argument list for a call, reused by later calls at the same depth.
class TIfPasScript::FrameLease {
public:
    explicit FrameLease(TIfPasScript& engine) : m_engine(engine) {
        if (m_engine.m_framesInUse == m_engine.m_frames.size())
            m_engine.m_frames.push_back(std::make_unique<TIFNamedVariableList>());
        m_list = m_engine.m_frames[m_engine.m_framesInUse++].get();
    }
    ~FrameLease() {
        m_list->Truncate(0);
        --m_engine.m_framesInUse;
    }
    FrameLease(const FrameLease&) = delete;
    FrameLease& operator=(const FrameLease&) = delete;
    TIFNamedVariableList& List() const { return *m_list; }

private:
    TIfPasScript& m_engine;
    TIFNamedVariableList* m_list;
};

// Helpers for class descriptors.
namespace classes {

enum Visibility : uint16_t { kPrivate = 1, kPublic = 2, kProtected = 3 };

inline TIFSClassType& Descriptor(TTypeRec* cls) {
    return *cls->classType;
}
inline TTypeRec* Parent(TTypeRec* cls) {
    return cls->classType->parent;
}

// A class field's name without its visibility digit.
inline std::string_view FieldName(const TIFSRecordField& f) {
    return std::string_view(f.name).substr(1);
}
inline uint16_t FieldVisibility(const TIFSRecordField& f) {
    return static_cast<uint16_t>(f.name[0] - '0');
}

inline TProcedure* OwnMethod(TTypeRec* cls, std::string_view name) {
    for (TProcedure* m : Descriptor(cls).methods)
        if (std::string_view(m->name).substr(1) == name) return m;
    return nullptr;
}

// A field or property named NAME, looked up from SEARCHCLASS upward. A field's index is its
// place among an instance's fields (the same in every instance of a descendant); a
// property's counts from the first property. Needs no instance, so it works after Free too.
struct Member {
    enum Kind : uint8_t { None, Field, Property };
    Kind kind = None;
    int64_t index = 0;
    TTypeRec* type = nullptr;               // a field's
    const TPropertyDef* property = nullptr; // a property's
};
Member FindMember(TTypeRec* searchClass, std::string_view name, bool allowNonPublic);
// The type of the field at `index` among the fields of an instance of `cls`.
TTypeRec* FieldTypeAt(TTypeRec* cls, int64_t index);

} // namespace classes

} // namespace corvane::script
