// Script values and their types: type descriptors, the per-engine type list, value records,
// named-variable lists, the accessors host routines use, and the assignment rules.
#pragma once

#include "script/engine/ifs_utl.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::script {

enum class TypeKind : uint16_t {
    Byte = 1,
    ShortInt = 2,
    Word = 3,
    SmallInt = 4,
    Cardinal = 5,
    LongInt = 6,
    Char = 7,
    String = 8,
    Real = 9,
    Single = 10,
    Double = 11,
    Extended = 12,
    Comp = 13,
    Boolean = 14,
    Var = 15,
    Array = 16,
    Record = 17,
    Class = 18,
    ResourcePointer = 19,
    ClassRef = 20,
    Property = 21,
    Alias = 22,
    ProcPtr = 23,
    Nil = 24,
    Variant = 28,
    Enum = 29,
};

inline bool IsIntegerKind(TypeKind k) {
    return k >= TypeKind::Byte && k <= TypeKind::LongInt;
}
inline bool IsRealKind(TypeKind k) {
    return k >= TypeKind::Real && k <= TypeKind::Comp;
}
inline bool IsNumberKind(TypeKind k) {
    return IsIntegerKind(k) || IsRealKind(k);
}
inline bool IsTextKind(TypeKind k) {
    return k == TypeKind::Char || k == TypeKind::String;
}

struct TTypeRec;
struct TIfVariant;
struct TProcedure;
struct TObjectInstance;
struct TPropertyDef;
class TIfPasScript;

enum TParamMode : uint8_t { pmValue = 0, pmVar = 1, pmConst = 2 };

struct TParameter {
    TParamMode mode = pmValue;
    std::string name; // upper case
    uint32_t hash = 0;
    TTypeRec* type = nullptr;
};

// A header's result type and parameters. Its byte encoding (EncodeParameters) is what the
// engine compares to decide whether two headers match.
struct TParamList {
    TTypeRec* result = nullptr;
    std::vector<TParameter> params;
};

std::string EncodeParameters(const TParamList& list);

struct TIFSRecordField {
    std::string name;
    uint32_t hash = 0;
    TTypeRec* type = nullptr;
};

struct TIFSRecordType {
    std::vector<TIFSRecordField> fields;
    int32_t Find(std::string_view name, uint32_t hash) const;
};

struct TIfsProcType {
    TParamList header;
    std::string parameters; // encoded header
    bool ofObject = false;
};

struct TPropertyDef {
    enum Flags : uint16_t {
        Readable = 1,
        Writable = 2,
        ReadByMethod = 4,
        WriteByMethod = 8,
        VisibilityMask = 48,
    };
    std::string name;
    uint32_t hash = 0;
    TTypeRec* type = nullptr;
    int32_t readField = -1;
    int32_t writeField = -1;
    TProcedure* reader = nullptr;
    TProcedure* writer = nullptr;
    uint16_t flags = 0;
    TTypeRec* accessType = nullptr; // its access value's in an object, found at the first object
};

struct TIFSClassType {
    TTypeRec* parent = nullptr;
    int32_t firstPropertySlot = 0;
    int32_t firstFieldIndex = 0;
    int32_t ownFieldCount = 0;
    TIFSRecordType fields; // names carry a leading visibility digit
    std::vector<std::unique_ptr<TPropertyDef>> properties;
    std::vector<TProcedure*> methods; // owned by the engine's procedure list
    int32_t spare = 0;
    TProcedure* destroy = nullptr; // the Destroy that Free runs for its objects, found at the first
};

struct TTypeRec {
    std::string name; // upper case, empty for anonymous types
    uint32_t hash = 0;
    TypeKind kind = TypeKind::Var;
    // The kind's extra: element type (arrays), aliased type (aliases), referenced class
    // (class references), property type; the highest ordinal for enumerations; or one of the
    // owned descriptors.
    TTypeRec* ext = nullptr;
    int32_t enumHigh = 0;
    // Arrays: the bytes of one element when the elements are kept as plain values
    // (Arrays.h), 0 when each element is a value of its own.
    uint8_t plainSize = 0;
    std::unique_ptr<TIFSRecordType> record;
    std::unique_ptr<TIfsProcType> procType;
    std::unique_ptr<TIFSClassType> classType;
};

