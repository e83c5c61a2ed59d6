// Type descriptors, the type list and named-variable lists.
#include "script/engine/ifs_var.h"

#include "script/engine/Arrays.h"

namespace corvane::script {

// ---------------------------------------------------------------------------------------------
// Headers and descriptors

namespace {
void AppendRaw(std::string& out, const void* data, size_t n) {
    out.append(static_cast<const char*>(data), n);
}
void AppendTypeId(std::string& out, const TTypeRec* type) {
    auto id = reinterpret_cast<uintptr_t>(type);
    AppendRaw(out, &id, sizeof id);
}
} // namespace

// Packs a header into bytes: the result type, then mode, name and type for each parameter. Types
// are written as descriptor addresses, so two encodings are comparable only within one run and
// while the descriptors live, and an INTEGER parameter encodes differently from a LONGINT one.
std::string EncodeParameters(const TParamList& list) {
    std::string out;
    AppendTypeId(out, list.result);
    for (const TParameter& p : list.params) {
        out.push_back(static_cast<char>(p.mode));
        // The length goes in front of the name so that the name's end can be told from the type
        // bytes that follow it.
        auto length = static_cast<uint32_t>(p.name.size());
        AppendRaw(out, &length, sizeof length);
        out += p.name;
        AppendTypeId(out, p.type);
    }
    return out;
}

// The hash is compared first, so the text comparison runs only for likely matches. The text still
// decides, because different names can share a hash.
int32_t TIFSRecordType::Find(std::string_view name, uint32_t hash) const {
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].hash == hash && fields[i].name == name) return static_cast<int32_t>(i);
    return -1;
}

// An alias of an alias is followed to the end. Null gives null, and a type that is no alias comes
// back unchanged.
TTypeRec* ResolveAlias(TTypeRec* type) {
    while (type && type->kind == TypeKind::Alias)
        type = type->ext;
    return type;
}

// A class counts as its own ancestor. The walk ends at a type without a class description, so a
// null or non-class start is handled too.
bool InheritsFrom(const TTypeRec* cls, const TTypeRec* ancestor) {
    for (const TTypeRec* c = cls; c; c = c->classType ? c->classType->parent : nullptr)
        if (c == ancestor) return true;
    return false;
}

// ---------------------------------------------------------------------------------------------
// TTypeList

TTypeRec* TTypeList::Add(std::string_view name, TypeKind kind, Extra extra) {
    // Described types are not shared when unnamed, because the comparison below covers only kind,
    // ext and enumHigh.
    const bool described = extra.record || extra.procType || extra.classType;
    if (!name.empty()) {
        // A taken name gives null and leaves the list unchanged, while an unnamed duplicate gives
        // the existing descriptor. Asking twice for an unnamed array of LONGINT yields one
        // pointer, so such types can be compared by address.
        if (Find(name)) return nullptr;
    } else if (kind != TypeKind::Class && !described) {
        for (auto& t : m_types)
            if (t->kind == kind && t->ext == extra.ext && t->enumHigh == extra.enumHigh && !t->record &&
                !t->procType && !t->classType)
                return t.get();
    }
    auto type = std::make_unique<TTypeRec>();
    type->name = std::string(name);
    type->hash = NameHash(name);
    type->kind = kind;
    type->ext = extra.ext;
    type->enumHigh = extra.enumHigh;
    // The element type is resolved first, so an array of INTEGER gets the same plainSize as an
    // array of LONGINT.
    if (kind == TypeKind::Array) type->plainSize = PlainElementSize(ResolveAlias(extra.ext));
    type->record = std::move(extra.record);
    type->procType = std::move(extra.procType);
    type->classType = std::move(extra.classType);
    // The index holds the position the type is about to take, so this must come before the
    // push_back. Unnamed types stay out of the index and cannot be found by name.
    if (!name.empty()) m_index.Add(type->hash, static_cast<uint32_t>(m_types.size()));
    m_types.push_back(std::move(type));
    // The list owns each descriptor through its own pointer, so this address stays valid while the
    // list grows, until Clear.
    return m_types.back().get();
}

TTypeRec* TTypeList::Find(std::string_view name, uint32_t hash) const {
    int32_t i = m_index.Find(hash, [&](uint32_t k) { return m_types[k]->name == name; });
    return i < 0 ? nullptr : m_types[static_cast<size_t>(i)].get();
}

void TTypeList::Clear() {
    m_types.clear();
    m_index.Clear();
    m_longInt = m_string = m_extended = m_boolean = m_var = m_anyArray = m_nil = m_tobject = m_bareProc =
        nullptr;
    m_builtins.fill(nullptr);
}

TTypeRec* TTypeList::BuiltinType(TypeKind kind) const {
    if (!IsNumberKind(kind) && !IsTextKind(kind) && kind != TypeKind::Boolean) return nullptr;
    return m_builtins[static_cast<size_t>(kind)];
}

