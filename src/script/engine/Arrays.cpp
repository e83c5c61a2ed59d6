#include "script/engine/Arrays.h"

#include "script/engine/Errors.h"

#include <vector>

namespace corvane::script {

namespace {

struct LentElement {
    TIfVariant* array;
    size_t index;
    TIfVariantPtr element;
};

// Every element lent out on this thread. Few are at a time: one per designator being evaluated
// and per reference held, so a search through all of them is cheap.
std::vector<LentElement>& Lent() {
    thread_local std::vector<LentElement> lent;
    return lent;
}

bool Lends(const TIfVariant& array) {
    for (const LentElement& l : Lent())
        if (l.array == &array) return true;
    return false;
}

// Removes entry k; a lent element nothing pins any more goes with it.
void Forget(std::vector<LentElement>& lent, size_t k) noexcept {
    // Fills the gap with the last entry. Loops that go on after a removal run from the back, so
    // the entry moved in has already been looked at.
    if (k + 1 != lent.size()) std::swap(lent[k], lent.back());
    lent.pop_back();
}

char* ElementBytes(TIfVariant& array, size_t i) {
    return array.text.data() + i * array.type->plainSize;
}

// Writes the current values of a plain array's lent elements into a copy of its bytes.
void StoreLentValues(const TIfVariant& array, std::string& bytes) {
    if (!array.lending) return;
    const TypeKind kind = ElementType(array)->kind;
    const uint8_t size = array.type->plainSize;
    for (const LentElement& l : Lent())
        if (l.array == &array) plain::Store(bytes.data() + l.index * size, l.element->v, kind, size);
}

// Element i of any array as a value to read: its own value, or `scratch` holding a plain one.
TIfVariant* ElementToRead(TIfVariant& array, size_t i, TIfVariant& scratch) {
    // `scratch` must already have the array's element type, since its kind decides how the bytes
    // are read; the next call overwrites it.
    if (!IsPlainArray(array)) return array.items[i].get();
    scratch.v = ReadPlainElement(array, i, scratch.Kind());
    return &scratch;
}

} // namespace

TIfVariant* plain::FindLent(const TIfVariant& array, size_t i) {
    std::vector<LentElement>& lent = Lent();
    for (size_t k = lent.size(); k-- > 0;)
        if (lent[k].array == &array && lent[k].index == i) return lent[k].element.get();
    return nullptr;
}

uint8_t PlainElementSize(const TTypeRec* element) {
    if (!element) return 0;
    switch (element->kind) {
    case TypeKind::Byte:
    case TypeKind::ShortInt:
    case TypeKind::Char:
    case TypeKind::Boolean:
        return 1;
    case TypeKind::Word:
    case TypeKind::SmallInt:
        return 2;
    case TypeKind::Cardinal:
    case TypeKind::LongInt:
    case TypeKind::Single:
        return 4;
    case TypeKind::Real:
        return sizeof(TIfVariant::Storage::real48);
    case TypeKind::Double:
    case TypeKind::Comp:
        return 8;
    case TypeKind::Extended:
        return plain::kExtendedSize;
    case TypeKind::Enum:
        // The highest ordinal decides: 255 still fits one byte, 256 takes two, 65536 takes four.
        return element->enumHigh <= 0xFF ? 1 : element->enumHigh <= 0xFFFF ? 2 : 4;
    default:
        return 0;
    }
}

TValuePin ElementValue(TIfVariant& array, size_t i) {
    if (!IsPlainArray(array)) return TValuePin(array.items[i].get());
    // A second request for the same index gets the value already lent, so both holders see each
    // other's writes.
    if (array.lending)
        if (TIfVariant* lent = plain::FindLent(array, i)) return TValuePin(lent);
    TIfVariantPtr element = NewValue(array.type->ext);
    element->v = plain::Load(ElementBytes(array, i), element->Kind(), array.type->plainSize);
    TValuePin pin(element.get());
    TIfVariant* raw = element.get();
    Lent().push_back({&array, i, std::move(element)});
    raw->lent = true;
    array.lending = true;
    return pin;
}

void ResizeArray(TIfVariant& array, size_t count, TTypeRec* untyped) {
    if (IsPlainArray(array)) {
        // Must come before the bytes go: shrinking a LONGINT array from 5 to 2 with element 3 lent
        // would otherwise leave an entry that writes back past the end. Growing drops nothing and
        // adds zero bytes.
        if (array.lending) DropLentElements(array, count);
        array.text.resize(count * array.type->plainSize);
        return;
    }
    TTypeRec* element = array.type->ext ? array.type->ext : untyped;
    while (array.items.size() < count)
        array.items.push_back(NewValue(element));
    while (array.items.size() > count)
        array.items.pop_back();
}

void AppendElement(TIfVariant& array, TIfVariantPtr element) {
    if (!IsPlainArray(array)) {
        array.items.push_back(std::move(element));
        return;
    }
    const size_t i = ElementCount(array);
    // Resizing may move the buffer, so the element's address is taken afterwards; its index is the
    // count from before.
    array.text.resize(array.text.size() + array.type->plainSize);
    plain::Store(ElementBytes(array, i), element->v, element->Kind(), array.type->plainSize);
}

void TakeArray(TIfVariant& dest, TIfVariant& source) {
    if (dest.lending || source.lending) {
        AssignArray(dest, source);
        return;
    }
    dest.text.swap(source.text);
    dest.items.swap(source.items);
}

uint16_t AssignArray(TIfVariant& dest, TIfVariant& source) {
    const size_t count = ElementCount(source);
    TTypeRec* sourceType = ElementType(source);
    TIfVariant scratch;
    if (IsPlainArray(source)) RetypeValue(scratch, sourceType);
    if (IsPlainArray(dest)) {
        TTypeRec* type = ElementType(dest);
        // Built apart from `dest`, which may be the same array as `source`.
        std::string bytes;
        if (IsPlainArray(source) && sourceType == type) {
            bytes = source.text;
            StoreLentValues(source, bytes);
        } else {
            const uint8_t size = dest.type->plainSize;
            bytes.resize(count * size);
            TIfVariant element;
            RetypeValue(element, type);
            for (size_t i = 0; i < count; ++i) {
                if (AssignValue(&element, ElementToRead(source, i, scratch)) != ENoError)
                    return ETypeMismatch;
                plain::Store(bytes.data() + i * size, element.v, type->kind, size);
            }
        }
        if (dest.lending) DropLentElements(dest, 0);
        dest.text = std::move(bytes);
        return ENoError;
    }
    std::vector<TIfVariantPtr> items;
    items.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        TIfVariant* element = ElementToRead(source, i, scratch);
        // An array of anything takes each element with the type it has in the source.
        TTypeRec* elementType = dest.type->ext ? dest.type->ext : element->type;
        auto item = NewValue(elementType);
        if (AssignValue(item.get(), element) != ENoError) return ETypeMismatch;
        items.push_back(std::move(item));
    }
    dest.items = std::move(items);
    return ENoError;
}

