// A procedure or method body (or the main block, or one of its loops) translated once into a
// tree, for code that works on integer, BOOLEAN, CHAR, real, STRING, enumeration and object
// values, arrays, records' and objects' fields and methods: locals live in numbered slots as
// plain values (an array or a record in a value record) and calls pass them without named
// argument lists. The tree keeps the token cursors where the token walker would stand, so that
// statement handlers, nesting checks and errors see the same positions.
//
// Why a tree and not bytecode: every node carries the cursors the walker would report (the
// handler's position, an operator's error position, the blocks a skipped branch steps over),
// and a place that must fail only when reached is simply a node that fails there; bytecode
// would need the same facts in side tables. Statements are lowered to a flat sequence of steps
// (Sequence.h) that one loop runs, so blocks and branches cost no native calls; expressions stay
// trees. Integer code runs at 0.3-0.4x of CPython's time, text code below it; calls are what it
// spends most on. Its recursion is bounded by the nesting limit and the stack check, like the
// walker's.
#pragma once

#include "script/engine/Arrays.h"
#include "script/engine/Sequence.h"
#include "script/engine/ifspas.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace corvane::script::translated {

// Frames and operand values up to these counts live on the host's stack, larger ones on the
// heap. An expression of more operands runs its steps one after another rather than as a
// tree, whose depth would grow the host's stack with the expression's length.
constexpr size_t kStackSlots = 32;
constexpr size_t kStackOperands = 16;
// The most arguments a translated call passes, a method's object among them: a 32-bit mask tells
// which are references, and a caller's room holds them all.
constexpr size_t kMaxArguments = 32;
static_assert(kMaxArguments <= kStackSlots);

// The kind of a value in translated code: an integer kind (the value held as
// `WrapInteger` keeps it), BOOLEAN, CHAR, an enumeration (its ordinal), a real kind (COMP
// too), STRING or an object.
using Kind = TypeKind;

// A plain value: integers, booleans and characters in `i`; reals already rounded to their
// kind, SINGLE, DOUBLE and REAL in `d` (a double holds them exactly, and a 64-bit value stored
// then read is forwarded to the read, where an 80-bit one stalls the processor a dozen cycles),
// EXTENDED and COMP in `r`; a text in the string `t` points at, wherever it lives (a frame's own text, a
// global, an expression's temporary). A variable that must be a value record (a `var` or
// `const` parameter, a local passed as one) is `v`. A slot is read and written through the
// member its kind uses, never copied whole: copying 16 bytes just after `i` alone was written
// stalls the processor (store forwarding fails). A method's object is `o`.
union Slot {
    int64_t i;
    double d;
    long double r;
    std::string* t;
    TIfVariant* v;
    TObjectInstance* o;
    TTypeRec* c; // a class, named where an object is tested or cast (`is`, `as`)
    TIfVariant::ProcValue p;
};

// Room for `count` slots, uninitialized: inside itself for up to `kInside`, on the heap for
// more.
template <size_t kInside> class SlotRoom {
public:
    explicit SlotRoom(size_t count)
        : m_heap(count > kInside ? std::make_unique_for_overwrite<Slot[]>(count) : nullptr) {}
    Slot* Get() { return m_heap ? m_heap.get() : m_inside; }

private:
    std::unique_ptr<Slot[]> m_heap;
    Slot m_inside[kInside];
};

inline bool IsTranslatedReal(Kind kind) {
    return IsRealKind(kind);
}

inline bool HeldAsDouble(Kind kind) {
    return kind == Kind::Single || kind == Kind::Double || kind == Kind::Real;
}

// A real slot's value.
inline long double RealIn(const Slot& slot, Kind kind) {
    return HeldAsDouble(kind) ? slot.d : slot.r;
}

// A real already of this kind into a slot.
inline void SetReal(Slot& slot, Kind kind, long double value) {
    if (HeldAsDouble(kind))
        slot.d = static_cast<double>(value);
    else
        slot.r = value;
}