void TTypeList::RegisterBuiltins() {
    Add("BYTE", TypeKind::Byte);
    Add("SHORTINT", TypeKind::ShortInt);
    Add("CHAR", TypeKind::Char);
    Add("WORD", TypeKind::Word);
    Add("SMALLINT", TypeKind::SmallInt);
    Add("CARDINAL", TypeKind::Cardinal);
    m_longInt = Add("LONGINT", TypeKind::LongInt);
    Add("INTEGER", TypeKind::Alias, Extra{m_longInt});
    m_string = Add("STRING", TypeKind::String);
    Add("REAL", TypeKind::Real);
    Add("SINGLE", TypeKind::Single);
    Add("DOUBLE", TypeKind::Double);
    m_extended = Add("EXTENDED", TypeKind::Extended);
    Add("COMP", TypeKind::Comp);
    m_boolean = Add("BOOLEAN", TypeKind::Boolean);
    Add("RESOURCEPOINTER", TypeKind::ResourcePointer);
    m_anyArray = Add("!ARRAY", TypeKind::Array);
    m_var = Add("!VAR", TypeKind::Var);
    Add("VARIANT", TypeKind::Variant);
    Extra root;
    root.classType = std::make_unique<TIFSClassType>();
    m_tobject = Add("TOBJECT", TypeKind::Class, std::move(root));
    m_nil = Add("", TypeKind::Nil);
    m_bareProc = Add("", TypeKind::ProcPtr);
    // The first of each kind is the built-in one.
    for (auto type = m_types.rbegin(); type != m_types.rend(); ++type)
        if (static_cast<size_t>((*type)->kind) < m_builtins.size())
            m_builtins[static_cast<size_t>((*type)->kind)] = type->get();
}

// ---------------------------------------------------------------------------------------------
// Named-variable lists

namespace {
constexpr uint32_t kIndexFrom = 16; // shorter lists are searched directly
}

TIfVariant* TIFNamedVariableList::Add(TIfVariantPtr value, std::string name) {
    // Hashed in a statement of its own: inside the call, the name could be moved away before it is
    // hashed.
    const uint32_t hash = NameHash(name);
    return Add(std::move(value), std::move(name), hash);
}

TIfVariant* TIFNamedVariableList::Add(TIfVariantPtr value, std::string name, uint32_t hash) {
    TIFNamedVariable entry;
    entry.hash = hash;
    entry.name = std::move(name);
    entry.value = std::move(value);
    // Count() is still the new entry's position here, so this must come before the push_back.
    // While no index is built, the next long lookup builds it.
    if (m_indexed) m_index.Add(entry.hash, Count());
    m_items.push_back(std::move(entry));
    return m_items.back().value.get();
}

// A list of 15 entries is scanned; at 16 the first lookup builds the index, and Add then keeps it
// current. Changes that move or rename entries only clear m_indexed, which puts the rebuilding off
// until a lookup needs it.
int32_t TIFNamedVariableList::Find(std::string_view upperName, uint32_t hash) const {
    if (m_items.size() < kIndexFrom) {
        for (size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i].hash == hash && m_items[i].name == upperName) return static_cast<int32_t>(i);
        return -1;
    }
    if (!m_indexed) {
        m_index.Clear();
        for (uint32_t i = 0; i < Count(); ++i)
            m_index.Add(m_items[i].hash, i);
        m_indexed = true;
    }
    return m_index.Find(hash, [&](uint32_t i) { return m_items[i].name == upperName; });
}

const std::string& TIFNamedVariableList::NoName() {
    static const std::string empty;
    return empty;
}

// Gives back the value that was replaced. A position out of range changes nothing and gives the
// caller's own value back, so it is not lost. Names stay as they are, so the index remains valid.
TIfVariantPtr TIFNamedVariableList::SetValue(uint32_t i, TIfVariantPtr value) {
    if (i >= m_items.size()) return value;
    std::swap(m_items[i].value, value);
    return value;
}

void TIFNamedVariableList::Rename(uint32_t i, std::string name) {
    if (i >= m_items.size()) return;
    m_items[i].hash = NameHash(name);
    m_items[i].name = std::move(name);
    m_indexed = false;
}

TIfVariantPtr TIFNamedVariableList::Delete(uint32_t i) {
    if (i >= m_items.size()) return nullptr;
    TIfVariantPtr value = std::move(m_items[i].value);
    m_items.erase(m_items.begin() + i);
    // Entries behind the deleted one have moved down by one, so the indexed positions no longer
    // hold.
    m_indexed = false;
    return value;
}

void TIFNamedVariableList::Truncate(uint32_t count) {
    if (count >= m_items.size()) return;
    // Later entries may refer to earlier ones, never the other way round: free from the end.
    while (m_items.size() > count)
        m_items.pop_back();
    m_indexed = false;
}

void TIFNamedVariableList::Clear() {
    Truncate(0);
}

void TIFNamedVariableList::Release() {
    Clear();
    std::vector<TIFNamedVariable>().swap(m_items);
    m_index = NameIndex();
}

} // namespace corvane::script