TTypeRec* ResolveAlias(TTypeRec* type);
// True when `cls` is `ancestor` or descends from it.
bool InheritsFrom(const TTypeRec* cls, const TTypeRec* ancestor);
inline bool ClassesRelated(const TTypeRec* a, const TTypeRec* b) {
    return InheritsFrom(a, b) || InheritsFrom(b, a);
}

// The engine's types. Anonymous types are shared: asking for an anonymous type of a kind and
// extra that exists already gives the existing one.
class TTypeList {
public:
    struct Extra {
        Extra() = default;
        explicit Extra(TTypeRec* type, int32_t highest = 0) : ext(type), enumHigh(highest) {}
        TTypeRec* ext = nullptr;
        int32_t enumHigh = 0;
        std::unique_ptr<TIFSRecordType> record;
        std::unique_ptr<TIfsProcType> procType;
        std::unique_ptr<TIFSClassType> classType;
    };

    // Gives none when a type of that name exists already.
    TTypeRec* Add(std::string_view name, TypeKind kind, Extra extra);
    TTypeRec* Add(std::string_view name, TypeKind kind) { return Add(name, kind, Extra{}); }
    TTypeRec* Find(std::string_view name, uint32_t hash) const;
    TTypeRec* Find(std::string_view upperName) const { return Find(upperName, NameHash(upperName)); }
    uint32_t Count() const { return static_cast<uint32_t>(m_types.size()); }
    TTypeRec* At(uint32_t i) const { return m_types[i].get(); }
    void Clear();

    // The built-in types, registered on an empty list in their fixed order.
    void RegisterBuiltins();
    TTypeRec* LongIntType() const { return m_longInt; }
    TTypeRec* StringType() const { return m_string; }
    TTypeRec* ExtendedType() const { return m_extended; }
    TTypeRec* BooleanType() const { return m_boolean; }
    TTypeRec* VarType() const { return m_var; }
    TTypeRec* ArrayOfAnythingType() const { return m_anyArray; }
    TTypeRec* NilType() const { return m_nil; }
    TTypeRec* TObjectType() const { return m_tobject; }
    // The built-in type of a number, boolean or text kind, or none for other kinds.
    TTypeRec* BuiltinType(TypeKind kind) const;
    // The type of a procedure taken with '@', matched against procedure types by header.
    TTypeRec* BareProcType() const { return m_bareProc; }

private:
    std::vector<std::unique_ptr<TTypeRec>> m_types;
    NameIndex m_index;
    TTypeRec* m_longInt = nullptr;
    TTypeRec* m_string = nullptr;
    TTypeRec* m_extended = nullptr;
    TTypeRec* m_boolean = nullptr;
    TTypeRec* m_var = nullptr;
    TTypeRec* m_anyArray = nullptr;
    TTypeRec* m_nil = nullptr;
    TTypeRec* m_tobject = nullptr;
    TTypeRec* m_bareProc = nullptr;
    // The built-in type of each number, boolean and text kind, by the kind's value.
    std::array<TTypeRec*, static_cast<size_t>(TypeKind::Enum) + 1> m_builtins{};
};

enum TVariantFlags : uint8_t {
    vfReadOnly = 1,
    vfVisibilityMask = 6, // 2 private, 4 public, 6 protected
    vfHoldsPin = 8,       // a reference that keeps its target alive
};

// Frees a value unless something still points at it (a designator being evaluated, a
// reference); such a value is freed when the last of those lets go. This keeps a script that
// frees or resizes what it is still writing to from touching freed memory.
struct TIfVariantDeleter {
    void operator()(TIfVariant* value) const noexcept;
};
using TIfVariantPtr = std::unique_ptr<TIfVariant, TIfVariantDeleter>;

struct TIfVariant {
    struct ProcValue {
        TProcedure* proc;
        TObjectInstance* self;
    };
    struct PropertyAccess {
        TObjectInstance* instance;
        TPropertyDef* def;
    };
    struct Resource {
        void* first;
        void* second;
    };
    union Storage {
        uint8_t raw[16]; // first, so that empty braces clear every byte
        int64_t i;       // integer kinds (sign- or zero-extended), CHAR, BOOLEAN, enumerations, COMP
        long double e;
        double d;
        float f;
        uint8_t real48[6];
        TIfVariant* target; // references
        TObjectInstance* object;
        TTypeRec* classRef;
        Resource resource;
        ProcValue proc;
        PropertyAccess property;
    };