// A real into a slot as a variable of this real kind holds it (a COMP, a whole number, is held
// as a real). The usual kinds are rounded here, inline; COMP through the variables' own storage.
inline void SetRounded(Slot& slot, Kind kind, long double value) {
    switch (kind) {
    case Kind::Single:
        slot.d = static_cast<float>(value);
        return;
    case Kind::Double:
        slot.d = static_cast<double>(value);
        return;
    case Kind::Extended:
        slot.r = value;
        return;
    case Kind::Real:
        slot.d = RoundToReal48(value);
        return;
    default: {
        TIfVariant::Storage held{};
        StoreReal(held, kind, value);
        slot.r = StoredReal(held, kind);
    }
    }
}

// The field a path of fields leads to from a record (none: the variable itself).
inline TIfVariant* FieldOf(TIfVariant* variable, const std::vector<uint32_t>& path) {
    for (uint32_t k : path)
        variable = variable->items[k].get();
    return variable;
}

// Copies a number or a character; a text's or an object's pointer.
inline void CopySlot(Slot& to, const Slot& from, Kind kind) {
    if (IsTranslatedReal(kind)) {
        if (HeldAsDouble(kind))
            to.d = from.d;
        else
            to.r = from.r;
    } else if (kind == Kind::String)
        to.t = from.t;
    else if (kind == Kind::Class)
        to.o = from.o;
    else if (kind == Kind::ProcPtr)
        to.p = from.p;
    else
        to.i = from.i;
}

// A variable's value as a slot holds it (a text stays where it is), and back.
inline void Load(TIfVariant* variable, Kind kind, Slot& slot) {
    if (IsTranslatedReal(kind)) {
        if (kind == Kind::Real && variable->Kind() == Kind::Real)
            slot.d = Real48ToDouble(variable->v.real48);
        else if (kind == Kind::Double && variable->Kind() == Kind::Double)
            slot.d = variable->v.d;
        else
            SetReal(slot, kind, ReadReal(variable));
    } else if (kind == Kind::String)
        slot.t = &variable->text;
    else if (kind == Kind::Class)
        slot.o = variable->v.object;
    else if (kind == Kind::Record || kind == Kind::Array || kind == Kind::Variant)
        slot.v = variable; // a value parameter: the callee copies it
    else if (kind == Kind::ProcPtr)
        slot.p = variable->v.proc;
    else
        slot.i = variable->v.i;
}
// An object goes where the translation found its class fits.
inline void Store(TIfVariant* variable, const Slot& value, Kind kind) {
    if (IsTranslatedReal(kind)) {
        if (kind == Kind::Real && variable->Kind() == Kind::Real)
            DoubleToReal48(value.d, variable->v.real48);
        else if (kind == Kind::Double && variable->Kind() == Kind::Double)
            variable->v.d = value.d;
        else
            WriteReal(variable, RealIn(value, kind));
    } else if (kind == Kind::String)
        variable->text = *value.t;
    else if (kind == Kind::Class)
        variable->v.object = value.o;
    else if (kind == Kind::Record || kind == Kind::Array || kind == Kind::Variant) {
        // Values of one type: the copy cannot fail.
        if (variable != value.v) AssignValue(variable, value.v);
    } else if (kind == Kind::ProcPtr)
        variable->v.proc = value.p;
    else
        variable->v.i = value.i;
}

// A function's result handed over to the caller's slot: a text, a record's fields or an
// array's elements move.
inline void TakeResult(TIfVariant* value, Kind kind, Slot& result) {
    if (kind == Kind::String)
        result.t->swap(value->text);
    else if (kind == Kind::Record)
        result.v->items.swap(value->items);
    else if (kind == Kind::Array)
        TakeArray(*result.v, *value);
    else if (kind == Kind::Variant)
        result.v->content.swap(value->content);
    else
        Load(value, kind, result);
}