// Expects `copy.text` to hold the source's bytes already. The list gains no entry, so the lent
// values stay tied to the source.
void CopyLentElements(TIfVariant& copy, const TIfVariant& source) {
    StoreLentValues(source, copy.text);
}

// `to` must have no entries of its own left, or two could stand for the same index. Its flag is
// set without a search, so `from` should be lending.
void MoveLentElements(TIfVariant& from, TIfVariant& to) noexcept {
    for (LentElement& l : Lent())
        if (l.array == &from) l.array = &to;
    from.lending = false;
    to.lending = true;
}

void DropLentElements(TIfVariant& array, size_t from) noexcept {
    std::vector<LentElement>& lent = Lent();
    for (size_t k = lent.size(); k-- > 0;) {
        if (lent[k].array != &array || lent[k].index < from) continue;
        lent[k].element->lent = false;
        Forget(lent, k);
    }
    array.lending = Lends(array);
}

// Does nothing for a value no longer in the list. The array reference is taken before Forget(),
// after which slot k no longer holds this entry.
void ReturnLentElement(TIfVariant* element) noexcept {
    std::vector<LentElement>& lent = Lent();
    for (size_t k = lent.size(); k-- > 0;) {
        if (lent[k].element.get() != element) continue;
        TIfVariant& array = *lent[k].array;
        plain::Store(ElementBytes(array, lent[k].index), element->v, element->Kind(), array.type->plainSize);
        Forget(lent, k);
        array.lending = Lends(array);
        return;
    }
}

} // namespace corvane::script