    TIfVariant() = default;
    // Values are made and dropped for every operand: recycle their memory.
    static void* operator new(size_t size);
    static void operator delete(void* memory, size_t size) noexcept;
    TIfVariant(const TIfVariant&) = delete;
    TIfVariant& operator=(const TIfVariant&) = delete;
    // Takes over another value's contents (not its identity: pins stay where they are).
    TIfVariant& operator=(TIfVariant&& other) noexcept;
    ~TIfVariant();

    // The small members share the word after `type`, so that an array of a million strings
    // costs a million values of 96 bytes, not 112.
    TTypeRec* type = nullptr;
    uint32_t pins = 0;
    uint8_t flags = 0;
    bool orphaned = false;
    bool lent = false;    // stands in for an element of a plain array (Arrays.h)
    bool lending = false; // a plain array with elements lent out
    std::string text;     // STRING; the elements of a plain array, packed
    Storage v{};
    std::vector<TIfVariantPtr> items; // array elements, record fields
    TIfVariantPtr content;            // VARIANT

    TypeKind Kind() const { return type->kind; }
    bool ReadOnly() const { return (flags & vfReadOnly) != 0; }
    // Points a reference at a target, keeping the target alive while it does.
    void SetTarget(TIfVariant* target);
};

inline void PinValue(TIfVariant* value) {
    ++value->pins;
}
// Frees an orphaned value, or hands a lent element back to its array.
void LetGo(TIfVariant* value) noexcept;
inline void UnpinValue(TIfVariant* value) {
    if (--value->pins == 0 && (value->orphaned || value->lent)) LetGo(value);
}

// Keeps one value alive while it is held.
class TValuePin {
public:
    TValuePin() = default;
    explicit TValuePin(TIfVariant* value) : m_value(value) {
        if (m_value) PinValue(m_value);
    }
    ~TValuePin() { Reset(nullptr); }
    TValuePin(const TValuePin&) = delete;
    TValuePin& operator=(const TValuePin&) = delete;
    TValuePin(TValuePin&& other) noexcept : m_value(other.m_value) { other.m_value = nullptr; }
    TValuePin& operator=(TValuePin&& other) noexcept {
        if (this != &other) {
            Reset(nullptr);
            m_value = other.m_value;
            other.m_value = nullptr;
        }
        return *this;
    }
    void Reset(TIfVariant* value) {
        if (value) PinValue(value);
        if (m_value) UnpinValue(m_value);
        m_value = value;
    }
    TIfVariant* Get() const { return m_value; }

private:
    TIfVariant* m_value = nullptr;
};

// One entry of a named-variable list; the entry owns its value.
struct TIFNamedVariable {
    std::string name;
    uint32_t hash = 0;
    TIfVariantPtr value;
};

// Variables, constants, parameters, locals and object fields: entries in insertion order,
// found by hash and then by name, the first match winning.
class TIFNamedVariableList {
public:
    TIfVariant* Add(TIfVariantPtr value, std::string name);
    // The same with the name's hash known already (a parameter's).
    TIfVariant* Add(TIfVariantPtr value, std::string name, uint32_t hash);
    int32_t Find(std::string_view upperName, uint32_t hash) const;
    int32_t Find(std::string_view upperName) const { return Find(upperName, NameHash(upperName)); }
    TIfVariant* Value(uint32_t i) const { return i < m_items.size() ? m_items[i].value.get() : nullptr; }
    const std::string& Name(uint32_t i) const { return i < m_items.size() ? m_items[i].name : NoName(); }
    // True when entry i carries this name (the hash is compared first).
    bool NameIs(uint32_t i, std::string_view upperName, uint32_t hash) const {
        return i < m_items.size() && m_items[i].hash == hash && m_items[i].name == upperName;
    }
    TIfVariantPtr SetValue(uint32_t i, TIfVariantPtr value);
    void Rename(uint32_t i, std::string name);
    uint32_t Count() const { return static_cast<uint32_t>(m_items.size()); }
    void Reserve(uint32_t count) { m_items.reserve(count); }
    // Removes the entry and hands its value to the caller.
    TIfVariantPtr Delete(uint32_t i);
    void Truncate(uint32_t count);
    void Clear();
    // The same, and the list's memory goes back.
    void Release();

private:
    static const std::string& NoName();