// An element of a plain array, or of an array of texts (whose text stays where it is) or
// objects, as a slot holds it, and back.
inline void LoadElement(const TIfVariant& array, size_t i, Kind kind, Slot& slot) {
    if (kind == Kind::String) {
        slot.t = &array.items[i]->text;
        return;
    }
    if (kind == Kind::Class) {
        slot.o = array.items[i]->v.object;
        return;
    }
    if (!IsTranslatedReal(kind)) {
        slot.i = ReadPlainOrdinal(array, i, kind);
        return;
    }
    // The usual reals are read straight from the array's bytes.
    if (!array.lending && (kind == Kind::Double || kind == Kind::Single)) {
        const char* at = array.text.data() + i * array.type->plainSize;
        slot.d = kind == Kind::Double ? plain::Get<double>(at) : plain::Get<float>(at);
        return;
    }
    SetReal(slot, kind, StoredReal(ReadPlainElement(array, i, kind), kind));
}
inline void StoreElement(TIfVariant& array, size_t i, const Slot& value, Kind kind) {
    if (kind == Kind::String) {
        array.items[i]->text = *value.t;
        return;
    }
    if (kind == Kind::Class) {
        array.items[i]->v.object = value.o;
        return;
    }
    if (!IsTranslatedReal(kind)) {
        WritePlainOrdinal(array, i, value.i);
        return;
    }
    // A slot holds a SINGLE or DOUBLE rounded to its kind already.
    if (!array.lending && (kind == Kind::Double || kind == Kind::Single)) {
        char* at = array.text.data() + i * array.type->plainSize;
        if (kind == Kind::Double)
            plain::Put(at, value.d);
        else
            plain::Put(at, static_cast<float>(value.d));
        return;
    }
    TIfVariant::Storage v{};
    StoreReal(v, kind, RealIn(value, kind));
    WritePlainElement(array, i, kind, v);
}

struct Call;
struct Expression;

// The object a member is read from or a method is called on, or the record a field is read
// from: a local (the object a method runs for is its slot 0; a record is always a value
// record), a global variable, an element of an array (a local one of objects), or the object
// a field of another object holds (`a.b.c`).
struct Object {
    TIfVariant* global = nullptr;            // the variable, or the array
    std::shared_ptr<const Expression> index; // the element's, in an array
    std::shared_ptr<const Object> owner;     // the object whose field `field` holds it
    std::shared_ptr<const Expression> cast;  // `CLASS(expression)`: the object it gives
    uint32_t field = 0;
    uint32_t slot = 0;      // without a global: the local's, or the local array's
    bool reference = false; // the local is a value record (a record always is)
    int32_t at = -1;        // the member's name: where a missing or freed object is reported
    // A member of an object a with statement holds: when the object is gone (NIL), the name is
    // one nobody declared, or the global `instead` (of the member's type) that the walker then
    // finds.
    std::string missing;
    TIfVariant* instead = nullptr;
};

// An entry of a with statement, found and checked as it starts: a local object, or an element
// of an array whose variable frame slot `slot` holds while the statement runs.
struct WithEntry {
    Object place;
    int32_t slot = -1;  // none: the local object `place` names
    bool object = true; // an object (checked as it starts), else a record
    bool copy = false;  // the object a property gives as it starts, not the variable it is in
};

// The most fields a chain of objects goes through (`a.b.c` two); a longer one is left to the
// walker, which does not recurse for it.
constexpr uint32_t kMaxLinks = 16;

enum class Prefix : uint8_t { Negate, NotInteger, NotBoolean };

struct Failure;

