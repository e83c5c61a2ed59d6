// Array values and the one way to their elements.
//
// An array whose element type is simple (an integer kind, CHAR, BOOLEAN, an enumeration or a
// real kind) is a plain array: it keeps its elements as plain values, packed one after another
// in the array value's `text`, each in the bytes its type needs (one for a BOOLEAN, four for a
// LONGINT). Any other array keeps a value of its own for each element in `items`. The bytes live
// in `text` so that a value stays 96 bytes and copying, moving or clearing a value carries them
// along without code of its own.
//
// The engine reads, writes and refers to variables through `TIfVariant*`. When it needs one for
// a plain element (a designator's part, a `var` argument), the array lends the element: a value
// that stands in for it and is the element until the last pin on it lets go, when it is written
// back. Reads and writes by index look at the lent values first. Dropping the element while it
// is lent (the array shrinks, is replaced or freed) cuts the stand-in loose, just as dropping an
// element value orphans it: writes to it are then lost.
#pragma once

#include "script/engine/ifs_var.h"

#include <cstring>
#include <limits>

namespace corvane::script {

// The bytes an element of this (resolved) type takes in a plain array; 0 when elements of the
// type are values of their own.
uint8_t PlainElementSize(const TTypeRec* element);

inline bool IsPlainArray(const TIfVariant& array) {
    return array.type->plainSize != 0;
}

inline size_t ElementCount(const TIfVariant& array) {
    return IsPlainArray(array) ? array.text.size() / array.type->plainSize : array.items.size();
}
// The same as `i < ElementCount(array)` without a division, for every index.
inline bool HasElement(const TIfVariant& array, uint64_t i) {
    if (!IsPlainArray(array)) return i < array.items.size();
    // An index of 2^48 or more is past the end of any array; below that the product cannot
    // overflow.
    return i < (uint64_t{1} << 48) && (i + 1) * array.type->plainSize <= array.text.size();
}

// Element i (below the count) as a variable, kept alive while the pin is held.
TValuePin ElementValue(TIfVariant& array, size_t i);

// New elements start as new values of the element type (`untyped` for an array of anything);
// dropped ones that are still referenced live on apart from the array.
void ResizeArray(TIfVariant& array, size_t count, TTypeRec* untyped);
// Appends a value of the element type.
void AppendElement(TIfVariant& array, TIfVariantPtr element);

// Array assignment: every element converted to the destination's element type; the destination
// is unchanged when one does not fit.
uint16_t AssignArray(TIfVariant& dest, TIfVariant& source);
// A function's array result given to the variable of its type it is assigned to: the elements
// move, or are copied where either array has elements lent out.
void TakeArray(TIfVariant& dest, TIfVariant& source);

// What the value code does for lent elements: a copy of the array's bytes takes their current
// values, a move takes them along, and dropping elements from index `from` on cuts theirs loose.
void CopyLentElements(TIfVariant& copy, const TIfVariant& source);
void MoveLentElements(TIfVariant& from, TIfVariant& to) noexcept;
void DropLentElements(TIfVariant& array, size_t from) noexcept;
// Writes a lent element back into its array once nothing pins it any more.
void ReturnLentElement(TIfVariant* element) noexcept;

namespace plain {

// EXTENDED's significant bytes: the 80-bit format's ten where long double is that format.
constexpr uint8_t kExtendedSize = std::numeric_limits<long double>::digits == 64 ? 10 : sizeof(long double);

template <class T> T Get(const char* at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}
template <class T> void Put(char* at, T value) {
    std::memcpy(at, &value, sizeof value);
}

// An element of an integer kind, CHAR, BOOLEAN, an enumeration or COMP as its value's `v.i`
// holds it, and back.
inline int64_t LoadOrdinal(const char* at, TypeKind kind, uint8_t size) {
    switch (kind) {
    case TypeKind::ShortInt:
        return Get<int8_t>(at);
    case TypeKind::SmallInt:
        return Get<int16_t>(at);
    case TypeKind::LongInt:
        return Get<int32_t>(at);
    case TypeKind::Comp:
        return Get<int64_t>(at);
    default: // the unsigned ones: BYTE, WORD, CARDINAL, CHAR, BOOLEAN, enumerations
        return size == 1 ? Get<uint8_t>(at) : size == 2 ? Get<uint16_t>(at) : Get<uint32_t>(at);
    }
}
// The value is kept as its kind wraps it: its low bytes are all there is to keep.
inline void StoreOrdinal(char* at, int64_t value, uint8_t size) {
    if (size == 1)
        Put(at, static_cast<uint8_t>(value));
    else if (size == 2)
        Put(at, static_cast<uint16_t>(value));
    else if (size == 4)
        Put(at, static_cast<uint32_t>(value));
    else
        Put(at, value);
}

// A plain element's bytes as the value of its kind holds them in its storage, and back.
inline TIfVariant::Storage Load(const char* at, TypeKind kind, uint8_t size) {
    TIfVariant::Storage v{};
    switch (kind) {
    case TypeKind::Single:
        v.f = Get<float>(at);
        break;
    case TypeKind::Double:
        v.d = Get<double>(at);
        break;
    case TypeKind::Extended:
        std::memcpy(&v.e, at, kExtendedSize);
        break;
    case TypeKind::Real:
        std::memcpy(v.real48, at, sizeof v.real48);
        break;
    default:
        v.i = LoadOrdinal(at, kind, size);
        break;
    }
    return v;
}

inline void Store(char* at, const TIfVariant::Storage& v, TypeKind kind, uint8_t size) {
    switch (kind) {
    case TypeKind::Single:
        Put(at, v.f);
        return;
    case TypeKind::Double:
        Put(at, v.d);
        return;
    case TypeKind::Extended:
        std::memcpy(at, &v.e, kExtendedSize);
        return;
    case TypeKind::Real:
        std::memcpy(at, v.real48, sizeof v.real48);
        return;
    default:
        StoreOrdinal(at, v.i, size);
        return;
    }
}

TIfVariant* FindLent(const TIfVariant& array, size_t i);

} // namespace plain

// Element i (below the count) of a plain array whose elements are of `kind`, read or written
// where it is: in its lent value while it is lent, else in the array's bytes. The ordinal ones
// take the kinds whose value is `v.i`; the others any kind, as its value's storage.
inline int64_t ReadPlainOrdinal(const TIfVariant& array, size_t i, TypeKind kind) {
    if (array.lending)
        if (const TIfVariant* lent = plain::FindLent(array, i)) return lent->v.i;
    const uint8_t size = array.type->plainSize;
    return plain::LoadOrdinal(array.text.data() + i * size, kind, size);
}
inline void WritePlainOrdinal(TIfVariant& array, size_t i, int64_t value) {
    if (array.lending)
        if (TIfVariant* lent = plain::FindLent(array, i)) {
            lent->v.i = value;
            return;
        }
    const uint8_t size = array.type->plainSize;
    plain::StoreOrdinal(array.text.data() + i * size, value, size);
}
inline TIfVariant::Storage ReadPlainElement(const TIfVariant& array, size_t i, TypeKind kind) {
    if (array.lending)
        if (const TIfVariant* lent = plain::FindLent(array, i)) return lent->v;
    const uint8_t size = array.type->plainSize;
    return plain::Load(array.text.data() + i * size, kind, size);
}
inline void WritePlainElement(TIfVariant& array, size_t i, TypeKind kind, const TIfVariant::Storage& value) {
    if (array.lending)
        if (TIfVariant* lent = plain::FindLent(array, i)) {
            lent->v = value;
            return;
        }
    const uint8_t size = array.type->plainSize;
    plain::Store(array.text.data() + i * size, value, kind, size);
}

// The resolved element type of an array (none for an array of anything).
inline TTypeRec* ElementType(const TIfVariant& array) {
    return ResolveAlias(array.type->ext);
}

} // namespace corvane::script