    std::vector<TIFNamedVariable> m_items;
    mutable NameIndex m_index;
    mutable bool m_indexed = false;
};

// An object: its fields, then its properties' access values, in the order of its class's
// members from the root class down. A member is found by its place, which the class knows.
struct TObjectInstance {
    std::vector<TIfVariantPtr> fields;
    TTypeRec* cls = nullptr;
    bool freed = false;
    int32_t spare = 0;
    // The member at place `i`; none once the object is freed.
    TIfVariant* Field(uint32_t i) const { return i < fields.size() ? fields[i].get() : nullptr; }
};

// Values.
TIfVariantPtr NewValue(TTypeRec* type);
void RetypeValue(TIfVariant& value, TTypeRec* type);
// The variable a reference leads to, or the value itself.
inline TIfVariant* FollowReference(TIfVariant* value) {
    while (value && value->type->kind == TypeKind::Var && value->v.target)
        value = value->v.target;
    return value;
}
TIfVariantPtr MakeReference(TIfVariant* value, TTypeRec* varType);
// A deep copy of what the value holds (references are followed first). Property-access
// values are copied as they are; reading them is the engine's business.
TIfVariantPtr CloneValue(const TIfVariant& value);

int64_t ReadInteger(TIfVariant* v);
void WriteInteger(TIfVariant* v, int64_t value);
long double ReadReal(TIfVariant* v);
void WriteReal(TIfVariant* v, long double value);
// The same on a value's storage, for a value of this kind.
long double StoredReal(const TIfVariant::Storage& v, TypeKind kind);
void StoreReal(TIfVariant::Storage& v, TypeKind kind, long double value);
void ReadText(TIfVariant* v, std::string& out);
// The text of a STRING or CHAR value without copying it (empty for other kinds); a character's
// byte is kept in `one`, which must outlive the view.
std::string_view TextView(TIfVariant* v, char& one);
void WriteText(TIfVariant* v, std::string_view text);
bool ReadBoolean(TIfVariant* v);
void WriteBoolean(TIfVariant* v, bool value);
bool NegateValue(TIfVariant* v);
bool NotValue(TIfVariant* v);

// An integer kept to the width and signedness of an integer kind.
int64_t WrapInteger(int64_t value, TypeKind kind);

long double Real48ToExtended(const uint8_t* bytes);
void ExtendedToReal48(long double value, uint8_t* bytes);
// A REAL as a double (which holds every REAL exactly), and the REAL nearest to a double,
// without the x87 unit. The six bytes are read and written whole (the host is little-endian):
// a REAL variable passed by reference is converted at every read and write.
double NearestReal48(double value);
void RoundDoubleToReal48(double value, uint8_t* bytes);
// Whether a double's exponent is one a REAL has (double exponents 1023 - 128 to 1023 + 126).
inline bool HasReal48Exponent(uint64_t doubleBits) {
    constexpr uint64_t kSmallest = 1023 - 128, kExponents = 255;
    return ((doubleBits >> 52) & 0x7FF) - kSmallest < kExponents;
}
inline double Real48ToDouble(const uint8_t* bytes) {
    static_assert(std::endian::native == std::endian::little);
    // Read as the two parts they were written as: a wider read of narrower writes waits.
    uint32_t low = 0;
    uint16_t high = 0;
    std::memcpy(&low, bytes, 4);
    std::memcpy(&high, bytes + 4, 2);
    const uint64_t raw = low | uint64_t{high} << 32;
    const uint64_t biased = raw & 0xFF;
    if (biased == 0) return 0.0;
    constexpr uint64_t kFraction = (uint64_t{1} << 39) - 1;
    constexpr uint64_t kRebias = 1023 - 129;
    return std::bit_cast<double>((raw >> 47) << 63 | (biased + kRebias) << 52 |
                                 ((raw >> 8) & kFraction) << 13);
}
inline void DoubleToReal48(double value, uint8_t* bytes) {
    const auto bits = std::bit_cast<uint64_t>(value);
    constexpr uint64_t kBelowReal = (uint64_t{1} << 13) - 1;
    // A REAL's value already (what a REAL slot holds): its bits move; anything else is rounded.
    if ((bits & kBelowReal) != 0 || !HasReal48Exponent(bits)) [[unlikely]] {
        if ((bits << 1) == 0)
            std::memset(bytes, 0, 6);
        else
            RoundDoubleToReal48(value, bytes);
        return;
    }
    constexpr uint64_t kFraction = (uint64_t{1} << 39) - 1;
    constexpr uint64_t kRebias = 1023 - 129;
    const uint64_t raw =
        (((bits >> 52) & 0x7FF) - kRebias) | ((bits >> 13) & kFraction) << 8 | (bits >> 63) << 47;
    std::memcpy(bytes, &raw, 6);
}