struct Operand {
    // Reference: a local that is a value record (`Slot::v`).
    // Field: an object's; Part: a record's.
    enum Source : uint8_t { Local, Reference, Global, Literal, Result, Nested, Element, Field, Part, Fails };
    Source source = Literal;
    uint32_t slot = 0;                      // Local, Reference; Element: a local array
    TIfVariant* global = nullptr;           // Global; Element: a global array
    Slot literal{};                         // Literal
    std::string text;                       // Literal of kind STRING
    std::unique_ptr<Call> call;             // Result: the call that gives it
    std::unique_ptr<Expression> nested;     // Nested: an expression in parentheses; Element: the index
    std::vector<Expression> outer;          // Element: the indices of the arrays holding its array; Fails:
                                            // what is worked out before the failure
    Object object;                          // Field, Part: whose
    std::shared_ptr<const Failure> failure; // Fails: raised once `outer` is worked out
    uint32_t field = 0;                     // Field: its place among the object's fields
    std::vector<uint32_t> path;             // Part: the fields from the record down; Element: to its array
    bool inObject = false;                  // Element: of the array that is field `field` of `object`
    TTypeRec* type =
        nullptr; // Field, Element: its type; Literal: NIL's; Result: a new object's class, an ordinal's type
    std::vector<Prefix> prefixes; // applied in order after the value is read
    Kind kind = Kind::LongInt;    // the kind the value has (prefixes wrap in it)
    bool calls = false;           // a call that may change variables is made to read it
    // A text variable that a call further right may change: read into a copy of its own, as
    // the walker reads it.
    bool copy = false;
};

// A variable or a literal: read without a call, an index or an object, so reading it can neither
// act nor fail.
inline bool ReadInPlace(const Operand& o) {
    return o.source == Operand::Local || o.source == Operand::Reference || o.source == Operand::Global ||
           o.source == Operand::Literal;
}

// left := left op right, on the operands' values; `kind` is the left operand's kind,
// `rightKind` the right one's; `real` when either is a real or the operator is '/'. On texts
// (CHAR or STRING on the left) the operator joins or compares.
struct Step {
    uint32_t left;
    uint32_t right;
    TOperation op;
    Kind kind;
    Kind rightKind;
    bool real;
};

// An expression compiled into a tree of its operators, each run by a routine made for its
// operator and kind (a REAL product, a LONGINT sum) that reads its operands in place where
// they are locals or literals and calls their routines otherwise. Only for values that are no
// texts, and where running each operator as soon as its operands are read cannot change what
// happens: no operator can fail, or no operand can act or fail (the walker reads every operand
// before the first operator).
struct Node {
    using Run = bool (*)(TIfPasScript& engine, const Node& node, Slot* frame, Slot& out);
    // How its operator reads its value: in place, or by calling its routine.
    enum Read : uint8_t { Called, Local, Reference, Global, Literal };
    Run run = nullptr;
    Read read = Called;
    Kind kind = Kind::LongInt;    // its value's
    uint32_t slot = 0;            // Local, Reference
    TIfVariant* global = nullptr; // Global
    Slot literal{};               // Literal: prefixes applied already
    const Node* left = nullptr;
    const Node* right = nullptr;
    const Operand* operand = nullptr;   // an operand read by the general routine, or nested
    const Expression* nested = nullptr; // an expression in parentheses compiled into nodes
    Step step{};                        // the operator
    int32_t end = -1;                   // where a division by zero is reported
};

// The most common expressions, run without the general machinery: a LONGINT local or literal,
// or one operator other than a division between a LONGINT local and a local or literal (these
// call nothing, and need no stack check), or between any two LONGINT operands (`Pair`),
// delivered as they are; a comparison of two texts or characters read where they are (no
// call either).
struct Quick {
    enum Shape : uint8_t { None, Local, Constant, LocalLocal, LocalConstant, Pair, Nodes, TextComparison };
    Shape shape = None;
    TOperation op = TOperation::Add;
    uint32_t a = 0;       // the left local
    uint32_t b = 0;       // the right local
    int64_t constant = 0; // the literal
};