// The REAL nearest to a value, as ExtendedToReal48 then Real48ToExtended give it. Inline, and
// through the nearest double: an extended value passed or stored is 80 bits in memory, and
// reading those back stalls the processor. A REAL has fewer bits than a double, so the double
// rounds to the same REAL, except where it landed on a tie between two REALs by its own
// rounding: there the value's side of the double decides, moving it one unit that way. A value
// in the REAL's range is rounded here on the double's bits (a carry moves the exponent).
inline double RoundToReal48(long double value) {
    const auto nearest = static_cast<double>(value);
    auto bits = std::bit_cast<uint64_t>(nearest);
    constexpr uint64_t kBelowReal = (uint64_t{1} << 13) - 1;
    constexpr uint64_t kTie = uint64_t{1} << 12;
    if ((bits & kBelowReal) == kTie) [[unlikely]] {
        const long double rest = value - static_cast<long double>(nearest);
        if (rest != 0) bits = (rest > 0) == (nearest > 0) ? bits + 1 : bits - 1;
    }
    const uint64_t rounded = (bits + (kTie - 1) + ((bits >> 13) & 1)) & ~kBelowReal;
    if (HasReal48Exponent(rounded)) [[likely]]
        return std::bit_cast<double>(rounded);
    return NearestReal48(std::bit_cast<double>(bits));
}

// The operations of the operator routine; Assign is the assignment of AssignValue.
enum class TOperation : uint8_t {
    Assign,
    Multiply,
    Divide,
    IntDiv,
    Mod,
    And,
    Shl,
    Shr,
    As,
    Add,
    Subtract,
    Or,
    Xor,
    Equal,
    NotEqual,
    Greater,
    Less,
    GreaterEqual,
    LessEqual,
    Is,
};

// Greater, Less, GreaterEqual, LessEqual; with Equal and NotEqual the comparisons.
bool IsOrdered(TOperation op);
bool IsComparison(TOperation op);

// The kind check shared by assignment and every operator: may the left operand take the
// right one under this operation?
bool KindsCompatible(const TIfVariant& left, const TIfVariant& right, TOperation op);

// The assignment rules: gives 0 or the error code of the refused assignment, leaving the
// destination unchanged on failure.
uint16_t AssignValue(TIfVariant* dest, TIfVariant* source);
// A comparison of two values of one C++ type, written with `==` and `<` only, so that a NaN
// compares alike wherever values are compared.
template <class T> bool CompareValues(const T& a, const T& b, TOperation op) {
    switch (op) {
    case TOperation::Equal:
        return a == b;
    case TOperation::NotEqual:
        return !(a == b);
    case TOperation::Greater:
        return b < a;
    case TOperation::Less:
        return a < b;
    case TOperation::GreaterEqual:
        return !(a < b);
    default:
        return !(b < a);
    }
}

// A comparison of two texts (a CHAR's text is its one character): a CHAR on the left compares
// by code with a right side of exactly one character, otherwise "type mismatch"; a STRING
// compares byte by byte. Gives 0 or the error code.
uint16_t CompareText(std::string_view left, bool leftIsChar, std::string_view right, TOperation op,
                     bool& result);

// The operator routine: applies `op` to the left operand in place, which becomes the result.
// Gives 0 or an error code. Assign is AssignValue.
uint16_t OperateValue(const TTypeList& types, TIfVariant& left, TIfVariant* right, TOperation op);
// Converts a value in place to a parameter's declared type; false when it cannot.
bool ConvertForParameter(TIfVariant& value, TTypeRec* declared);

} // namespace corvane::script