struct Expression {
    Quick quick;
    std::vector<Operand> operands; // read left to right, calls included, before any operator
    std::vector<Step> steps;       // then reduced in the walker's order
    std::vector<Node> nodes;       // or, compiled (Quick::Nodes), the same as a tree: its root last
    int32_t start = -1;            // cursor of the first token: the stack check
    int32_t end = -1;              // cursor of the closing token: operator errors
    bool plain = false;            // one or two integer locals or literals without prefixes
    // An object cast with `as` to a class it may not fit: the class a value given must descend
    // from, checked as the walker assigns it.
    TTypeRec* fits = nullptr;
    bool texts = false;   // an operand is a text
    bool generic = false; // an operand is a VARIANT, or the value goes to one: evaluated as the walker does
    bool calls = false;   // a call that may change variables is made in it
    // The value appends to the text variable it is assigned to, which is its first operand
    // and is read by no other: the text grows in place instead of being copied.
    bool appends = false;
    Kind kind = Kind::LongInt; // the kind of the value
    Kind target = Kind::Var;   // a kind the value is converted to at the end, or none
    TTypeRec* type = nullptr;  // the value's type, for an untyped parameter
};

// Compiles an expression whose operators and operands allow it into nodes (and the
// expressions in parentheses in it), unless it is quick already.
void CompileNodes(Expression& e);

// The kind an expression's value is delivered in.
inline Kind ValueKind(const Expression& e) {
    return e.target != Kind::Var ? e.target : e.kind;
}

// A variable passed for a `var` or `const` parameter: a global, or a local that is a value
// record.
struct Reference {
    bool global = false;
    uint32_t slot = 0; // the local's; `inObject`: the field's
    TIfVariant* variable = nullptr;
    // An array field of `object`, of type `type`: held while the call runs.
    bool inObject = false;
    Object object;
    TTypeRec* type = nullptr;
    int32_t after = -1; // the cursor after it: a read-only variable is refused there
    // An array held in the variable: the fields that lead to it in a record, the indices that
    // lead to it in an array of arrays.
    std::vector<uint32_t> path;
    std::vector<Expression> indices;
    // The fields that lead from the element the indices find, a record, to the variable.
    std::vector<uint32_t> member;
};

struct Argument {
    bool byReference = false;
    // A text variable given to a host routine that only reads its value parameters: lent to it
    // for the call instead of copied.
    bool lends = false;
    // A record passed by value that a call in a later argument may change: copied as it is read.
    bool copied = false;
    Expression value;    // a value parameter
    Reference reference; // a `var` or `const` one
    // A record passed by value that a script function gives: made into a value of its own as
    // the argument is read.
    std::unique_ptr<Call> made;
    // A VARIANT passed by value: `value` worked out into a value of its own.
    bool variant = false;
};

// The argument list and result of a host routine that runs no script code and takes values
// only: made once, refilled at every call (no call of it can start while one runs).
struct HostFrame {
    TIFNamedVariableList args;
    TIfVariantPtr result;
};

// A method call: the object, and how a virtual method is found again for the object's class
// (its override), remembered for the last class seen. An inherited call runs its method for
// the calling method's object as it is.
struct MethodCall {
    bool inherited = false;
    bool dispatches = true; // false: the method found is the one run (a property's accessor)
    Object object;
    TTypeRec* searchClass = nullptr;
    bool allowNonPublic = false;
    mutable TTypeRec* lastClass = nullptr;
    mutable TProcedure* lastFound = nullptr;
};

// An error the walker reports where it reaches a place (a name nobody declared): the code, the
// cursor it is reported at, and the name it names, if any.
struct Failure {
    uint16_t code = 0;
    int32_t at = -1;
    std::string param;
    // A variable that, read-only when the step runs, makes it a "variable expected" at
    // `readOnlyAt` (at `at` when -1); or the `var` parameter in slot `readOnlySlot` (none: -1),
    // when what it stands for is.
    const TIfVariant* readOnly = nullptr;
    int32_t readOnlyAt = -1;
    int32_t readOnlySlot = -1;
    // The same for a variable given for a call's `var` parameter, refused once the call's
    // object (`first`) is found.
    struct Refused {
        const TIfVariant* variable = nullptr;
        int32_t slot = -1;
        int32_t at = -1;
    };
    Refused argument{};
    // An object found, and checked there and alive, before the failure (a member it lacks);
    // with `record`, a record in an array, found (its index checked) before the failure.
    std::shared_ptr<const Object> object{};
    bool record = false;
    // A failing statement's target, an element of an array: its index is checked (and the
    // array refused when read-only) before anything else.
    std::shared_ptr<const Object> element{};
    // An object checked there and alive before anything is worked out (a method's, before its
    // arguments); with `firstKept`, the object found is refused at `at` once the values are
    // worked out when they freed it (a property's, which its value may free).
    std::shared_ptr<const Object> first{};
    bool firstKept = false;
};

struct Call {
    TProcedure* proc = nullptr; // a method's as found for the declared class
    std::unique_ptr<MethodCall> method;
    TTypeRec* construct = nullptr; // a constructor's call: the class of the object it makes
    std::vector<Argument> arguments;
    uint8_t texts = 0;  // STRING value arguments
    int32_t after = -1; // the cursor once the call is read: host routines report errors there
    std::unique_ptr<HostFrame> host;
    // A script procedure (not a method) given no text values.
    bool plain = false;
    // A property's reader or writer: a "parameter error" in it is a "type mismatch".
    bool property = false;
    // TObject's own Free, which needs no argument list.
    bool frees = false;
    // An element of an array is passed by reference: it is held on to while the call runs.
    bool holds = false;
    // A record passed by value is copied as its argument is read.
    bool copies = false;
    // A property's writer given a value that makes a call, which may free the object: it is
    // checked again once the value is read.
    bool rechecks = false;
    // A call through a procedure value (`f^(x)`): the variable that holds it, and where the
    // walker refuses a value that holds no procedure.
    std::unique_ptr<Operand> through;
    int32_t dereference = -1; // also where a class reference that holds no class is refused
    // A constructor called through a class reference: the variable that holds the class. The
    // arguments as each other header among the constructors of this name that the classes it may
    // hold have reads them (with that constructor as `proc`), or where that reading fails.
    std::unique_ptr<Operand> classFrom;
    std::vector<std::unique_ptr<Call>> otherHeaders;
    std::optional<Failure> unread;
};

// A statement stepped over: the nesting check at its start and the statement handler calls
// for the blocks inside it.
struct Skip {
    int32_t at = -1;
    std::vector<int32_t> hooks;
    int32_t endOfText = -1; // where the text ends inside it: stepping over fails there
};

struct Statement;

// What the walker runs as one block or one statement body, with a nesting check at its start.
struct Scope {
    int32_t at = -1;
    std::vector<Statement> statements;
};

// One arm of a case statement: its labels, each evaluated whether or not an earlier arm
// matched, and its statement, run for the first arm that matches and stepped over otherwise.
struct CaseArm {
    int32_t at = -1; // the handler's position: the first label
    std::vector<Expression> labels;
    std::unique_ptr<Scope> body;
    Skip skip;
    // A label the walker fails at, after the labels before it: the arm's last, and the case's.
    std::optional<Failure> unread;
};

// An array constructor: its elements' values, or for an array of arrays the constructors of its
// arrays.
struct ArrayValue {
    Kind kind = Kind::LongInt; // of the values
    std::vector<Expression> elements;
    std::vector<ArrayValue> arrays;
};

struct Statement {
    enum Type : uint8_t {
        AssignLocal,
        AssignReference,
        AssignGlobal,
        AssignElement,
        AssignField,
        AssignPart,
        AssignWhole,
        CallOnly,
        Evaluate, // the handler at `at`, `value` (if any) evaluated and thrown away, then
                  // `failure` if it has a code
        If,
        While,
        Repeat,
        For,
        Case,
        Try,
        With,
        Block,
        Exit,
        Break,
        Continue,
        Fails,   // the handler at `second` (unless -1), then `failure`
        Deferred // a statement of the main block translated as it is reached
    };
    Type type = Block;
    int32_t at = -1;     // the handler's position (cursor) before the statement
    int32_t second = -1; // assignments: the ':=', For: the control (read-only errors); If: the else;
                         // Fails: the handler's position
    uint32_t slot = 0;   // AssignLocal, AssignReference, For: the variable; AssignField: the field;
                         // AssignElement: a local array
    TIfVariant* global =
        nullptr; // AssignGlobal, For: the variable when it is a global; AssignElement: a global array
    Kind kind = Kind::LongInt; // Case: the selector's
    bool down = false;         // For: DOWNTO
    bool hasElse = false;
    bool finally = false; // Try: its handler is a FINALLY part, not an EXCEPT one
    // AssignField: a property's field given a value that makes a call, which may free the
    // object; the object is checked again once the value is read.
    bool rechecks = false;
    bool inObject = false; // AssignElement, AssignWhole: of the array that is field `slot` of `object`
    // Fails: a for loop's control (`slot` or `global`) is given `value` before the failure.
    bool controlFirst = false;
    Expression value;               // assignment value, condition, for start, or case selector
    Expression limit;               // For: end value; AssignElement: the index
    std::vector<Expression> outer;  // AssignElement: the indices of the arrays holding its array
    Object object;                  // AssignField, AssignPart: whose field; AssignWhole: the target
    Object from;                    // AssignWhole: the record or array copied, unless `call` gives the value
    std::vector<uint32_t> fromPath; // AssignWhole: the fields from `from` down to the record copied
    std::vector<uint32_t> path;     // AssignPart, AssignWhole: the fields from the record down
    std::vector<WithEntry> entries; // With: as it starts, in order
    std::unique_ptr<ArrayValue> built; // AssignWhole: an array constructor, unless `from` is copied
    std::unique_ptr<Call> call;
    std::unique_ptr<Scope> body;     // then, loop body, block, the statements tried
    std::unique_ptr<Scope> elseBody; // If, Case; Try: the EXCEPT or FINALLY part
    Skip skipBody;                   // If: the then branch; loops: the body once they end; repeat: all of it
    Skip skipElse;                   // If, Case; Try: the EXCEPT part
    std::vector<CaseArm> arms;
    // Fails; Try without a handler: where finding one fails; Evaluate, Case (when it has a code):
    // raised once the statement is done
    Failure failure;
    std::vector<Expression> prelude; // Fails: what the walker evaluates before it fails
};

struct Body {
    size_t declarations = 0; // the engine's declaration count the names were resolved with
    uint32_t parameters = 0; // a method's object first
    uint32_t references = 0; // bit i: parameter i is `var` or `const`
    std::vector<Kind> kinds; // every parameter's and local's
    uint32_t slots = 0;      // the frame the body needs, its loops' counters included
    int32_t resultSlot = -1;
    bool resultBoxed = false;    // the result lives in a value record
    std::vector<Slot> initial;   // the other locals' starting values (texts start empty)
    std::vector<uint32_t> texts; // the STRING locals and result outside value records
    // The locals passed by reference somewhere, which live in value records of these types.
    std::vector<uint32_t> boxes;
    std::vector<TTypeRec*> boxTypes;
    Scope block;
    // The block as it runs: with its blocks' nesting checks, and without them for a run where
    // none of them can fail.
    Sequence checked;
    Sequence unchecked;
    int32_t end = -1; // a main block loop: the cursor after it
};

} // namespace corvane::script::translated

namespace corvane::script {

inline translated::Body* TIfPasScript::Translation(TProcedure& proc) {
    if (proc.translation >= 0 && TranslateProcedures) {
        translated::Body* body = m_translations[static_cast<size_t>(proc.translation)].get();
        if (body->declarations == DeclarationCount()) return body;
    }
    return proc.translation == TProcedure::kUntranslatable ? nullptr : Translate(proc);
}

} // namespace corvane::script
