// Translates a procedure or method body, or a loop of the main block, into a tree once, when
// everything in it works the same way the token walker would on integer, BOOLEAN, CHAR, real,
// STRING, enumeration, VARIANT, procedure value, class reference and object values: arrays of
// numbers, booleans, characters, enumerations, texts, variants, objects and records (their elements
// assigned whole too), arrays of such arrays (`a[i][k]`, built from nested constructors too) and
// arrays held in records and objects, records (fields, assigned whole, passed by value or
// reference, results of functions, held in objects' fields, declared in a var section), fields of
// objects, properties, methods, constructors (also through class references, whatever header the
// class held gives theirs) and inherited calls, members of the objects calls give, objects compared
// and assigned where their class fits, tested and cast with `is`, `as` and CLASS(x), calls through
// procedure values, case on texts, try statements, with statements over local and global objects
// and records, elements and fields (a member a global of its type also names is that global once
// the object is NIL), a parenthesized expression as a statement, a body that is no block. Text the
// walker rejects (a name nobody declared, a member a class or record lacks, a var section, an
// expression, a call, a case label or a statement it cannot read, a block closed by another keyword
// or by the end of the text, a missing THEN, DO, END or ':=', a break that leaves a case branch, a
// procedure named as a value) is a step that fails as the walker fails when it is reached, after
// what the walker evaluates before that place; what follows it in its block is never read. Anything
// else (any other with member also declared outside it, an enumeration declared in a var section,
// other errors) is left to the walker, so errors stay lazy and keep their positions.
#include "script/engine/ifspas.h"

#include "script/engine/Internals.h"
#include "script/engine/Tree.h"

#include <algorithm>
#include <iterator>
#include <numeric>
#include <optional>

namespace corvane::script {

using namespace translated;

namespace {

std::optional<Kind> KindOf(TTypeRec* type) {
    if (!type) return std::nullopt;
    const TypeKind kind = ResolveAlias(type)->kind;
    if (IsIntegerKind(kind) || kind == TypeKind::Boolean || IsTranslatedReal(kind) || IsTextKind(kind) ||
        kind == TypeKind::Class || kind == TypeKind::Enum)
        return kind;
    // A procedure value of a declared procedure type, a class reference (`class of`).
    if (kind == TypeKind::ProcPtr && ResolveAlias(type)->procType) return kind;
    if (kind == TypeKind::ClassRef && ResolveAlias(type)->ext) return kind;
    return std::nullopt;
}

// An array of numbers, booleans or characters, whose elements are plain values, or of texts
// or objects, each a value record: the kind of its elements.
std::optional<Kind> ElementKind(TTypeRec* type) {
    type = ResolveAlias(type);
    if (type->kind != TypeKind::Array) return std::nullopt;
    // An array of anything holds VARIANTs.
    if (!type->ext || ResolveAlias(type->ext)->kind == TypeKind::Variant) return Kind::Variant;
    const TypeKind element = ResolveAlias(type->ext)->kind;
    if (type->plainSize == 0 && element != TypeKind::String && element != TypeKind::Class)
        return std::nullopt;
    return KindOf(type->ext);
}

// An array of arrays (of arrays ...) whose innermost elements are plain values or texts: the
// innermost array's type, and in `depth` how many arrays hold it; none for other types.
TTypeRec* NestedArray(TTypeRec* type, uint32_t& depth) {
    depth = 0;
    type = ResolveAlias(type);
    while (type->kind == TypeKind::Array && type->ext && ResolveAlias(type->ext)->kind == TypeKind::Array) {
        if (++depth > kMaxLinks) return nullptr;
        type = ResolveAlias(type->ext);
    }
    const std::optional<Kind> element = depth > 0 ? ElementKind(type) : std::nullopt;
    return element && *element != Kind::Class ? type : nullptr;
}

// An array of records: its element type, or none.
TTypeRec* RecordElements(TTypeRec* type) {
    type = ResolveAlias(type);
    if (type->kind != TypeKind::Array || !type->ext) return nullptr;
    TTypeRec* element = ResolveAlias(type->ext);
    return element->kind == TypeKind::Record ? element : nullptr;
}

// May an object of class `value` (NIL without one) go to a variable of class `target`, whatever
// object it is at run time? A value of a parent class is left to the walker, which checks it.
bool ClassFits(TTypeRec* target, TTypeRec* value) {
    return !value || InheritsFrom(ResolveAlias(value), ResolveAlias(target));
}

bool IsNumber(Kind kind) {
    return IsIntegerKind(kind) || IsTranslatedReal(kind);
}

// Can a value of this kind go to a target of that kind? Texts go to a CHAR when they are one
// character long, which is checked as they go.
bool Assignable(Kind target, Kind value) {
    if (IsTranslatedReal(target)) return IsNumber(value);
    if (IsTextKind(target)) return IsTextKind(value);
    return IsIntegerKind(target) ? IsIntegerKind(value) : value == target;
}

// Number literals take the target's integer type where it has one (not BYTE), so that
// arithmetic on them wraps in the target's width.
Kind LiteralKind(std::optional<Kind> target) {
    const bool takes =
        target && (*target == Kind::ShortInt || *target == Kind::Word || *target == Kind::SmallInt ||
                   *target == Kind::Cardinal || *target == Kind::LongInt);
    return takes ? *target : Kind::LongInt;
}

// Real literals take the target's real type, or EXTENDED.
Kind RealLiteralKind(std::optional<Kind> target) {
    return target && IsTranslatedReal(*target) ? *target : Kind::Extended;
}

// May a translated body take this parameter? An untyped one, or a `var` or `const` array of
// anything, only in a call: a value where the argument's type is known, a variable that fits.
bool Passable(const TParameter& param, bool untyped) {
    const TTypeRec* type = ResolveAlias(param.type);
    if (untyped && type->kind == TypeKind::Var) return true;
    if (type->kind == TypeKind::Record) return true;
    if (param.mode != pmValue && type->kind == TypeKind::Array &&
        (ElementKind(param.type) || RecordElements(param.type) || (untyped && !type->ext)))
        return true;
    // An array passed by value is the callee's own copy, of the parameter's very type.
    if (param.mode == pmValue && type->kind == TypeKind::Array && type->ext &&
        (ElementKind(param.type) || RecordElements(param.type)))
        return true;
    // A VARIANT: a variable passed for a `var` or `const` parameter, a value of its own by value.
    if (type->kind == TypeKind::Variant) return true;
    return KindOf(param.type).has_value();
}

// The kind of a function's result that lives in a value record: a record, a VARIANT, or an
// array of plain values, texts, objects or records.
std::optional<Kind> WholeResultKind(TTypeRec* type) {
    if (!type) return std::nullopt;
    const TypeKind kind = ResolveAlias(type)->kind;
    if (kind == TypeKind::Record || kind == TypeKind::Variant) return kind;
    if (kind == TypeKind::Array && (ElementKind(type) || RecordElements(type))) return kind;
    return std::nullopt;
}

// May a translated body call this procedure with plain values, and use what it gives? May the
// procedure's own body be translated (`untyped` false)? A record result is taken where
// `records` says so: by the function's own body, and by a record assigned its value.
bool TakesPlainValues(const TProcedure& proc, bool untyped, bool records = false) {
    const size_t self = proc.IsMethod() ? 1 : 0;
    if (proc.header.params.size() + self > kMaxArguments) return false;
    for (const TParameter& param : proc.header.params)
        if (!Passable(param, untyped)) return false;
    return !proc.IsFunction() || KindOf(proc.header.result) ||
           (records && WholeResultKind(proc.header.result)) || (proc.flags & TProcedure::OrdinalOfArgument);
}

// Texts join into a STRING and compare; a CHAR compared with a STRING is checked as it runs.
std::optional<Kind> CombinedText(Kind left, Kind right, TOperation op) {
    if (!IsTextKind(left) || !IsTextKind(right)) return std::nullopt;
    if (IsComparison(op)) return Kind::Boolean;
    if (op == TOperation::Add) return Kind::String;
    return std::nullopt;
}

// The kind `left op right` gives on reals, or none when that is an error: a real left side
// keeps its kind, an integer one gives EXTENDED.
std::optional<Kind> CombinedReal(Kind left, Kind right, TOperation op) {
    if (!IsNumber(left) || !IsNumber(right)) return std::nullopt;
    if (IsComparison(op)) return Kind::Boolean;
    switch (op) {
    case TOperation::Add:
    case TOperation::Subtract:
    case TOperation::Multiply:
    case TOperation::Divide:
        return IsTranslatedReal(left) ? left : Kind::Extended;
    default:
        return std::nullopt;
    }
}

// The kind `left op right` gives, when the walker's operator routine gives it without error
// for any values (division by zero aside): integers of any kinds work in the left one's.
std::optional<Kind> Combined(Kind left, Kind right, TOperation op) {
    // An object tested against a class, or cast to it.
    if (left == Kind::ClassRef || right == Kind::ClassRef) {
        if (left != Kind::Class || right != Kind::ClassRef) return std::nullopt;
        if (op == TOperation::Is) return Kind::Boolean;
        if (op == TOperation::As) return Kind::Class;
        return std::nullopt;
    }
    if (IsTextKind(left) || IsTextKind(right)) return CombinedText(left, right, op);
    // Objects (NIL too) are the same or not.
    if (left == Kind::Class || right == Kind::Class) {
        if (left != right || (op != TOperation::Equal && op != TOperation::NotEqual)) return std::nullopt;
        return Kind::Boolean;
    }
    // Enumerations compare, when they are of one type (which the caller checks).
    if (left == Kind::Enum || right == Kind::Enum) {
        if (left != right || !IsComparison(op)) return std::nullopt;
        return Kind::Boolean;
    }
    if (IsTranslatedReal(left) || IsTranslatedReal(right) || op == TOperation::Divide)
        return CombinedReal(left, right, op);
    const bool integers = IsIntegerKind(left) && IsIntegerKind(right);
    if (!integers && !(left == Kind::Boolean && right == Kind::Boolean)) return std::nullopt;
    if (IsComparison(op)) return Kind::Boolean;
    switch (op) {
    case TOperation::And:
    case TOperation::Or:
    case TOperation::Xor:
        return left;
    case TOperation::Add:
    case TOperation::Subtract:
    case TOperation::Multiply:
    case TOperation::IntDiv:
    case TOperation::Mod:
    case TOperation::Shl:
    case TOperation::Shr:
        if (integers) return left;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

bool EndsSingleStatement(TIfTokenKind k) {
    return k == tkSemicolon || k == tkElse || k == tkEnd;
}

} // namespace

class TIfPasScript::Translator {
public:
    // Translates a procedure's body, or without a procedure the loop statement at the cursor
    // of the main block, or (`whole`) the main block at the cursor; `boxes` are the locals a
    // first translation found passed by reference.
    Translator(TIfPasScript& engine, TProcedure* proc, std::vector<uint32_t> boxes = {}, bool whole = false)
        : m_engine(engine), m_proc(proc), m_boxes(std::move(boxes)), m_whole(whole) {}

    // Locals found passed by reference that were not known as such: the body must be
    // translated again with them as value records, since reads before were translated as plain.
    bool FoundBoxes() const { return m_newBoxes; }
    std::vector<uint32_t> Boxes() const { return m_boxes; }

    // The tree, or none when the walker must run it; leaves cursor and error as they were.
    std::unique_ptr<Body> Translate() {
        if (m_engine.m_tokens != &m_engine.m_parser) return nullptr;
        FindNamesDeclaredLater();
        if (m_proc && (m_proc->kind != TProcedure::ScriptProcedure || m_proc->body == TProcedure::kNoBody ||
                       !TakesPlainValues(*m_proc, false, true)))
            return nullptr;
        const int32_t cursor = Cursor();
        const TIFSError error = m_engine.m_error;
        auto body = std::make_unique<Body>();
        const bool ok = m_proc ? Build(*body) : m_whole ? BuildMain(*body) : BuildLoop(*body);
        if (ok && (m_proc || m_whole))
            LowerBody(*body);
        else if (ok)
            LowerLoop(*body);
        m_engine.m_tokens->SetCursor(cursor);
        m_engine.m_error = error;
        return ok ? std::move(body) : nullptr;
    }

private:
    struct Name {
        // Reference: a local that is a value record. Elements: an array of objects or of
        // records, whose index (and member) follow; Element: an object in such an
        // array, its index read; Field and Method: a member of an object;
        // Constructor: a class whose constructor follows; Nil: NIL; Record: a record variable;
        // Part: a field of a record; ClassType: a class named as a value (`o is TShape`).
        enum What {
            None,
            Local,
            Reference,
            Global,
            Array,
            Routine,
            Elements,
            Element,
            Field,
            Method,
            Constructor,
            Nil,
            Record,
            Part,
            ClassType,
            Cast,
            RecordField,   // a field of an object that holds a record, at `slot` of `object`
            RecordElement, // a record in an array of records, its index read
            RecordPart     // a record held in a record that is no global variable of its own
        };
        What what = None;
        uint32_t slot = 0; // Local, Reference; Field: its place among the object's fields
        TIfVariant* global = nullptr;
        TProcedure* proc = nullptr; // Routine; Method, Constructor: as found for the class
        Kind kind = Kind::LongInt;
        TTypeRec* type = nullptr;          // a variable's or field's; Elements, Element: an element's
        std::shared_ptr<Expression> index; // Element; Cast: the object cast
        translated::Object object;         // Field, Method, Part
        std::vector<uint32_t> path;        // Part: the fields from the record down
        TTypeRec* searchClass = nullptr;   // Method: where it is looked up; Constructor: the class
        bool allowNonPublic = false;       // Method
        bool inherited = false;            // Method: an ancestor's, for the method's own object
        // Field: a property of the object, whose field or method is found as it is read or
        // written; `searchClass` is the object's class.
        const TPropertyDef* property = nullptr;
        bool ownResult = false; // Local, Reference: the function's result, by the function's name
        // Array: the arrays that hold the array of its elements, and that innermost array's type.
        uint32_t depth = 0;
        TTypeRec* inner = nullptr;
        bool inObject = false; // Array: field `slot` of `object`
    };

    // An entry of a with statement: a local object or record, a global record, or an element of
    // an array held in a slot of its own.
    struct WithEntry {
        TTypeRec* type; // an object's class or a record's type
        uint32_t slot;
        TIfVariant* global = nullptr;
        bool held = false;
    };

    TIfTokenKind Tk() const { return m_engine.Tk(); }
    void Next() { m_engine.Next(); }
    int32_t Cursor() const { return m_engine.m_tokens->Cursor(); }

    // A loop of the main block, on globals only; it ends where the walker would leave it.
    bool BuildLoop(Body& body) {
        body.declarations = m_engine.DeclarationCount();
        body.block.statements.emplace_back();
        if (!ReadStatement(body.block.statements.back())) return false;
        body.end = Cursor();
        AddHeldSlots(body);
        return true;
    }

    // The main block, on globals only; it ends on the period after it, as the walker leaves it.
    bool BuildMain(Body& body) {
        body.declarations = m_engine.DeclarationCount();
        if (Tk() != tkBegin) return false;
        body.block.at = Cursor();
        Next();
        m_mainScope = &body.block;
        if (!StatementList(body.block, tkEnd)) return false;
        body.end = Cursor();
        AddHeldSlots(body);
        return true;
    }

    // The slots with statements hold elements in, after the locals.
    void AddHeldSlots(Body& body) const { body.kinds.insert(body.kinds.end(), m_heldSlots, Kind::Record); }

    bool Build(Body& body) {
        m_engine.m_tokens->SeekToPosition(static_cast<uint32_t>(m_proc->body), m_proc->bodyCursor);
        // A method's object comes first, as the walker's SELF does.
        if (m_proc->IsMethod()) {
            m_selfClass = m_proc->classType;
            m_locals.Add(NewValue(m_selfClass), "SELF");
            m_modes.push_back(pmValue);
        }
        for (const TParameter& param : m_proc->header.params) {
            m_locals.Add(NewValue(param.type), param.name, param.hash);
            m_modes.push_back(param.mode);
        }
        body.parameters = m_locals.Count();
        if (m_proc->IsFunction()) {
            body.resultSlot = static_cast<int32_t>(m_locals.Count());
            m_locals.Add(NewValue(m_proc->header.result), kResultName, ResultHash());
        }
        // The body is translated as its first call starts, when the walker reads its var section
        // too: an enumeration there is declared now, with the procedure on the call stack, so
        // that the next reading (a later call's, or a second translation's) finds it again. One
        // the walker cannot read fails at every call, before any statement.
        std::optional<Failure> unread;
        if (Tk() == tkVar) {
            Next();
            const uint32_t declared = m_locals.Count();
            CallStackEntry entry(m_engine.m_callStack, *m_proc);
            if (!m_engine.ParseVarSection(m_locals)) {
                unread = Failure{m_engine.m_error.code, Cursor(), m_engine.m_error.parameter};
                m_engine.m_error.Clear();
                m_locals.Truncate(declared);
            }
        }
        for (uint32_t i = 0; i < m_locals.Count(); ++i) {
            TTypeRec* type = m_locals.Value(i)->type;
            // An array always lives in a value record (a routine may resize it), and so does a
            // record, whose fields are values; an array or a record passed by value is the
            // callee's own copy.
            uint32_t depth = 0;
            const bool array = ElementKind(type) || RecordElements(type) || NestedArray(type, depth);
            const bool record = ResolveAlias(type)->kind == TypeKind::Record;
            // A VARIANT local holds a value of its own: it lives in a value record too, and a
            // `var` or `const` parameter is the variable passed (one passed by value is the
            // callee's own).
            const bool variant = ResolveAlias(type)->kind == TypeKind::Variant;
            const std::optional<Kind> kind = array     ? std::optional(Kind::Array)
                                             : record  ? std::optional(Kind::Record)
                                             : variant ? std::optional(Kind::Variant)
                                                       : KindOf(type);
            if (!kind) return false;
            if ((array || record || variant) && (i >= body.parameters || m_modes[i] == pmValue) &&
                !IsBoxed(i))
                m_boxes.push_back(i);
            m_kinds.push_back(*kind);
            body.kinds.push_back(*kind);
            if (IsBoxed(i)) {
                body.boxes.push_back(i);
                body.boxTypes.push_back(m_locals.Value(i)->type);
            }
            if (i < body.parameters) {
                if (m_modes[i] != pmValue) body.references |= 1u << i;
                continue;
            }
            // A text local's slot, or a value record's, is pointed at its place as the body starts.
            Slot& initial = body.initial.emplace_back();
            if (*kind == Kind::String && !IsBoxed(i))
                body.texts.push_back(i);
            else if (*kind != Kind::String && *kind != Kind::Array && *kind != Kind::Record &&
                     *kind != Kind::Variant)
                Load(m_locals.Value(i), *kind, initial);
        }
        body.resultBoxed = body.resultSlot >= 0 && IsBoxed(static_cast<uint32_t>(body.resultSlot));
        body.declarations = m_engine.DeclarationCount();
        body.block.at = Cursor();
        if (unread) {
            Statement& s = body.block.statements.emplace_back();
            s.at = unread->at;
            FailsThere(s, std::move(*unread), -1);
        } else if (Tk() == tkBegin || Tk() == tkExcept || Tk() == tkFinally) {
            // The walker runs the statements up to the END that closes them.
            Next();
            if (!StatementList(body.block, tkEnd)) return false;
        } else if (Tk() == tkRepeat || Tk() == tkTry || !Single(body.block, true)) {
            return false;
        }
        AddHeldSlots(body);
        return true;
    }

    // The names procedures' var sections declare as they run, their enumerations', once after
    // the script is prepared; the cursor stays where it was.
    void FindNamesDeclaredLater() {
        if (m_engine.m_namesDeclaredLaterFound) return;
        m_engine.m_namesDeclaredLaterFound = true;
        const int32_t cursor = Cursor();
        for (const auto& proc : m_engine.m_procedures) {
            if (proc->kind != TProcedure::ScriptProcedure || proc->body == TProcedure::kNoBody) continue;
            m_engine.m_tokens->SeekToPosition(static_cast<uint32_t>(proc->body), proc->bodyCursor);
            if (Tk() != tkVar) continue;
            Next();
            EnumerationsDeclared(m_engine.m_namesDeclaredLater);
        }
        m_engine.m_tokens->SetCursor(cursor);
    }

    // Adds to `names` the names that reading the var section at the cursor declares, its
    // enumerations'; the cursor ends after the section.
    void EnumerationsDeclared(std::unordered_set<std::string>& names) {
        for (TIfTokenKind before = tkVar; Tk() != tkBegin && Tk() != tkEndOfText;) {
            const bool enumeration = Tk() == tkOpenRound && (before == tkColon || before == tkOf);
            before = Tk();
            Next();
            for (; enumeration && Tk() != tkCloseRound && Tk() != tkEndOfText; Next())
                if (Tk() == tkIdentifier) names.insert(m_engine.m_tokens->TokenText());
        }
    }

    // Names resolve as the walker resolves them: a method's own members (as a with statement's),
    // types, locals, globals, procedures.
    Name Resolve() {
        const std::string& text = m_engine.m_tokens->TokenText();
        const uint32_t hash = m_engine.m_tokens->TokenHash();
        for (auto entry = m_withs.rbegin(); entry != m_withs.rend(); ++entry)
            if (std::optional<Name> member = WithMember(*entry)) return *member;
        if (m_selfClass) {
            translated::Object self; // slot 0
            self.at = Cursor();
            if (std::optional<Name> member = MemberName(m_selfClass, text, true, self)) return *member;
        }
        const int32_t procedure = m_engine.m_procedureIndex.Find(
            hash, [&](uint32_t k) { return m_engine.m_procedures[k]->name == text; });
        Name name;
        if (TTypeRec* type = m_engine.m_types.Find(text, hash); type && procedure < 0) {
            // CLASS '.' NAME: a constructor's call; CLASS '(' expression ')': an object cast.
            type = ResolveAlias(type);
            if (type->kind != TypeKind::Class) return name;
            name.what = m_engine.m_tokens->PeekKind() == tkPeriod      ? Name::Constructor
                        : m_engine.m_tokens->PeekKind() == tkOpenRound ? Name::Cast
                                                                       : Name::ClassType;
            name.searchClass = type;
            return name;
        }
        if (const int32_t i = m_locals.Find(text, hash); i >= 0) return LocalName(static_cast<uint32_t>(i));
        if (const int32_t g = m_engine.m_globals.Find(text, hash); g >= 0) {
            TIfVariant* entry = m_engine.m_globals.Value(static_cast<uint32_t>(g));
            if (entry->Kind() == TypeKind::Nil) {
                name.what = Name::Nil;
                name.kind = Kind::Class;
                return name;
            }
            if (entry->Kind() == TypeKind::Record) {
                name.what = Name::Record;
                name.global = entry;
                name.type = entry->type;
                return name;
            }
            TTypeRec* element = entry->Kind() == TypeKind::Array && entry->type->ext
                                    ? ResolveAlias(entry->type->ext)
                                    : nullptr;
            if (element && (element->kind == TypeKind::Class || element->kind == TypeKind::Record)) {
                name.what = Name::Elements;
                name.global = entry;
                name.type = element;
                return name;
            }
            if (entry->Kind() == TypeKind::Array && (name.inner = NestedArray(entry->type, name.depth))) {
                name.what = Name::Array;
                name.global = entry;
                name.type = entry->type;
                name.kind = *ElementKind(name.inner);
                return name;
            }
            // A reference or any other kind is left to the walker; so is an array of anything
            // but numbers, booleans, characters or texts, or arrays of them.
            const bool array = entry->Kind() == TypeKind::Array;
            const std::optional<Kind> kind = array ? ElementKind(entry->type)
                                             : entry->Kind() == TypeKind::Variant
                                                 ? std::optional(Kind::Variant)
                                                 : KindOf(entry->type);
            if (!kind || entry->Kind() == TypeKind::Var) return name;
            name.what = array ? Name::Array : Name::Global;
            name.global = entry;
            name.kind = *kind;
            name.type = entry->type;
            return name;
        }
        if (procedure < 0) return name;
        TProcedure* proc = m_engine.m_procedures[static_cast<size_t>(procedure)].get();
        // A function's own name without arguments, in its body, is its result.
        if (proc == m_proc && proc->IsFunction() && m_engine.m_tokens->PeekKind() != tkOpenRound)
            return OwnResultName();
        if (!TakesPlainValues(*proc, true, true)) return name;
        name.what = Name::Routine;
        name.proc = proc;
        return name;
    }

    Name LocalName(uint32_t slot) const {
        Name name;
        name.slot = slot;
        name.type = m_locals.Value(slot)->type;
        if (m_kinds[slot] == Kind::Array) {
            if ((name.inner = NestedArray(name.type, name.depth))) {
                name.what = Name::Array;
                name.kind = *ElementKind(name.inner);
                return name;
            }
            // Records in an array are reached by their index and field.
            if (TTypeRec* record = RecordElements(name.type)) {
                name.what = Name::Elements;
                name.type = record;
                return name;
            }
            name.kind = *ElementKind(name.type);
            name.what = name.kind == Kind::Class ? Name::Elements : Name::Array;
            if (name.what == Name::Elements) name.type = ResolveAlias(ResolveAlias(name.type)->ext);
            return name;
        }
        if (m_kinds[slot] == Kind::Record) {
            name.what = Name::Record;
            return name;
        }
        name.kind = m_kinds[slot];
        name.what = IsRecord(slot) ? Name::Reference : Name::Local;
        return name;
    }

    // The result of the function being translated, named by the function's name: read and
    // assigned as RESULT is, but not a variable to pass (the walker refuses that). A record
    // result is left to the walker.
    Name OwnResultName() const {
        Name name = LocalName(static_cast<uint32_t>(m_locals.Find(kResultName, ResultHash())));
        if (name.what != Name::Local && name.what != Name::Reference) return {};
        name.ownResult = true;
        return name;
    }

    // A member of an object of class `cls` named `text`, or none when the class has no such
    // member; as a name, a field of a kind the tree holds or a method it may call (else None).
    std::optional<Name> MemberName(TTypeRec* cls, std::string_view text, bool allowNonPublic,
                                   const translated::Object& object) const {
        const classes::Member member = classes::FindMember(cls, text, allowNonPublic);
        if (member.kind != classes::Member::None) return FieldName(member, cls, object);
        if (TProcedure* method = m_engine.FindMethod(cls, text, allowNonPublic, nullptr))
            return MethodName(*method, cls, allowNonPublic, object);
        return std::nullopt;
    }
    static Name FieldName(const classes::Member& member, TTypeRec* cls, const translated::Object& object) {
        Name name;
        if (member.kind == classes::Member::Property) {
            name.what = Name::Field;
            name.property = member.property;
            name.searchClass = cls;
            name.object = object;
            return name;
        }
        if (member.kind == classes::Member::Field && ResolveAlias(member.type)->kind == TypeKind::Record) {
            name.what = Name::RecordField;
            name.slot = static_cast<uint32_t>(member.index);
            name.type = ResolveAlias(member.type);
            name.object = object;
            return name;
        }
        const std::optional<Kind> kind =
            member.kind == classes::Member::Field ? KindOf(member.type) : std::nullopt;
        if (!kind) return member.kind == classes::Member::Field ? ArrayField(member, object) : name;
        name.what = Name::Field;
        name.slot = static_cast<uint32_t>(member.index);
        name.kind = *kind;
        name.type = member.type;
        name.object = object;
        return name;
    }
    // An array field of an object, of plain values or texts, or of arrays of them: its
    // elements are read and written through the object.
    static Name ArrayField(const classes::Member& member, const translated::Object& object) {
        if (ResolveAlias(member.type)->kind != TypeKind::Array) return {};
        Name name = PlainArrayName(member.type);
        if (name.what != Name::Array) return name;
        name.inObject = true;
        name.slot = static_cast<uint32_t>(member.index);
        name.object = object;
        return name;
    }
    // An array of type `type` whose elements (or its arrays' elements) are plain values or
    // texts, as a name yet to be told where it is; none for any other.
    static Name PlainArrayName(TTypeRec* type) {
        Name name;
        name.inner = NestedArray(type, name.depth);
        const std::optional<Kind> element = name.inner ? ElementKind(name.inner) : ElementKind(type);
        if (!element || *element == Kind::Class) return {};
        name.what = Name::Array;
        name.kind = *element;
        name.type = type;
        return name;
    }
    static Name MethodName(TProcedure& method, TTypeRec* searchClass, bool allowNonPublic,
                           const translated::Object& object) {
        Name name;
        if ((method.flags & (TProcedure::Constructor | TProcedure::Destructor)) ||
            !TakesPlainValues(method, true, true))
            return name;
        name.what = Name::Method;
        name.proc = &method;
        name.searchClass = searchClass;
        name.allowNonPublic = allowNonPublic;
        name.object = object;
        return name;
    }

    // The name at the cursor; after an object, the member its '.' NAME finds as the walker's
    // `o.NAME` does (public members only), also through fields holding objects (`a.b.c`) and
    // the objects functions give (`f(x).c`), and the fields of records objects hold (`o.r.x`),
    // and after a class its constructor, with the cursor on that member. `reports`: a member the
    // object or record does not have is given up at as the walker fails there, reading a value.
    Name ResolveMember(bool reports = false) {
        Name name = ResolveFirstMember(reports);
        for (uint32_t links = 0;; ++links) {
            const TIfTokenKind after = m_engine.m_tokens->PeekKind();
            if (name.what == Name::RecordField && after == tkPeriod) {
                translated::Object record;
                record.owner = std::make_shared<const translated::Object>(std::move(name.object));
                record.field = name.slot;
                record.at = Cursor();
                Next();
                Next();
                // A field the record lacks fails once the object holding it is found alive.
                bool lacks = false;
                Name part = PartName(name.type, record, &lacks);
                if (reports && lacks) MissingMember(record.owner);
                return part;
            }
            // A property read from a field holds the object as the field does.
            const TPropertyDef* property = name.property;
            const bool fieldProperty = property && (property->flags & TPropertyDef::Readable) &&
                                       !(property->flags & TPropertyDef::ReadByMethod);
            TTypeRec* fieldType =
                fieldProperty ? classes::FieldTypeAt(name.searchClass, property->readField) : name.type;
            const bool field = name.what == Name::Field && (!property || fieldProperty) &&
                               KindOf(fieldType) == Kind::Class && after == tkPeriod;
            const bool gives = name.what == Name::Constructor ||
                               ((name.what == Name::Routine || name.what == Name::Method) &&
                                name.proc->IsFunction() && KindOf(name.proc->header.result) == Kind::Class);
            const bool called = gives && (after == tkPeriod || after == tkOpenRound) && CallThenMember();
            if (!field && !called) return name;
            if (links == kMaxLinks) return {};
            translated::Object held;
            TTypeRec* cls;
            if (field) {
                held.owner = std::make_shared<const translated::Object>(std::move(name.object));
                held.field = property ? static_cast<uint32_t>(property->readField) : name.slot;
                cls = ResolveAlias(fieldType);
                Next();
            } else {
                // The function is called (the object made) as the object is found, as the walker
                // calls it there.
                cls = ResolveAlias(name.what == Name::Constructor ? name.searchClass
                                                                  : name.proc->header.result);
                auto result = std::make_shared<Expression>();
                result->start = Cursor();
                Operand& o = result->operands.emplace_back();
                o.source = Operand::Result;
                o.call = ReadCall(name, true);
                if (!o.call || Tk() != tkPeriod) return {};
                o.kind = result->kind = Kind::Class;
                o.type = cls;
                o.calls = result->calls = true;
                result->end = Cursor();
                held.cast = std::move(result);
            }
            Next();
            if (Tk() != tkIdentifier) {
                // The field is read from its object, found alive, first.
                if (reports && field) {
                    Failure failure{EIdentifierExpected, Cursor(), {}};
                    failure.object = held.owner;
                    NameFails(std::move(failure));
                }
                return {};
            }
            held.at = Cursor();
            name = Member(cls, held, reports);
        }
    }
    Name ResolveFirstMember(bool reports = false) {
        if (Tk() == tkInherited) return InheritedName();
        const Name name = Resolve();
        if (name.what == Name::Constructor) return ConstructorName(name.searchClass);
        if (name.what == Name::Cast) return CastName(name.searchClass, reports);
        const bool variable =
            (name.what == Name::Local || name.what == Name::Reference || name.what == Name::Global) &&
            name.kind == Kind::Class;
        const bool member = m_engine.m_tokens->PeekKind() == tkPeriod;
        if (name.what != Name::Elements && !((variable || name.what == Name::Record) && member)) return name;
        translated::Object object;
        object.global = name.global;
        TTypeRec* searchClass = ResolveAlias(name.type);
        if (name.what == Name::Elements) {
            auto index = std::make_shared<Expression>();
            const uint32_t before = m_effects;
            bool unclosed = false;
            if (!ReadIndexOnly(*index, &unclosed)) {
                // An index read but not closed: the walker finds the element, its index checked,
                // then fails there, on another index of an element that is no array or on
                // anything but ']'.
                if (reports && unclosed) {
                    GiveUp(Tk() == tkComma ? ETypeMismatch : ECloseBlockExpected);
                    if (!FailsAfterElement(name, std::move(*index), before)) m_failure.reset();
                }
                // Where the index fails, nothing is found: the caller's count for the name is
                // what the failure does.
                if (reports && m_failure) ++m_keptEffects;
                return {};
            }
            if (Tk() != tkPeriod) return ElementName(name, index);
            object.slot = name.slot;
            object.index = std::move(index);
        } else {
            object.slot = name.slot;
            object.reference = name.what == Name::Reference || name.what == Name::Record;
            Next();
        }
        if (Tk() != tkPeriod) return {};
        Next();
        // No member named: the walker fails there, once it has found the element an index
        // leads to.
        if (Tk() != tkIdentifier) {
            if (reports) {
                Failure failure{EIdentifierExpected, Cursor(), {}};
                if (object.index) {
                    failure.object = std::make_shared<const translated::Object>(object);
                    failure.record = true;
                }
                NameFails(std::move(failure));
            }
            return {};
        }
        if (searchClass->kind == TypeKind::Record) {
            bool lacks = false;
            Name part = PartName(searchClass, object, &lacks);
            // A record's field nobody declared fails as it is read; one in an array once the
            // element is found.
            if (reports && lacks)
                MissingMember(object.index ? std::make_shared<const translated::Object>(object) : nullptr,
                              object.index != nullptr);
            return part;
        }
        object.at = Cursor();
        return Member(searchClass, object, reports);
    }

    // Does a member follow the call named at the cursor, after its arguments?
    bool CallThenMember() {
        const int32_t cursor = Cursor();
        Next();
        if (Tk() == tkOpenRound) {
            int depth = 0;
            m_engine.m_tokens->AdvanceUntil([&depth](TIfTokenKind k) {
                depth += k == tkOpenRound ? 1 : k == tkCloseRound ? -1 : 0;
                return depth == 0;
            });
            Next();
        }
        const bool member = Tk() == tkPeriod;
        m_engine.m_tokens->SetCursor(cursor);
        return member;
    }

    // The member at the cursor of an object of class `cls`, reached through `object`; one the
    // class does not have is given up at with `reports`.
    Name Member(TTypeRec* cls, const translated::Object& object, bool reports) {
        std::optional<Name> name = MemberName(cls, m_engine.m_tokens->TokenText(), false, object);
        if (!name && reports) MissingMember(std::make_shared<const translated::Object>(object));
        return name.value_or(Name{});
    }

    // Gives up at a member nobody declared, named at the cursor: the walker fails there once it
    // has found the object (`object`, checked there and alive) or the record. The caller counts
    // the name as something that may fail.
    void MissingMember(std::shared_ptr<const translated::Object> object, bool record = false) {
        Failure failure{EUnknownIdentifier, Cursor(), m_engine.m_tokens->TokenText()};
        failure.object = std::move(object);
        failure.record = record;
        NameFails(std::move(failure));
    }
    // Gives up at a name the walker fails at; the caller counts the name as something that may
    // fail.
    void NameFails(Failure failure) {
        m_failure = std::move(failure);
        ++m_keptEffects;
    }

    // CLASS '(' expression ')' with the cursor on the class: the object cast, with the cursor on
    // ')', or its member, with the cursor on the member's name. The walker assigns the value to
    // a variable of the class: an object of another class fails at ')'.
    Name CastName(TTypeRec* cls, bool reports = false) {
        Next();
        Next();
        auto cast = std::make_shared<Expression>();
        Kind kind;
        bool divides = false;
        if (!ReadExpression(*cast, tkCloseRound, std::nullopt, kind, divides)) {
            // Where the expression cast fails, nothing is cast: what the caller counts for the
            // name is what the failure does.
            if (m_failure) ++m_keptEffects;
            return {};
        }
        if (Tk() != tkCloseRound || kind != Kind::Class || cast->operands.size() != 1 ||
            !cast->operands[0].prefixes.empty())
            return {};
        const Operand& o = cast->operands[0];
        TTypeRec* type = o.source == Operand::Literal ? nullptr : TypeOf(o);
        if (o.source != Operand::Literal && !type) return {};
        SetQuick(*cast);
        CompileNodes(*cast);
        if (type && !ClassFits(cls, type)) CheckedAsAssigned(*cast, cls);
        Name name;
        if (m_engine.m_tokens->PeekKind() != tkPeriod) {
            name.what = Name::Cast;
            name.kind = Kind::Class;
            name.type = cls;
            name.index = std::move(cast);
            return name;
        }
        Next();
        Next();
        if (Tk() != tkIdentifier) return {};
        translated::Object object;
        object.cast = std::move(cast);
        object.at = Cursor();
        return Member(cls, object, reports);
    }

    // An object or a record in an array, its index read.
    static Name ElementName(const Name& array, std::shared_ptr<Expression> index) {
        if (array.type->kind != TypeKind::Class && array.type->kind != TypeKind::Record) return {};
        Name name;
        name.what = array.type->kind == TypeKind::Class ? Name::Element : Name::RecordElement;
        name.global = array.global;
        name.slot = array.slot;
        name.index = std::move(index);
        name.kind = Kind::Class;
        name.type = array.type;
        return name;
    }

    // FIELD { '.' FIELD } of a record, with the cursor on the first field's name: the field a
    // path of field names leads to, with the cursor on its name. A field of another record is
    // gone through; a field of a kind the tree holds ends the path. A name the record at the
    // cursor lacks sets `lacks`.
    Name PartName(TTypeRec* type, const translated::Object& record, bool* lacks = nullptr) {
        Name name;
        for (;;) {
            if (Tk() != tkIdentifier) return {};
            const int32_t field =
                type->record->Find(m_engine.m_tokens->TokenText(), m_engine.m_tokens->TokenHash());
            if (field < 0) {
                if (lacks) *lacks = true;
                return {};
            }
            name.path.push_back(static_cast<uint32_t>(field));
            type = ResolveAlias(type->record->fields[static_cast<size_t>(field)].type);
            if (type->kind != TypeKind::Record || m_engine.m_tokens->PeekKind() != tkPeriod) break;
            Next();
            Next();
        }
        if (type->kind == TypeKind::Array) return ArrayInRecord(type, record, std::move(name.path));
        // A record held in a global record is a variable of its own.
        if (type->kind == TypeKind::Record && record.global && !record.index && !record.owner) {
            name.what = Name::Record;
            name.type = type;
            name.global = FieldOf(record.global, name.path);
            name.path.clear();
            return name;
        }
        const std::optional<Kind> kind = KindOf(type);
        if (!kind && type->kind != TypeKind::Record) return {};
        name.what = kind ? Name::Part : Name::RecordPart;
        name.kind = kind.value_or(Kind::Record);
        name.type = type;
        name.object = record;
        return name;
    }

    // An array field of a global or local record (not of one in an array): a global's array is
    // a variable of its own, a local's is reached from the record through the fields' path.
    static Name ArrayInRecord(TTypeRec* type, const translated::Object& record, std::vector<uint32_t> path) {
        if (record.index || record.owner) return {};
        Name name = PlainArrayName(type);
        if (name.what != Name::Array) return name;
        if (record.global) {
            name.global = FieldOf(record.global, path);
        } else {
            name.slot = record.slot;
            name.path = std::move(path);
        }
        return name;
    }

    // CLASS '.' NAME, with the cursor on the class: its constructor, found as the walker finds
    // it (a name that is none fails there).
    Name ConstructorName(TTypeRec* cls) {
        Next();
        Next();
        if (Tk() != tkIdentifier) {
            NameFails({EIdentifierExpected, Cursor(), {}});
            return {};
        }
        const std::string& text = m_engine.m_tokens->TokenText();
        TProcedure* ctor = m_engine.FindMethod(cls, text, false, nullptr);
        if (!ctor) {
            NameFails({EUnknownIdentifier, Cursor(), text});
            return {};
        }
        if (!(ctor->flags & TProcedure::Constructor)) {
            NameFails({EConstructorExpected, Cursor(), {}});
            return {};
        }
        if (!TakesPlainValues(*ctor, true)) return {};
        Name name;
        name.what = Name::Constructor;
        name.proc = ctor;
        name.searchClass = cls;
        name.kind = Kind::Class;
        name.type = cls;
        return name;
    }

    // INHERITED NAME, with the cursor on INHERITED: the method of that name found from the
    // parent of the method's class upward, when the method's class has one, called for the
    // method's object as it is (nothing dispatched); the cursor ends on the name.
    Name InheritedName() {
        if (!m_selfClass || m_engine.m_tokens->PeekKind() != tkIdentifier) return {};
        Next();
        const std::string& text = m_engine.m_tokens->TokenText();
        TProcedure* ancestor = m_engine.FindMethod(m_selfClass, text, true, nullptr)
                                   ? m_engine.FindMethod(classes::Parent(m_selfClass), text, true, nullptr)
                                   : nullptr;
        if (!ancestor || !TakesPlainValues(*ancestor, true)) return {};
        Name name;
        name.what = Name::Method;
        name.proc = ancestor;
        name.inherited = true;
        return name;
    }

    // Where the walker refuses INHERITED at the cursor before anything runs: outside a method;
    // naming a method that is not also an ancestor's; alone, in a method no ancestor has, or
    // whose ancestor's takes more parameters than it has.
    std::optional<Failure> InheritedRefused() {
        if (!m_selfClass) return Failure{ENoInheritedAllowedHere, Cursor(), {}};
        const int32_t at = Cursor();
        Next();
        std::optional<Failure> refused;
        TTypeRec* parent = classes::Parent(m_selfClass);
        if (Tk() == tkIdentifier) {
            const std::string& text = m_engine.m_tokens->TokenText();
            if (!m_engine.FindMethod(m_selfClass, text, true, nullptr) ||
                !m_engine.FindMethod(parent, text, true, nullptr))
                refused = Failure{EUnknownIdentifier, Cursor(), text};
        } else if (const TProcedure* ancestor =
                       m_engine.FindMethod(parent, std::string_view(m_proc->name).substr(1), true, nullptr)) {
            if (ancestor->header.params.size() > m_proc->header.params.size())
                refused = Failure{EParameterError, Cursor(), {}};
        } else {
            refused = Failure{EUnknownIdentifier, Cursor(), {}};
        }
        m_engine.m_tokens->SetCursor(at);
        return refused;
    }

    // INHERITED alone: the ancestor's method of the method's own name, given the method's own
    // parameters as they are now (values copied, variables passed on). Left to the walker
    // unless both take the same parameters.
    std::unique_ptr<Call> InheritedSameCall() {
        if (!m_selfClass) return nullptr;
        TProcedure* ancestor = m_engine.FindMethod(classes::Parent(m_selfClass),
                                                   std::string_view(m_proc->name).substr(1), true, nullptr);
        const auto& own = m_proc->header.params;
        if (!ancestor || !TakesPlainValues(*ancestor, true) || ancestor->header.params.size() != own.size())
            return nullptr;
        auto call = std::make_unique<Call>();
        call->proc = ancestor;
        call->method = std::make_unique<MethodCall>();
        call->method->inherited = true;
        for (size_t i = 0; i < own.size(); ++i) {
            const TParameter& param = ancestor->header.params[i];
            if (param.mode != own[i].mode || ResolveAlias(param.type) != ResolveAlias(own[i].type))
                return nullptr;
            const auto slot = static_cast<uint32_t>(i + 1);
            Argument& argument = call->arguments.emplace_back();
            if (param.mode != pmValue) {
                argument.byReference = true;
                argument.reference.slot = slot;
                continue;
            }
            const Kind kind = m_kinds[slot];
            if (kind == Kind::Array || kind == Kind::Record) return nullptr;
            Expression& e = argument.value;
            Operand& o = e.operands.emplace_back();
            o.source = IsRecord(slot) ? Operand::Reference : Operand::Local;
            o.slot = slot;
            o.kind = e.kind = kind;
            e.start = e.end = Cursor();
            e.texts = IsTextKind(kind);
            e.plain = !e.texts && o.source == Operand::Local;
            if (kind == Kind::String) ++call->texts;
        }
        Next();
        call->after = Cursor();
        for (Argument& argument : call->arguments)
            argument.reference.after = call->after;
        return call;
    }

    // INHERITED alone as an operand: the ancestor's function, called as the statement does.
    bool InheritedValue(Operand& o, Kind& kind) {
        std::unique_ptr<Call> call = InheritedSameCall();
        if (!call || !call->proc->IsFunction()) return false;
        TTypeRec* result = call->proc->header.result;
        const std::optional<Kind> value = KindOf(result);
        if (!value || Tk() == tkOpenBlock || Tk() == tkPeriod || Tk() == tkDereference) return false;
        o.source = Operand::Result;
        o.call = std::move(call);
        o.type = ResolveAlias(result);
        o.calls = true;
        kind = o.kind = *value;
        return true;
    }

    // The member of a with statement's entry that the name at the cursor is, if any.
    std::optional<Name> WithMember(const WithEntry& entry) {
        translated::Object object;
        object.slot = entry.slot;
        object.global = entry.global;
        object.reference =
            entry.held || entry.type->kind == TypeKind::Record || (!entry.global && IsRecord(entry.slot));
        object.at = Cursor();
        if (entry.type->kind == TypeKind::Class) {
            std::optional<Name> name = MemberName(entry.type, m_engine.m_tokens->TokenText(), true, object);
            if (!name || !(entry.held || entry.global)) return name;
            // An element or a global may be made NIL while the statement runs: the walker then
            // looks for the name further on, and finds it nowhere only where nothing else has it.
            if (FoundBeyond(entry)) {
                // A field that a global of its type is found instead of.
                name->object.instead = name->what == Name::Field ? GlobalBeyond(entry, name->type) : nullptr;
                return name->object.instead ? std::move(name) : Name{};
            }
            if (name->what == Name::Field || name->what == Name::Method || name->what == Name::RecordField)
                name->object.missing = m_engine.m_tokens->TokenText();
            return name;
        }
        if (entry.type->record->Find(m_engine.m_tokens->TokenText(), m_engine.m_tokens->TokenHash()) < 0)
            return std::nullopt;
        return PartName(entry.type, object);
    }

    // with-statement: WITH NAME { ',' NAME } DO statement, over global records and over locals
    // (objects or records) that the statement neither assigns nor passes on for a `var`
    // parameter: the walker's entries refer to these variables, and a name is their member while
    // the object is there. A missing or freed object fails as the statement starts.
    bool WithStatement(translated::Statement& s) {
        s.type = Statement::With;
        s.at = Cursor();
        Next();
        std::vector<WithEntry> entries;
        const uint32_t heldBefore = m_held;
        for (;;) {
            const size_t checkedBefore = s.entries.size();
            if (Tk() == tkOpenRound || Tk() == tkInherited) return false;
            if (Tk() != tkIdentifier) return WithFails(s, {EIdentifierExpected, Cursor(), {}});
            if (Unknown()) return WithFails(s, UnknownHere());
            Name name = Resolve();
            // A procedure is called, and gives nothing to look names up in; a function of a plain
            // value gives nothing either.
            const bool gives = name.what == Name::Routine && name.proc->IsFunction();
            if (name.what == Name::Routine && WithChecksAtMostOne(s) &&
                (!gives || Plain(KindOf(name.proc->header.result).value_or(Kind::Record)))) {
                const uint32_t effects = Attempt();
                std::unique_ptr<Call> call = ReadCall(name);
                if (call) {
                    CalledThenFails(std::move(call), effects, EClassTypeExpected);
                } else {
                    CallGaveUp(name);
                    if (!m_failure) return false;
                }
                if (!s.entries.empty() && !m_failure->first)
                    m_failure->first = std::make_shared<const translated::Object>(s.entries[0].place);
                s.entries.clear();
                return FailsWhereGivenUp(s, effects, -1);
            }
            if (name.what == Name::Elements) {
                // An element of an array of objects or records: its variable is held.
                auto index = std::make_shared<Expression>();
                if (!ReadIndexOnly(*index) || Tk() == tkPeriod) return false;
                translated::WithEntry& held = s.entries.emplace_back();
                held.place.global = name.global;
                held.place.slot = name.slot;
                held.place.index = std::move(index);
                held.place.at = Cursor();
                held.slot = static_cast<int32_t>(HeldSlot());
                held.object = name.type->kind == TypeKind::Class;
                entries.push_back({ResolveAlias(name.type), static_cast<uint32_t>(held.slot), nullptr, true});
            } else if ((name.what == Name::Local || name.what == Name::Reference ||
                        name.what == Name::Global) &&
                       name.kind == Kind::Class && m_engine.m_tokens->PeekKind() == tkPeriod) {
                if (!HeldMember(s, entries)) return false;
            } else {
                const bool object =
                    (name.what == Name::Local || name.what == Name::Reference || name.what == Name::Global) &&
                    name.kind == Kind::Class;
                const bool record = name.what == Name::Record;
                if (!object && !record) {
                    // A plain variable as the first entry: the walker fails after reading it.
                    const bool plain = (name.what == Name::Local || name.what == Name::Reference ||
                                        name.what == Name::Global || name.what == Name::Array) &&
                                       name.path.empty() && !name.inObject;
                    const TIfTokenKind after = m_engine.m_tokens->PeekKind();
                    if (!plain || after == tkOpenBlock || after == tkPeriod || after == tkDereference)
                        return false;
                    Next();
                    return WithFails(s, {EClassTypeExpected, Cursor(), {}});
                }
                if (record && name.global && !InnerRecord(name)) return false;
                Next();
                entries.push_back({ResolveAlias(name.type ? name.type : m_locals.Value(name.slot)->type),
                                   name.slot, name.global});
                if (object) {
                    translated::Object& checked = s.entries.emplace_back().place;
                    checked.slot = name.slot;
                    checked.global = name.global;
                    checked.reference = name.what == Name::Reference;
                    checked.at = Cursor();
                }
            }
            if (Tk() == tkDo) break;
            // An index goes on from the entry, which is no array, before it is checked; a member
            // is left to the walker.
            if (Tk() == tkPeriod) return false;
            if (Tk() == tkOpenBlock) {
                s.entries.resize(checkedBefore);
                return WithFails(s, {ETypeMismatch, Cursor(), {}});
            }
            if (Tk() != tkComma) return WithFails(s, {ECommaExpected, Cursor(), {}});
            Next();
        }
        Next();
        const size_t changedBefore = m_changed.size();
        // Names are looked up from the last entry kept backwards: in this statement's first
        // entry first, in an enclosing statement's after all of these.
        m_withs.insert(m_withs.end(), entries.rbegin(), entries.rend());
        s.body = std::make_unique<Scope>();
        const bool ok = Single(*s.body);
        m_withs.resize(m_withs.size() - entries.size());
        m_held = heldBefore;
        return ok && std::none_of(m_changed.begin() + static_cast<std::ptrdiff_t>(changedBefore),
                                  m_changed.end(), [&](uint32_t slot) {
                                      return std::any_of(
                                          entries.begin(), entries.end(),
                                          [slot](const WithEntry& e) { return !e.global && e.slot == slot; });
                                  });
    }

    // A with statement that fails reading an entry, once the entries before are found: those
    // of records need nothing, one object is checked alive first; more are left to the walker.
    bool WithFails(translated::Statement& s, Failure failure) {
        if (!WithChecksAtMostOne(s)) return false;
        if (!s.entries.empty())
            failure.first = std::make_shared<const translated::Object>(s.entries[0].place);
        s.entries.clear();
        return Failing(s, std::move(failure), -1);
    }

    static bool WithChecksAtMostOne(const translated::Statement& s) {
        return s.entries.empty() || (s.entries.size() == 1 && s.entries[0].slot < 0);
    }

    // OBJECT '.' MEMBER as a with statement's entry, with the cursor on the object: a field that
    // holds an object, whose variable is held, or a property read from such a field, whose
    // object is taken as the statement starts.
    bool HeldMember(translated::Statement& s, std::vector<WithEntry>& entries) {
        const Name member = ResolveMember();
        if (member.what != Name::Field) return false;
        TTypeRec* type = member.type;
        uint32_t field = member.slot;
        if (member.property) {
            const TPropertyDef& def = *member.property;
            if (!(def.flags & TPropertyDef::Readable) || (def.flags & TPropertyDef::ReadByMethod))
                return false;
            field = static_cast<uint32_t>(def.readField);
            type = classes::FieldTypeAt(member.searchClass, def.readField);
        } else if (member.kind != Kind::Class) {
            return false;
        }
        if (!type || ResolveAlias(type)->kind != TypeKind::Class) return false;
        Next();
        translated::WithEntry& held = s.entries.emplace_back();
        held.place.owner = std::make_shared<const translated::Object>(member.object);
        held.place.field = field;
        held.place.at = Cursor();
        held.slot = static_cast<int32_t>(HeldSlot());
        held.copy = member.property != nullptr;
        entries.push_back({ResolveAlias(type), static_cast<uint32_t>(held.slot), nullptr, true});
        return true;
    }

    // A slot past the locals for an element a with statement holds.
    uint32_t HeldSlot() {
        const uint32_t slot = m_locals.Count() + m_held++;
        m_heldSlots = std::max(m_heldSlots, m_held);
        return slot;
    }

    // Would the walker find the name at the cursor after the with entry `entry`: in the entries
    // it looks at later, in the method's object, or anywhere else?
    bool FoundBeyond(const WithEntry& entry) const {
        const std::string& text = m_engine.m_tokens->TokenText();
        const uint32_t hash = m_engine.m_tokens->TokenHash();
        return LaterEntryHas(entry, text, hash) || FoundBeyondWiths(text, hash);
    }
    // Has an entry the walker looks at after `entry` a member of this name?
    bool LaterEntryHas(const WithEntry& entry, const std::string& text, uint32_t hash) const {
        bool later = false;
        for (auto e = m_withs.rbegin(); e != m_withs.rend(); ++e) {
            if (later && HasMember(e->type, text, hash)) return true;
            later = later || &*e == &entry;
        }
        return false;
    }
    // The global variable of type `type` that the walker finds for the name at the cursor once the
    // with entry `entry` is gone, where nothing before it has the name; none otherwise.
    TIfVariant* GlobalBeyond(const WithEntry& entry, TTypeRec* type) const {
        const std::string& text = m_engine.m_tokens->TokenText();
        const uint32_t hash = m_engine.m_tokens->TokenHash();
        if (LaterEntryHas(entry, text, hash) || (m_selfClass && HasMember(m_selfClass, text, hash)) ||
            m_engine.m_types.Find(text, hash) || m_locals.Find(text, hash) >= 0)
            return nullptr;
        const int32_t g = m_engine.m_globals.Find(text, hash);
        if (g < 0) return nullptr;
        TIfVariant* global = m_engine.m_globals.Value(static_cast<uint32_t>(g));
        return ResolveAlias(global->type) == ResolveAlias(type) ? global : nullptr;
    }
    // In the method's object (as its class declares it), or anywhere else.
    bool FoundBeyondWiths(const std::string& text, uint32_t hash) const {
        if (m_selfClass && HasMember(m_selfClass, text, hash)) return true;
        return m_engine.m_types.Find(text, hash) || m_locals.Find(text, hash) >= 0 ||
               m_engine.m_globals.Find(text, hash) >= 0 ||
               m_engine.m_procedureIndex.Find(
                   hash, [&](uint32_t k) { return m_engine.m_procedures[k]->name == text; }) >= 0;
    }
    bool HasMember(TTypeRec* type, const std::string& text, uint32_t hash) const {
        if (type->kind == TypeKind::Record) return type->record->Find(text, hash) >= 0;
        return classes::FindMember(type, text, true).kind != classes::Member::None ||
               m_engine.FindMethod(type, text, true, nullptr);
    }

    // { '.' FIELD } after a global record, with the cursor on its name: the record held in it
    // that the fields lead to, each a record, with the cursor on the last name.
    bool InnerRecord(Name& name) {
        while (m_engine.m_tokens->PeekKind() == tkPeriod) {
            Next();
            Next();
            if (Tk() != tkIdentifier) return false;
            TTypeRec* type = ResolveAlias(name.type);
            const int32_t field =
                type->record->Find(m_engine.m_tokens->TokenText(), m_engine.m_tokens->TokenHash());
            if (field < 0) return false;
            name.type = ResolveAlias(type->record->fields[static_cast<size_t>(field)].type);
            if (name.type->kind != TypeKind::Record) return false;
            name.global = name.global->items[static_cast<size_t>(field)].get();
        }
        return true;
    }

    // Is the local the object the method runs for? It is read-only.
    bool IsSelf(uint32_t slot) const { return m_selfClass && slot == 0; }

    // Statements up to the closer: END (read) or UNTIL (left for the repeat).
    bool StatementList(Scope& scope, TIfTokenKind closer) {
        for (;;) {
            const TIfTokenKind k = Tk();
            if (k == tkSemicolon) {
                Next();
                continue;
            }
            if (k == closer) {
                if (closer == tkEnd) Next();
                return true;
            }
            if (k == tkEndOfText) return EndsText(scope);
            if (const uint16_t code = Misplaced(k, closer)) return FailsInBlock(scope, closer, code);
            scope.statements.emplace_back();
            const int32_t at = Cursor();
            m_declaredLater = false;
            if (!ReadStatement(scope.statements.back()) && !Deferred(scope, at)) return false;
            if (AlwaysFails(scope.statements.back())) return BlockLeftFailing(scope, closer);
        }
    }

    // A statement of the main block that names what a procedure's var section declares, not
    // declared yet, is translated as it is reached; it ends where stepping over it ends.
    bool Deferred(Scope& scope, int32_t at) {
        if (!m_declaredLater || &scope != m_mainScope) return false;
        Statement& s = scope.statements.back();
        s = Statement{};
        s.type = Statement::Deferred;
        s.at = at;
        std::vector<int32_t> hooks;
        const TIFSError error = m_engine.m_error;
        const bool stepped = StepOver(at, hooks);
        m_engine.m_error = error;
        return stepped;
    }

    // The error the walker fails with at a token where a statement of a list that `closer` ends
    // (TRY: the try's own statements) should start, when the token closes another kind of list.
    static uint16_t Misplaced(TIfTokenKind k, TIfTokenKind closer) {
        if (k == tkElse) return EErrorInStatement;
        const bool closes = k == tkEnd || k == tkUntil || k == tkExcept || k == tkFinally;
        if (!closes) return 0;
        if (closer == tkEnd) return EEndExpected;
        if (closer == tkUntil) return EUntilExpected;
        return k == tkEnd || k == tkUntil ? EExceptExpected : 0;
    }

    // A list that fails at its cursor when it gets there, before any handler call, with `code`.
    // Stepping over its block, the walker goes on where the block's opener is balanced: there
    // the block ends (a repeat, where stepping over it ends). A try's own statements end at the
    // handler the walker finds by the tokens.
    bool FailsInBlock(Scope& scope, TIfTokenKind closer, uint16_t code) {
        FailsHere(scope, code);
        return BlockLeftFailing(scope, closer);
    }
    // A list the text ends in fails there, before any handler call; every list around it ends
    // there too.
    bool EndsText(Scope& scope) {
        FailsHere(scope, EUnexpectedEndOfFile);
        return true;
    }
    // A statement of the list that fails at the cursor with `code`, before any handler call.
    void FailsHere(Scope& scope, uint16_t code) {
        Statement& s = scope.statements.emplace_back();
        s.at = Cursor();
        FailsThere(s, {code, Cursor(), {}}, -1);
    }
    // The rest of a list after a statement that always fails is never read: the enclosing
    // statement goes on where the walker, stepping over the block, would.
    bool BlockLeftFailing(const Scope& scope, TIfTokenKind closer) {
        const TIFSError error = m_engine.m_error;
        m_engine.m_tokens->SetCursor(scope.at);
        TokenMemo* memo = m_engine.Memo();
        // Stepping over a repeat's condition notes the handler calls the walker would make:
        // none is made here.
        std::vector<int32_t> hooks;
        m_engine.m_hookLog = &hooks;
        bool ok = false;
        if (closer == tkTry) {
            ok = m_engine.SkipToHandler(scope.at);
        } else if (memo) {
            // A repeat's body: the repeat goes on where stepping over it ends.
            ok = m_engine.SkipBlock();
            // A block the text ends in: so does every block around it.
            ok = ok || RanIntoEndOfText();
        }
        m_engine.m_hookLog = nullptr;
        m_engine.m_error = error;
        return ok;
    }

    // The statement of an if, for, while or with: a block, after which the enclosing statement
    // goes on, or statements up to ';', ELSE or END, as the walker reads them (another closer
    // fails there). A procedure's body that is no block ends at a break or continue too.
    bool Single(Scope& scope, bool body = false) {
        scope.at = Cursor();
        if (Tk() == tkBegin) {
            Next();
            return StatementList(scope, tkEnd);
        }
        for (;;) {
            const TIfTokenKind k = Tk();
            if (EndsSingleStatement(k)) return true;
            if (k == tkEndOfText) return EndsText(scope);
            if (k == tkUntil || k == tkExcept || k == tkFinally) {
                FailsHere(scope, EEndExpected);
                return true;
            }
            // A break or continue after a statement ends it; the enclosing statement reads it.
            if (body && (k == tkBreak || k == tkContinue)) return true;
            if (!scope.statements.empty() && (k == tkBreak || k == tkContinue)) return false;
            scope.statements.emplace_back();
            if (!ReadStatement(scope.statements.back())) return false;
        }
    }

    bool ReadStatement(translated::Statement& s) {
        // Statements and expressions nest by recursion: one nested too deeply is the walker's.
        if (m_engine.StackExhausted()) return false;
        switch (Tk()) {
        case tkIdentifier:
        case tkInherited:
            return DesignatorStatement(s);
        case tkBegin:
            s.type = Statement::Block;
            s.body = std::make_unique<Scope>();
            s.body->at = Cursor();
            Next();
            return StatementList(*s.body, tkEnd);
        case tkIf:
            return IfStatement(s);
        case tkWhile:
            return WhileStatement(s);
        case tkRepeat:
            return RepeatStatement(s);
        case tkFor:
            return ForStatement(s);
        case tkCase:
            return CaseStatement(s);
        case tkTry:
            return TryStatement(s);
        case tkWith:
            return WithStatement(s);
        case tkBreak:
        case tkContinue:
            // The walker leaves a case arm at a break and then reads it as the next label, after
            // the handler call a label gets, or the else part's END; leaving a try that way
            // first runs its finally part, and the case fails once the jump reaches it.
            if (!m_within.empty() && m_within.back() != Within::Loop && m_within.back() != Within::Try) {
                const Within outer = m_within.back();
                s.at = Cursor();
                return outer == Within::CaseArm ? Failing(s, {EErrorInExpression, Cursor(), {}}, s.at)
                                                : Failing(s, {EEndExpected, Cursor(), {}}, -1);
            }
            [[fallthrough]];
        case tkExit:
            s.type = Tk() == tkExit    ? Statement::Exit
                     : Tk() == tkBreak ? Statement::Break
                                       : Statement::Continue;
            s.at = Cursor();
            Next();
            return true;
        case tkElse:
        case tkEnd:
        case tkUntil:
        case tkExcept:
        case tkFinally:
        case tkOpenRound:
            return Parenthesized(s);
        case tkEndOfText:
        case tkSemicolon:
            return false;
        default:
            // Nothing a statement starts with: the walker fails there before any handler call.
            // Where it cannot step over it either, the list it is in ends with it.
            s.at = Cursor();
            if (!Failing(s, {EErrorInStatement, Cursor(), {}}, -1)) m_engine.m_tokens->SetCursor(s.at);
            return true;
        }
    }

    // An element of an array the statement assigns (its array in `s.global` or local `s.slot`,
    // its index `s.limit`), with the cursor on ':=': when the value fails, the walker has still
    // found the element first, its index checked. Noted where the index itself neither does
    // anything nor fails.
    void NoteElementTarget(const translated::Statement& s) {
        if (!Harmless(s.limit)) return;
        m_target.readOnly = s.global;
        m_target.readOnlyAt = Cursor();
        m_target.element = true;
        m_target.effects = m_effects - m_target.start;
    }

    bool DesignatorStatement(translated::Statement& s) {
        const uint32_t effects = Attempt();
        m_target = {};
        m_target.start = effects;
        if (ReadDesignatorStatement(s)) return true;
        // An element assigned is found first: its index checked.
        if (m_failure && m_target.element) {
            m_failure->element =
                ElementOf(s.global, s.slot, std::make_shared<const Expression>(std::move(s.limit)));
            m_keptEffects += m_target.effects;
        }
        // What a `var` parameter assigned stands for is refused first while it is read-only.
        if (m_failure && m_target.slot >= 0) {
            RefusedFirst(nullptr, m_target.slot, m_target.readOnlyAt);
            m_keptEffects += m_target.effects;
        }
        // A global target read-only as the statement runs is refused before its value is read.
        if (m_target.readOnly) RefusedFirst(m_target.readOnly, -1, m_target.readOnlyAt);
        return FailsWhereGivenUp(s, effects, s.at);
    }

    bool ReadDesignatorStatement(translated::Statement& s) {
        s.at = Cursor();
        if (Tk() == tkInherited) {
            if (std::optional<Failure> refused = InheritedRefused())
                return Failing(s, std::move(*refused), s.at);
        }
        if (Tk() == tkInherited && m_engine.m_tokens->PeekKind() != tkIdentifier) {
            s.type = Statement::CallOnly;
            const uint32_t effects = Attempt();
            s.call = InheritedSameCall();
            // What follows a designator goes on from the call's value: a procedure gives none,
            // and fails there once it has run; a function's value is left to the walker.
            if (Tk() == tkPeriod || Tk() == tkOpenBlock) {
                if (!s.call || s.call->proc->IsFunction()) return false;
                CalledThenFails(std::move(s.call), effects, ETypeMismatch);
                return FailsWhereGivenUp(s, effects, s.at);
            }
            if (Tk() == tkDereference) return false;
            if (s.call && s.call->proc->IsFunction()) s.kind = *KindOf(s.call->proc->header.result);
            return s.call != nullptr;
        }
        if (Tk() == tkIdentifier && m_engine.m_tokens->PeekKind() == tkAssign) {
            const Name whole = Resolve();
            // An object's array field needs the object alive before the value is read.
            if ((whole.what == Name::Array || whole.what == Name::Elements) && whole.inObject) ++m_effects;
            if (whole.what == Name::Array || whole.what == Name::Elements) return ArrayAssignment(s, whole);
        }
        if (Unknown()) return Failing(s, UnknownHere(), s.at);
        if (NamesPlainType()) return Failing(s, {EClassTypeExpected, Cursor(), {}}, s.at);
        const uint32_t effects = Attempt();
        const Name name = ResolveMember(true);
        // A target found through an index or an object, or what a `var` parameter stands for
        // (read-only while a loop runs on it), may fail before the value is read; a global's
        // refusal is checked by a step that fails later. A field of a local record cannot fail.
        const bool localPart = name.what == Name::Part && !name.object.global && !name.object.index &&
                               !name.object.owner && !name.object.cast;
        // A local value record that is no `var` parameter is never read-only.
        const bool ownRecord = name.what == Name::Reference && Mode(name.slot) != pmVar;
        if (name.what != Name::Local && name.what != Name::Routine && name.what != Name::Global &&
            !localPart && !ownRecord)
            ++m_effects;
        switch (name.what) {
        case Name::Local:
        case Name::Reference:
        case Name::Global:
        case Name::Array:
            // A for loop's own variable is read-only while the loop runs, and so are a `const`
            // parameter and a method's object.
            if (!name.global && !name.inObject &&
                (IsLoopControl(name.slot) || Mode(name.slot) == pmConst || IsSelf(name.slot))) {
                // Refused as it is named, unless an index or a member follows.
                if (name.what == Name::Array) return false;
                Next();
                if (Tk() == tkOpenBlock || Tk() == tkPeriod)
                    return Plain(name.kind) && Failing(s, {ETypeMismatch, Cursor(), {}}, s.at);
                return Tk() != tkDereference && Failing(s, {EVariableExpected, Cursor(), {}}, s.at);
            }
            if (name.what == Name::Array) {
                // A record's array field assigned whole.
                const TIfTokenKind after = m_engine.m_tokens->PeekKind();
                if (after == tkAssign) return ArrayAssignment(s, name);
                // An array alone is no statement, and has no members.
                if (after != tkOpenBlock) {
                    if (name.inObject || !name.path.empty()) return false;
                    Next();
                    if (Tk() == tkPeriod) return Failing(s, {ETypeMismatch, Cursor(), {}}, s.at);
                    return Tk() != tkDereference &&
                           Failing(s, {EAssignmentExpected, Cursor(), {}, name.global}, s.at);
                }
                bool row = false;
                if (!ReadIndices(name, s.outer, s.limit, &row)) {
                    // Where reading the indices fails, the element is not found: what the name
                    // counted is what the failure does, after an object's array is found alive.
                    if (m_failure && name.inObject && !m_failure->first)
                        m_failure->first = std::make_shared<const translated::Object>(name.object);
                    if (m_failure && (!name.inObject || m_failure->first)) ++m_keptEffects;
                    return false;
                }
                if (row) return RowAssignment(s, name);
            } else {
                Next();
                if (Tk() == tkDereference && name.kind == Kind::ProcPtr) {
                    TTypeRec* result = ResolveAlias(VariableType(name))->procType->header.result;
                    s.type = Statement::CallOnly;
                    s.call = CallThrough(name);
                    if (result)
                        s.kind = KindOf(result).value_or(WholeResultKind(result).value_or(Kind::Record));
                    return s.call != nullptr;
                }
            }
            // A variable alone: the walker finds it is no statement (a read-only global is
            // refused first, as it is when the step runs; what a `var` parameter stands for is
            // left to the walker, and so is an index or a member after a plain value).
            if (Tk() != tkAssign) {
                // An element alone: found, its index checked, then refused there.
                if (name.what == Name::Array) {
                    if (!s.outer.empty() || !name.path.empty() || name.inObject ||
                        (!name.global && Mode(name.slot) != pmValue))
                        return false;
                    s.global = name.global;
                    s.slot = name.slot;
                    NoteElementTarget(s);
                    return m_target.element && GiveUp(EAssignmentExpected);
                }
                // A plain value has neither members nor elements: refused there.
                if (Tk() == tkOpenBlock || Tk() == tkPeriod)
                    return Plain(name.kind) && Failing(s, {ETypeMismatch, Cursor(), {}}, s.at);
                Failure failure{EAssignmentExpected, Cursor(), {}, name.global};
                // What a `var` parameter stands for may be read-only.
                if (name.what == Name::Reference && Mode(name.slot) == pmVar) {
                    failure.readOnlySlot = static_cast<int32_t>(name.slot);
                    failure.readOnlyAt = Cursor();
                }
                return Failing(s, std::move(failure), s.at);
            }
            if (name.what == Name::Global) m_target = {name.global, Cursor()};
            if (name.what == Name::Reference && Mode(name.slot) == pmVar) {
                m_target.slot = static_cast<int32_t>(name.slot);
                m_target.readOnlyAt = Cursor();
                m_target.effects = m_effects - m_target.start;
            }
            if (name.what == Name::Array && s.outer.empty() && name.path.empty() && !name.inObject) {
                s.global = name.global;
                s.slot = name.slot;
                NoteElementTarget(s);
            }
            if (!name.global && !name.inObject) m_changed.push_back(name.slot);
            s.type = name.what == Name::Local       ? Statement::AssignLocal
                     : name.what == Name::Reference ? Statement::AssignReference
                     : name.what == Name::Global    ? Statement::AssignGlobal
                                                    : Statement::AssignElement;
            s.slot = name.slot;
            s.global = name.global;
            s.path = name.path;
            s.inObject = name.inObject;
            s.object = name.object;
            s.kind = name.kind;
            s.second = Cursor();
            Next();
            if (!AssignedValue(s, name.kind, name.what == Name::Array ? ElementType(name) : name.type))
                return false;
            s.value.appends = name.kind == Kind::String && !FailsAlways(s.value) && Appends(s.value, name);
            return true;
        case Name::Field:
        case Name::Part:
            if (name.property) return PropertyStatement(s, name);
            // The object or record is found before the value is evaluated (a call in the value
            // may free it, or resize an array that holds the record). A field of a `const`
            // record is read-only.
            if (name.what == Name::Part && !name.object.global && !name.object.owner &&
                Mode(name.object.slot) == pmConst)
                return false;
            Next();
            // No ':=': the walker fails there, once the object is found alive (a read-only
            // record is refused first).
            if (Tk() != tkAssign) {
                // After a plain value, a member or an index is refused there.
                const bool linked = Tk() == tkOpenBlock || Tk() == tkPeriod;
                if ((linked && !Plain(name.kind)) || Tk() == tkDereference) return false;
                return Failing(s, FoundThenFails(name, linked ? ETypeMismatch : EAssignmentExpected), s.at);
            }
            s.type = name.what == Name::Field ? Statement::AssignField : Statement::AssignPart;
            s.object = name.object;
            s.slot = name.slot;
            s.path = name.path;
            s.kind = name.kind;
            s.second = Cursor();
            Next();
            return AssignedValue(s, name.kind, name.type);
        case Name::Routine:
        case Name::Method:
        case Name::Constructor: {
            // A result nobody takes still needs a place to go: a record's, an array's or a
            // VARIANT's a value of its own; not one of any type (whose call is read only for
            // where it fails).
            std::optional<Kind> result;
            if (name.proc->IsFunction()) {
                result = KindOf(name.proc->header.result);
                if (!result) result = WholeResultKind(name.proc->header.result);
                s.kind = result.value_or(Kind::Record);
            }
            s.type = Statement::CallOnly;
            {
                const uint32_t callEffects = CallCountedFrom(name);
                // A procedure, or a function of a plain value, is called, then fails at an index
                // or a member after it.
                const bool procedure = !name.proc->IsFunction() && name.what != Name::Constructor;
                s.call = ReadCall(name, procedure || (name.proc->IsFunction() && Plain(s.kind)));
                if (!s.call) CallGaveUp(name);
                if (s.call && (Tk() == tkOpenBlock || Tk() == tkPeriod))
                    return CalledThenFails(std::move(s.call), callEffects, ETypeMismatch);
            }
            return s.call != nullptr && (!name.proc->IsFunction() || result);
        }
        case Name::Record:
            return RecordAssignment(s, name);
        case Name::RecordElement:
            // The element is found (its index checked) before the value is read.
            if (!name.global && (IsLoopControl(name.slot) || Mode(name.slot) == pmConst)) return false;
            if (Tk() != tkAssign) return false;
            if (!name.global) m_changed.push_back(name.slot);
            s.second = Cursor();
            Next();
            // A function's result is made in its place, which stays while the call may resize
            // the array.
            {
                const int32_t value = Cursor();
                const uint32_t valueEffects = Attempt();
                if (!RecordValue(s, name.type)) return WholeValueFails(s, value, valueEffects, name);
            }
            s.object = Whole(name);
            s.object.index = name.index;
            return true;
        case Name::Element:
            if (!name.global && (IsLoopControl(name.slot) || Mode(name.slot) == pmConst)) return false;
            if (Tk() != tkAssign) {
                // The element is found, its index checked; an object has no elements, and alone
                // it is no statement.
                if (Tk() == tkDereference) return false;
                Failure failure{Tk() == tkOpenBlock ? ETypeMismatch : EAssignmentExpected, Cursor(), {}};
                failure.object = ElementOf(name.global, name.slot, name.index);
                failure.record = true;
                return Failing(s, std::move(failure), s.at);
            }
            s.type = Statement::AssignElement;
            s.slot = name.slot;
            s.global = name.global;
            s.kind = Kind::Class;
            s.limit = std::move(*name.index);
            s.second = Cursor();
            NoteElementTarget(s);
            Next();
            return AssignedValue(s, Kind::Class, name.type);
        case Name::Nil:
            // NIL is read-only, with neither elements nor members.
            Next();
            return Failing(
                s,
                {Tk() == tkOpenBlock || Tk() == tkPeriod ? ETypeMismatch : EVariableExpected, Cursor(), {}},
                s.at);
        case Name::ClassType:
            // A class named alone does nothing: what follows starts the next statement. It has no
            // elements.
            Next();
            if (Tk() == tkOpenBlock) return Failing(s, {ETypeMismatch, Cursor(), {}}, s.at);
            s.type = Statement::Evaluate;
            return true;
        case Name::None:
            // Where finding the name failed, the walker fails there.
            if (m_failure) return FailsWhereGivenUp(s, effects, s.at);
            break;
        case Name::RecordPart:
            // Found (an element's index checked, an object alive), it is assigned whole, or is
            // no statement, and has no elements.
            if (!name.object.global && !name.object.owner && !name.object.index &&
                Mode(name.object.slot) == pmConst)
                return false;
            Next();
            if (Tk() == tkAssign) return PartAssignment(s, name);
            if (Tk() == tkPeriod || Tk() == tkDereference) return false;
            return Failing(s, FoundThenFails(name, Tk() == tkOpenBlock ? ETypeMismatch : EAssignmentExpected),
                           s.at);
        case Name::RecordField:
            // An object's record field assigned whole: the object found alive first.
            Next();
            if (Tk() != tkAssign) return false;
            return PartAssignment(s, FieldHolding(name));
        case Name::Elements:
        case Name::Cast:
            break;
        }
        return false;
    }

    // The element of an array (global, or the local in `slot`) that `index` leads to, as a
    // failure finds it first.
    static std::shared_ptr<const translated::Object> ElementOf(TIfVariant* global, uint32_t slot,
                                                               std::shared_ptr<const Expression> index) {
        auto element = std::make_shared<translated::Object>();
        element->global = global;
        element->slot = slot;
        element->index = std::move(index);
        return element;
    }

    // A failure at the cursor once a field or a record's part named is found: its object alive,
    // the element holding the record (its index checked), or the object holding it alive; a
    // read-only record a statement names is refused first.
    Failure FoundThenFails(const Name& name, uint16_t code, bool target = true) const {
        Failure failure{code, Cursor(), {}};
        if (name.what == Name::Field) {
            failure.object = std::make_shared<const translated::Object>(name.object);
        } else if (name.object.index) {
            failure.object = std::make_shared<const translated::Object>(name.object);
            failure.record = true;
        } else if (name.object.owner) {
            failure.object = name.object.owner;
        } else if (target) {
            failure.readOnly = name.object.global;
        }
        return failure;
    }

    // Does the walker find the name at the cursor nowhere? It looks in the with statements'
    // objects and records and in the method's object as their types declare them.
    bool Unknown() {
        if (Tk() != tkIdentifier) return false;
        const std::string& text = m_engine.m_tokens->TokenText();
        const uint32_t hash = m_engine.m_tokens->TokenHash();
        const bool unknown =
            std::none_of(m_withs.begin(), m_withs.end(),
                         [&](const WithEntry& e) { return HasMember(e.type, text, hash); }) &&
            !FoundBeyondWiths(text, hash);
        // A name a procedure's var section may declare later is not unknown yet.
        if (unknown && m_engine.m_namesDeclaredLater.contains(text)) {
            m_declaredLater = true;
            return false;
        }
        return unknown;
    }

    // Is the name at the cursor, found as the walker finds names, a type that is no class? Named
    // as a value, it fails there.
    bool NamesPlainType() const {
        if (Tk() != tkIdentifier) return false;
        const std::string& text = m_engine.m_tokens->TokenText();
        const uint32_t hash = m_engine.m_tokens->TokenHash();
        if (std::any_of(m_withs.begin(), m_withs.end(),
                        [&](const WithEntry& e) { return HasMember(e.type, text, hash); }) ||
            (m_selfClass && HasMember(m_selfClass, text, hash)))
            return false;
        TTypeRec* type = m_engine.m_types.Find(text, hash);
        return type && ResolveAlias(type)->kind != TypeKind::Class &&
               m_engine.m_procedureIndex.Find(
                   hash, [&](uint32_t k) { return m_engine.m_procedures[k]->name == text; }) < 0;
    }

    Failure UnknownHere() const { return {EUnknownIdentifier, Cursor(), m_engine.m_tokens->TokenText()}; }

    // A statement that fails when it runs, after its handler call at `hook` (unless -1), having
    // done nothing else; it ends where the walker steps over it from `s.at` when it does not run.
    bool Failing(translated::Statement& s, Failure failure, int32_t hook) {
        FailsThere(s, std::move(failure), hook);
        return StepsOverFailing(s.at);
    }
    // The cursor after the statement at `at`, which fails when it runs, where stepping over it
    // ends.
    bool StepsOverFailing(int32_t at) {
        std::vector<int32_t> hooks;
        const TIFSError error = m_engine.m_error;
        if (StepOver(at, hooks)) return true;
        // A statement the text ends in: so does every statement around it.
        const bool endsText = RanIntoEndOfText();
        m_engine.m_error = error;
        return endsText;
    }
    // Did stepping over the tokens fail because the text ends there?
    bool RanIntoEndOfText() const {
        return m_engine.m_error.code == EUnexpectedEndOfFile && Tk() == tkEndOfText;
    }
    // Does the statement fail whenever it runs (or leave some other way than at its end)?
    // A repeat's condition is only reached when its body does not break out of it.
    static bool AlwaysFails(const translated::Statement& s) {
        return s.type == Statement::Fails || (s.type == Statement::Evaluate && s.failure.code) ||
               (!s.value.operands.empty() && FailsAlways(s.value) &&
                (s.type != Statement::Repeat || !Breaks(*s.body))) ||
               (s.type == Statement::Case && ((!s.arms.empty() && s.arms.back().unread) || s.failure.code)) ||
               (s.type == Statement::Try && !s.elseBody);
    }
    // Does a break among these statements leave the loop they are the body of?
    static bool Breaks(const Scope& scope) {
        return std::any_of(
            scope.statements.begin(), scope.statements.end(), [](const translated::Statement& s) {
                if (s.type == Statement::Break) return true;
                if (s.type == Statement::While || s.type == Statement::Repeat || s.type == Statement::For)
                    return false;
                return (s.body && Breaks(*s.body)) || (s.elseBody && Breaks(*s.elseBody)) ||
                       std::any_of(s.arms.begin(), s.arms.end(),
                                   [](const CaseArm& arm) { return arm.body && Breaks(*arm.body); });
            });
    }
    static void FailsThere(translated::Statement& s, Failure failure, int32_t hook) {
        s.type = Statement::Fails;
        s.second = hook;
        s.failure = std::move(failure);
    }

    // After a statement's reading gave up: where it gave up at an error the walker reports
    // there, with nothing read since `effects` that may do anything or fail but the operands
    // kept to run first, the statement fails there (after its handler call at `hook`).
    bool FailsWhereGivenUp(translated::Statement& s, uint32_t effects, int32_t hook) {
        if (!m_failure || m_effects - effects != m_keptEffects) return false;
        Failure failure = std::move(*m_failure);
        m_failure.reset();
        s.prelude = std::move(m_kept);
        return Failing(s, std::move(failure), hook);
    }

    // Starts reading a part of a statement that may give up at an error: no failure noted yet,
    // nothing kept, and the count of what acted so far, for `FailsWhereGivenUp`.
    uint32_t Attempt() {
        m_failure.reset();
        m_kept.clear();
        m_keptEffects = 0;
        return m_effects;
    }

    // A variable (global, or what a `var` parameter stands for in `slot`) the walker refuses
    // while read-only before anything else the failure needs: a failure that refuses another
    // first is left to the walker.
    void RefusedFirst(const TIfVariant* global, int32_t slot, int32_t at) {
        if (!m_failure) return;
        if (m_failure->readOnly || m_failure->readOnlySlot >= 0) {
            m_failure.reset();
            return;
        }
        m_failure->readOnly = global;
        m_failure->readOnlySlot = slot;
        m_failure->readOnlyAt = at;
    }

    // The values of a call's arguments read before the reading gave up at an error (`effects`:
    // what each counted), as `KeepRead` keeps operands. A variable passed for a `var`
    // parameter ahead of anything that acts is refused while read-only, once the call's object
    // is found; any other that did anything keeps the statement from failing this way.
    void KeepArguments(Call& call, const std::vector<uint32_t>& effects) {
        if (!m_failure) return;
        std::vector<Expression> read;
        uint32_t counted = 0;
        for (size_t i = 0; i < effects.size(); ++i) {
            const Argument& a = call.arguments[i];
            const Reference& r = a.reference;
            if (effects[i] == 1 && a.byReference && !a.made && r.indices.empty() && !r.inObject &&
                r.path.empty() && counted == 0 && call.proc && call.proc->header.params[i].mode == pmVar) {
                if (m_failure->argument.variable || m_failure->argument.slot >= 0) continue;
                if (r.global)
                    m_failure->argument = {r.variable, -1, r.after};
                else if (Mode(r.slot) == pmVar)
                    m_failure->argument = {nullptr, static_cast<int32_t>(r.slot), r.after};
                counted += effects[i];
                continue;
            }
            Expression& value = call.arguments[i].value;
            if (effects[i] == 0 || a.byReference || value.generic || !Replayable(ValueKind(value))) continue;
            read.push_back(std::move(value));
            counted += effects[i];
        }
        Keep(std::move(read), counted);
    }

    // The operands of `e` read before its reading gave up at an error (`effects`: what each of
    // them counted): the walker evaluated them, so they run before the failure does, ahead of
    // what was kept from inside the operand that gave up. Those that do nothing need not run;
    // one of a kind that is no plain value keeps the statement from failing this way.
    void KeepRead(Expression& e, const std::vector<uint32_t>& effects) {
        if (!m_failure) return;
        std::vector<Expression> read;
        uint32_t counted = 0;
        for (size_t i = 0; i < effects.size(); ++i) {
            Operand& o = e.operands[i];
            if (effects[i] == 0 || o.kind == Kind::Variant || !Replayable(o.kind)) continue;
            Expression& one = read.emplace_back();
            one.start = e.start;
            one.end = Cursor();
            one.kind = o.kind;
            one.texts = o.kind == Kind::String;
            one.calls = o.calls;
            one.operands.push_back(std::move(o));
            counted += effects[i];
        }
        Keep(std::move(read), counted);
    }

    // Values the walker evaluated before the place where the reading gave up, ahead of those
    // kept from further in, and what reading them counted.
    void Keep(std::vector<Expression> read, uint32_t counted) {
        m_kept.insert(m_kept.begin(), std::make_move_iterator(read.begin()),
                      std::make_move_iterator(read.end()));
        m_keptEffects += counted;
    }
    // Can a value of this kind be evaluated on its own, to be thrown away? A record or an array
    // needs a place to go.
    static bool Replayable(Kind kind) { return kind != Kind::Record && kind != Kind::Array; }
    // Does a value of this kind have neither members nor elements?
    static bool Plain(Kind kind) {
        return kind != Kind::Record && kind != Kind::Array && kind != Kind::Class && kind != Kind::ClassRef &&
               kind != Kind::Variant;
    }

    // Gives up where the walker fails with `code` at the cursor, once it has worked out `value`
    // (what reading it counted since `effects` is worked out first).
    bool WorkedOutThenFails(Expression value, uint32_t effects, uint16_t code) {
        std::vector<Expression> read;
        read.push_back(std::move(value));
        Keep(std::move(read), m_effects - effects);
        return GiveUp(code);
    }
    // Gives up where the walker fails with `code` at the cursor.
    bool GiveUp(uint16_t code) {
        m_failure = Failure{code, Cursor(), {}};
        return false;
    }

    // Can the expression (its steps read so far) neither do anything nor fail? Variables and
    // literals; operators other than a division by anything but a literal that is not zero, or
    // a comparison of a character with a text (whose length is checked).
    static bool Harmless(const Expression& e) {
        // A VARIANT may be empty, or hold anything; an object cast may be of another class.
        if (e.generic || e.fits) return false;
        if (!std::all_of(e.operands.begin(), e.operands.end(), [](const Operand& o) {
                return ReadInPlace(o) || (o.source == Operand::Nested && Harmless(*o.nested));
            }))
            return false;
        return StepsHarmless(e);
    }
    // Can the expression's steps so far neither fail nor act, whatever their operands hold?
    static bool StepsHarmless(const Expression& e) {
        std::vector<bool> computed(e.operands.size());
        for (const translated::Step& step : e.steps) {
            const Operand& right = e.operands[step.right];
            const bool divides =
                step.op == TOperation::IntDiv || step.op == TOperation::Mod || step.op == TOperation::Divide;
            const bool nonZero = right.source == Operand::Literal && !computed[step.right] &&
                                 right.prefixes.empty() &&
                                 (IsTranslatedReal(right.kind) ? RealIn(right.literal, right.kind) != 0
                                                               : right.literal.i != 0);
            if ((divides && !nonZero) || step.op == TOperation::As) return false;
            if (IsTextKind(step.kind) && IsComparison(step.op) && step.kind != step.rightKind) return false;
            computed[step.left] = true;
        }
        return true;
    }

    // A value of a number, boolean or text kind, an enumeration's of `type`, or an unset object,
    // class reference or procedure value of no type, to ask the engine's own rules what an
    // operator or an assignment does with values of such kinds; none for other kinds. (What IS
    // and AS do depends on the values, not on their kinds.)
    TIfVariantPtr Sample(Kind kind, TTypeRec* type = nullptr) const {
        static TTypeRec anyObject = TypeOfKind(TypeKind::Class);
        static TTypeRec anyClassReference = TypeOfKind(TypeKind::ClassRef);
        static TTypeRec anyProcedure = TypeOfKind(TypeKind::ProcPtr);
        if (kind == Kind::Class)
            type = &anyObject;
        else if (kind == Kind::ClassRef)
            type = &anyClassReference;
        else if (kind == Kind::ProcPtr)
            type = &anyProcedure;
        else if (kind != Kind::Enum || !type)
            type = m_engine.m_types.BuiltinType(kind);
        return type ? NewValue(type) : nullptr;
    }

    static TTypeRec TypeOfKind(TypeKind kind) {
        TTypeRec type;
        type.kind = kind;
        return type;
    }

    // Do values of these kinds never go together this way ("type mismatch", whatever they are)?
    bool Mismatched(Kind target, Kind value, TTypeRec* targetType = nullptr,
                    TTypeRec* valueType = nullptr) const {
        const TIfVariantPtr t = Sample(target, targetType), v = Sample(value, valueType);
        return t && v && AssignValue(t.get(), v.get()) == ETypeMismatch;
    }
    bool Mismatched(Kind left, Kind right, TOperation op, TTypeRec* leftType = nullptr,
                    TTypeRec* rightType = nullptr) const {
        if (op == TOperation::Is || op == TOperation::As) return false;
        const TIfVariantPtr l = Sample(left, leftType), r = Sample(right, rightType);
        return l && r && OperateValue(m_engine.m_types, *l, r.get(), op) == ETypeMismatch;
    }

    // NAME ':=' ( NAME | call ) for a record variable (local or global), with the cursor on it:
    // another record variable of its type, whose value the walker copies field by field, or a
    // script function's record result of its type, which takes the variable's place once the
    // function is done.
    bool RecordAssignment(translated::Statement& s, const Name& target) {
        if (!target.global && Mode(target.slot) == pmConst) return false;
        Next();
        // A record alone is no statement (a read-only one is refused first), and has no elements.
        if (Tk() == tkOpenBlock) return Failing(s, {ETypeMismatch, Cursor(), {}}, s.at);
        if (Tk() != tkAssign)
            return Tk() != tkDereference &&
                   Failing(s, {EAssignmentExpected, Cursor(), {}, target.global}, s.at);
        s.second = Cursor();
        Next();
        const int32_t value = Cursor();
        const uint32_t effects = Attempt();
        if (!RecordValue(s, ResolveAlias(target.type))) return WholeValueFails(s, value, effects, target);
        s.object = Whole(target);
        return true;
    }
    // The target of a whole record or array that fails, found before its value: an object's
    // array with its object alive (false where another object is found first), a read-only
    // variable refused.
    bool TargetFoundFirst(const Name& target) {
        if (!m_failure) return false;
        if (target.inObject) {
            if (m_failure->first) return false;
            m_failure->first = std::make_shared<const translated::Object>(target.object);
        } else if (target.global) {
            RefusedFirst(target.global, -1, -1);
        }
        return true;
    }
    // A record's or an array's value, at `value`, that is none of those: where reading it fails,
    // or it is of another kind (worked out, then refused), the statement fails there once the
    // target is found (an element's index checked, an object's array found alive, a read-only
    // variable refused).
    bool WholeValueFails(translated::Statement& s, int32_t value, uint32_t effects, const Name& target) {
        if (!target.path.empty()) return false;
        s.call.reset();
        if (!m_failure) {
            m_engine.m_tokens->SetCursor(value);
            effects = Attempt();
            Expression read;
            Kind kind;
            bool divides = false;
            m_arrayValue = target.what != Name::Record && target.what != Name::RecordElement;
            const bool wasRead = ReadExpression(read, tkSemicolon, std::nullopt, kind, divides);
            m_arrayValue = false;
            if (wasRead) {
                if (!Replayable(kind) || kind == Kind::Variant || read.generic) return false;
                WorkedOutThenFails(std::move(read), effects, ETypeMismatch);
            } else if (!m_failure) {
                return false;
            }
        }
        if (target.what == Name::RecordElement)
            m_failure->element = ElementOf(target.global, target.slot, target.index);
        if (!TargetFoundFirst(target)) return false;
        return FailsWhereGivenUp(s, effects, s.at);
    }
    // The value of a record of type `type` assigned whole, with the cursor after ':=': another
    // record variable of its type, one held in a record, an element or an object's field, or a
    // script function's or method's record result of its type.
    bool RecordValue(translated::Statement& s, TTypeRec* type) {
        if (Tk() != tkIdentifier) return false;
        const TIfTokenKind after = m_engine.m_tokens->PeekKind();
        if (after == tkPeriod || after == tkOpenBlock) return RecordPartValue(s, type);
        const Name source = Resolve();
        // An object's record field named alone: a member of a with statement's object, or of
        // the method's own.
        if (source.what == Name::RecordField) return RecordPartValue(s, type);
        if (source.what == Name::Routine || ThroughGives(source, type)) {
            if (!WholeResultCall(s, source, type)) return false;
        } else {
            if (source.what != Name::Record || ResolveAlias(source.type) != type) return false;
            Next();
            s.from = Whole(source);
        }
        if (!EndsSingleStatement(Tk())) return false;
        s.type = Statement::AssignWhole;
        return true;
    }

    // Does the name, a procedure value followed by '^', call a function that gives a value of
    // type `type`?
    bool ThroughGives(const Name& name, TTypeRec* type) const {
        if ((name.what != Name::Local && name.what != Name::Global) || name.kind != Kind::ProcPtr ||
            m_engine.m_tokens->PeekKind() != tkDereference)
            return false;
        TTypeRec* result = ResolveAlias(VariableType(name))->procType->header.result;
        return result && ResolveAlias(result) == type;
    }
    // A call of a script function or method, or through a procedure value (`source`, with the
    // cursor on its name), that gives a record or an array of type `type`, which takes the
    // variable's place once it is done.
    bool WholeResultCall(translated::Statement& s, const Name& source, TTypeRec* type) {
        if (ThroughGives(source, type)) {
            Next();
            s.call = CallThrough(source);
            return s.call != nullptr;
        }
        const TProcedure& proc = *source.proc;
        if (proc.kind != TProcedure::ScriptProcedure || !proc.IsFunction() ||
            ResolveAlias(proc.header.result) != type)
            return false;
        s.call = ReadCall(source);
        return s.call != nullptr;
    }
    // A record in an array of records or held in a record, in an element or in an object's
    // field, as the value of a record of type `type`: the variable `a[i]`, `r.f`, `a[i].f` or
    // `o.f` names, found without a call (the target is found first, and a call may resize its
    // array or free its object); or a method's record result.
    bool RecordPartValue(translated::Statement& s, TTypeRec* type) {
        const Name source = ResolveMember();
        if (m_failure) {
            m_failure.reset();
            return false;
        }
        if (source.what == Name::Method) {
            if (!WholeResultCall(s, source, type) || !EndsSingleStatement(Tk())) return false;
            s.type = Statement::AssignWhole;
            return true;
        }
        if (ResolveAlias(source.type) != type) return false;
        if (source.what == Name::RecordElement && !source.index->calls) {
            s.from = Whole(source);
            s.from.index = source.index;
        } else if (source.what == Name::Record && source.global) {
            s.from = Whole(source);
            Next();
        } else if (source.what == Name::RecordPart && !Calls(source.object)) {
            s.from = source.object;
            s.fromPath = source.path;
            Next();
        } else if (source.what == Name::RecordField && !Calls(source.object)) {
            s.from = FieldHolding(source).object;
            Next();
        } else {
            return false;
        }
        if (!EndsSingleStatement(Tk())) return false;
        s.type = Statement::AssignWhole;
        return true;
    }
    // The record an object's record field holds, as a record held in that field.
    static Name FieldHolding(const Name& field) {
        Name part = field;
        part.object = {};
        part.object.owner = std::make_shared<const translated::Object>(field.object);
        part.object.field = field.slot;
        part.path.clear();
        return part;
    }
    // A record held in a record, in an element of an array or in an object's field, assigned
    // whole, with the cursor on ':=': found first (an element's index checked, an object alive),
    // then given a record of its type that no call gives.
    bool PartAssignment(translated::Statement& s, const Name& target) {
        s.second = Cursor();
        Next();
        if (!RecordValue(s, ResolveAlias(target.type)) || s.call) return false;
        s.object = target.object;
        s.path = target.path;
        return true;
    }

    // NAME ':=' NAME for two array variables (local or global) of one type, with the cursor on
    // the first (the target may be a record's or an object's field): the walker copies the
    // elements, and so does the tree.
    bool ArrayAssignment(translated::Statement& s, const Name& target) {
        if (!target.global && !target.inObject && Mode(target.slot) == pmConst) return false;
        TTypeRec* type = ResolveAlias(VariableType(target));
        Next();
        s.second = Cursor();
        Next();
        if (Tk() == tkOpenBlock) return ArrayConstructor(s, target, type);
        const int32_t value = Cursor();
        const uint32_t effects = Attempt();
        // A value that is no array variable of the type (a name nobody declared among them) fails
        // as the walker reads it.
        if (Tk() != tkIdentifier || Unknown()) return WholeValueFails(s, value, effects, target);
        const Name source = Resolve();
        if (source.what == Name::Routine || ThroughGives(source, type))
            return ArrayResult(s, target, type, source);
        if ((source.what != Name::Array && source.what != Name::Elements) || !source.path.empty() ||
            source.inObject || ResolveAlias(VariableType(source)) != type)
            return WholeValueFails(s, value, effects, target);
        Next();
        if (!EndsSingleStatement(Tk())) return false;
        WholeTarget(s, target);
        s.from = Whole(source);
        return true;
    }
    // NAME '[' expression ']' ':=' NAME [ '[' expression ']' ], with the cursor on ':=': an array
    // of an array of arrays (a local or a global) given another array variable of its type, or
    // another such array's, whose elements the walker copies once it has found the element, its
    // index checked (and the array refused when read-only); or a script function's array of its
    // type, made in the element's place, which stays while the call may resize the array.
    bool RowAssignment(translated::Statement& s, const Name& target) {
        if (target.inObject || !target.path.empty() || (!target.global && Mode(target.slot) != pmValue))
            return false;
        TTypeRec* type = ResolveAlias(ResolveAlias(VariableType(target))->ext);
        s.second = Cursor();
        Next();
        if (Tk() != tkIdentifier || Unknown()) return false;
        const Name source = Resolve();
        if (source.what == Name::Routine) {
            if (!ArrayResult(s, target, type, source)) return false;
            s.object.index = std::make_shared<const Expression>(std::move(s.limit));
            return true;
        }
        if (source.what != Name::Array || !source.path.empty() || source.inObject) return false;
        TTypeRec* sourceType = ResolveAlias(VariableType(source));
        std::shared_ptr<Expression> index;
        if (m_engine.m_tokens->PeekKind() == tkOpenBlock) {
            sourceType = sourceType->ext ? ResolveAlias(sourceType->ext) : nullptr;
            index = std::make_shared<Expression>();
            if (!ReadIndexOnly(*index)) return false;
        } else {
            Next();
        }
        if (sourceType != type || !EndsSingleStatement(Tk())) return false;
        s.type = Statement::AssignWhole;
        s.object = Whole(target);
        s.object.index = std::make_shared<const Expression>(std::move(s.limit));
        s.from = Whole(source);
        s.from.index = std::move(index);
        return true;
    }

    // A script function's array result of the target's type, or a procedure value's, which
    // takes the variable's elements once the function is done. A field of a record is left to
    // the walker: a call may replace the record's fields.
    bool ArrayResult(translated::Statement& s, const Name& target, TTypeRec* type, const Name& source) {
        if (!target.path.empty() || !WholeResultCall(s, source, type) || !EndsSingleStatement(Tk()))
            return false;
        WholeTarget(s, target);
        return true;
    }
    // An array assigned whole: a variable, a field of a record one holds, or an object's field.
    static void WholeTarget(translated::Statement& s, const Name& target) {
        s.type = Statement::AssignWhole;
        s.object = target.inObject ? target.object : Whole(target);
        s.inObject = target.inObject;
        s.slot = target.slot;
        s.path = target.path;
    }
    // array-constructor: '[' expression { ',' expression } ']', assigned whole to an array of
    // plain values, texts or objects, or of such arrays (each element an array constructor),
    // with the cursor on '['. The walker builds the new array first, each element as its
    // element type takes it, then assigns it.
    bool ArrayConstructor(translated::Statement& s, const Name& target, TTypeRec* type) {
        s.built = std::make_unique<ArrayValue>();
        const uint32_t effects = Attempt();
        if (ArrayElements(*s.built, type)) {
            if (!EndsSingleStatement(Tk())) return false;
            WholeTarget(s, target);
            return true;
        }
        // Where building it fails, the walker has found the target (a read-only one is refused
        // first, an object's found alive) and worked out the elements before.
        if (!target.path.empty() || (m_failure && m_failure->first)) return false;
        s.built.reset();
        return TargetFoundFirst(target) && FailsWhereGivenUp(s, effects, s.at);
    }
    // An array constructor's values, in the order they are worked out.
    static void TakeElements(ArrayValue& built, std::vector<Expression>& values) {
        for (ArrayValue& inner : built.arrays)
            TakeElements(inner, values);
        std::move(built.elements.begin(), built.elements.end(), std::back_inserter(values));
    }
    bool ArrayElements(ArrayValue& built, TTypeRec* type) {
        TTypeRec* element = type->ext ? ResolveAlias(type->ext) : nullptr;
        const bool arrays = element && element->kind == TypeKind::Array;
        if (!arrays) {
            const std::optional<Kind> kind = ElementKind(type);
            if (!kind) return false;
            built.kind = *kind;
        }
        // The elements read before one that fails, or before the end that is no ']', are worked
        // out first (`effects`: what each counted).
        std::vector<uint32_t> effects;
        const auto fails = [&](uint16_t code) {
            if (code) GiveUp(code);
            if (!m_failure) return false;
            std::vector<Expression> read;
            uint32_t counted = 0;
            for (size_t i = 0; i < effects.size(); ++i) {
                if (effects[i] == 0) continue;
                if (arrays)
                    TakeElements(built.arrays[i], read);
                else
                    read.push_back(std::move(built.elements[i]));
                counted += effects[i];
            }
            Keep(std::move(read), counted);
            return false;
        };
        do {
            Next();
            const uint32_t before = m_effects;
            if (arrays ? Tk() != tkOpenBlock || !ArrayElements(built.arrays.emplace_back(), element)
                       : !Expr(built.elements.emplace_back(), tkCloseBlock, built.kind, element))
                return fails(0);
            effects.push_back(m_effects - before);
            // An array is an operand of the expression the walker reads as the element: what
            // ends no expression after it is no operator (one applied to it is left to it).
            if (arrays && Tk() != tkComma && Tk() != tkCloseBlock && !EndsExpression(Tk())) {
                if (Tk() == tkEndOfText) return fails(EUnexpectedEndOfFile);
                return BinaryOperator(Tk()).level == 0 && fails(EErrorInExpression);
            }
        } while (Tk() == tkComma);
        if (Tk() != tkCloseBlock) return fails(ECloseBlockExpected);
        Next();
        return true;
    }

    // A record or array variable as a whole: a global, or a local, which is a value record.
    static translated::Object Whole(const Name& name) {
        translated::Object place;
        place.global = name.global;
        place.slot = name.slot;
        place.reference = true;
        return place;
    }
    TTypeRec* VariableType(const Name& name) const {
        if ((!name.path.empty() || name.inObject) && name.what == Name::Array) return name.type;
        return name.global ? name.global->type : m_locals.Value(name.slot)->type;
    }

    // NAME '[' expression ']', with the cursor on the name; one index only, and nothing may
    // follow that a plain element does not take.
    bool ReadIndex(Expression& index) {
        return ReadIndexOnly(index) && Tk() != tkOpenBlock && Tk() != tkPeriod;
    }

    // NAME '[' expression ']', with the cursor on the name; one index only. `unclosed` tells
    // that the index was read, but no ']' follows.
    bool ReadIndexOnly(Expression& index, bool* unclosed = nullptr) {
        Next();
        if (Tk() != tkOpenBlock) return false;
        Next();
        if (!Expr(index, tkCloseBlock, Kind::LongInt)) return false;
        if (Tk() != tkCloseBlock) {
            if (unclosed) *unclosed = true;
            return false;
        }
        Next();
        return true;
    }

    // NAME '[' expression ']' ... with the cursor on the name: one index for each array the name's
    // array holds and one for the element, as `a[i][k]` or `a[i, k]`; nothing may follow that a
    // plain element does not take.
    bool ReadIndices(const Name& name, std::vector<Expression>& outer, Expression& index,
                     bool* row = nullptr) {
        const uint32_t before = m_effects;
        if (name.depth == 0) {
            Next();
            if (Tk() != tkOpenBlock) return false;
            Next();
            if (!Expr(index, tkCloseBlock, Kind::LongInt)) return false;
            // The walker checks the index, then fails on what follows it: another index of an
            // element that is no array, or anything but ']'.
            if (Tk() != tkCloseBlock) {
                GiveUp(Tk() == tkComma ? ETypeMismatch : ECloseBlockExpected);
                // An element this cannot find first is left to the walker.
                if (!FailsAfterElement(name, std::move(index), before)) m_failure.reset();
                return false;
            }
            Next();
            return Tk() != tkOpenBlock && Tk() != tkPeriod;
        }
        Next();
        if (Tk() != tkOpenBlock) return false;
        for (uint32_t level = 0; level < name.depth; ++level) {
            // The walker checks each index as it reads it: one read before may be out of range.
            if (level > 0) ++m_effects;
            Next();
            if (!Expr(outer.emplace_back(), tkCloseBlock, Kind::LongInt)) return false;
            if (Tk() == tkCloseBlock) {
                Next();
                // An array of an array of arrays assigned whole, as `g[i] := row`.
                if (row && level == 0 && Tk() == tkAssign) {
                    index = std::move(outer.back());
                    outer.clear();
                    return *row = true;
                }
                if (Tk() != tkOpenBlock) return false;
            } else if (Tk() != tkComma) {
                return false;
            }
        }
        ++m_effects;
        Next();
        if (!Expr(index, tkCloseBlock, Kind::LongInt)) {
            // The row was found first, its index checked.
            if (name.depth == 1) FailsAfterElement(name, std::move(outer[0]), before);
            return false;
        }
        if (Tk() != tkCloseBlock) return false;
        Next();
        return Tk() != tkOpenBlock && Tk() != tkPeriod;
    }
    // After reading gave up in an array's indices, with nothing kept to run first: the walker
    // fails once it has found the element (or row) of the array that `index` leads to, its index
    // checked; what the indices counted since `before` is worked out there.
    bool FailsAfterElement(const Name& name, Expression index, uint32_t before) {
        if (!m_failure || !m_kept.empty() || m_failure->object || name.inObject || !name.path.empty())
            return false;
        m_failure->object =
            ElementOf(name.global, name.slot, std::make_shared<const Expression>(std::move(index)));
        m_failure->record = true;
        m_keptEffects += m_effects - before;
        return true;
    }

    // The type of an array name's elements.
    static TTypeRec* ElementType(const Name& name) {
        return ResolveAlias((name.depth > 0 ? name.inner : ResolveAlias(name.type))->ext);
    }

    bool IfStatement(translated::Statement& s) {
        s.type = Statement::If;
        s.at = Cursor();
        Next();
        const uint32_t effects = Attempt();
        if (!Expr(s.value, tkThen, Kind::Boolean)) return FailsWhereGivenUp(s, effects, s.at);
        if (Tk() != tkThen) return Harmless(s.value) && Failing(s, {EThenExpected, Cursor(), {}}, s.at);
        Next();
        if (!Branch(s.body, s.skipBody)) return false;
        if (Tk() != tkElse) return true;
        s.hasElse = true;
        s.second = Cursor();
        Next();
        return Branch(s.elseBody, s.skipElse);
    }

    // The statement of an if, for or while, and how the walker steps over it.
    bool Branch(std::unique_ptr<Scope>& body, Skip& skip) {
        body = std::make_unique<Scope>();
        return Single(*body) && LearnSkip(skip, body->at);
    }

    // A selector of a number kind, CHAR, BOOLEAN, STRING or an enumeration, read as the walker
    // reads it (into a value that takes its type), and labels of the same family, each converted
    // to the selector's kind (an enumeration's of its type). ELSE takes one statement, and END
    // must follow it.
    bool CaseStatement(translated::Statement& s) {
        s.type = Statement::Case;
        s.at = Cursor();
        Next();
        // The selector is read before any handler call.
        bool divides = false;
        const uint32_t effects = Attempt();
        if (!ReadExpression(s.value, tkOf, std::nullopt, s.kind, divides))
            return FailsWhereGivenUp(s, effects, -1);
        // The walker's selector takes whatever type comes; a '/' makes it EXTENDED first, which
        // only a real fits: it fails at the selector's end, once it is worked out.
        if (divides && !IsTranslatedReal(s.kind)) {
            if (s.value.generic) return false;
            s.prelude.push_back(std::move(s.value));
            return Failing(s, {ETypeMismatch, Cursor(), {}}, -1);
        }
        if (Tk() != tkOf) return Harmless(s.value) && Failing(s, {EOfExpected, Cursor(), {}}, -1);
        TTypeRec* enumeration = s.kind == Kind::Enum ? EnumType(s.value) : nullptr;
        if (!IsIntegerKind(s.kind) && !IsTranslatedReal(s.kind) && s.kind != Kind::Char &&
            s.kind != Kind::Boolean && s.kind != Kind::String && !enumeration)
            return false;
        Next();
        for (;;) {
            if (Tk() == tkEnd) {
                Next();
                return true;
            }
            if (Tk() == tkElse) {
                Next();
                s.hasElse = true;
                const Inside inside(m_within, Within::CaseElse);
                if (!Branch(s.elseBody, s.skipElse)) return false;
                if (Tk() == tkSemicolon) Next();
                // Another token than END: whatever ran, the case fails there.
                if (Tk() != tkEnd) {
                    s.failure = {EEndExpected, Cursor(), {}};
                    return StepsOverFailing(s.at);
                }
                Next();
                return true;
            }
            CaseArm& arm = s.arms.emplace_back();
            arm.at = Cursor();
            for (;;) {
                if (!ReadOrFail([&] { return Expr(arm.labels.emplace_back(), tkColon, s.kind, enumeration); },
                                arm.unread))
                    return false;
                if (arm.unread) {
                    // A label that fails when it is read: the case goes no further, and ends
                    // where stepping over it ends.
                    arm.labels.pop_back();
                    arm.body = std::make_unique<Scope>();
                    return StepsOverFailing(s.at);
                }
                if (Tk() != tkComma) break;
                Next();
            }
            // Its labels worked out, an arm without ':' fails there.
            if (Tk() != tkColon) {
                arm.unread = Failure{EColonExpected, Cursor(), {}};
                arm.body = std::make_unique<Scope>();
                return StepsOverFailing(s.at);
            }
            Next();
            const Inside inside(m_within, Within::CaseArm);
            if (!Branch(arm.body, arm.skip)) return false;
            if (Tk() == tkSemicolon) Next();
        }
    }

    // try-statement: TRY statements ( EXCEPT | FINALLY ) statements END. The statements tried
    // are a block that starts at TRY; an EXCEPT part not run is stepped over.
    bool TryStatement(translated::Statement& s) {
        s.type = Statement::Try;
        s.at = Cursor();
        s.body = std::make_unique<Scope>();
        s.body->at = s.at;
        Next();
        // Does the body always fail (what follows in it is never read)?
        bool fails = false;
        std::optional<Inside> inside(std::in_place, m_within, Within::Try);
        while (!fails && Tk() != tkExcept && Tk() != tkFinally) {
            if (Tk() == tkSemicolon) {
                Next();
                continue;
            }
            // The body fails there when it gets there, with an error no try catches; an error
            // before it sends the walker looking for the handler by the tokens.
            if (const uint16_t code = Misplaced(Tk(), tkTry)) {
                FailsHere(*s.body, code);
            } else if (Tk() == tkEndOfText) {
                EndsText(*s.body);
            } else if (!ReadStatement(s.body->statements.emplace_back())) {
                return false;
            }
            fails = AlwaysFails(s.body->statements.back());
        }
        inside.reset();
        // The walker finds the handler of a body that failed by scanning its tokens: a body
        // whose statements end elsewhere (one that is no statement runs on past EXCEPT) is left
        // to it.
        const int32_t read = Cursor();
        const TIFSError error = m_engine.m_error;
        const bool found = m_engine.SkipToHandler(s.at) && (fails || Cursor() == read);
        if (!found && fails && m_engine.m_error.code != ENoError) {
            // None to find: what a handler would get (an error it catches, an Exit, a break or
            // continue) fails where the search fails.
            s.failure = {m_engine.m_error.code, Cursor(), {}};
            m_engine.m_error = error;
            return StepsOverFailing(s.at);
        }
        const int32_t handler = Cursor();
        m_engine.m_error = error;
        m_engine.m_tokens->SetCursor(found ? handler : read);
        if (!found) return false;
        s.finally = Tk() == tkFinally;
        s.elseBody = std::make_unique<Scope>();
        s.elseBody->at = Cursor();
        Next();
        // A break in a FINALLY part is lost when the part runs for an Exit or an error: it jumps
        // even inside a case arm, which fails only once the jump reaches it.
        if (s.finally) inside.emplace(m_within, Within::Try);
        return StatementList(*s.elseBody, tkEnd) && (s.finally || LearnSkip(s.skipElse, s.elseBody->at));
    }

    // '(' expression ')' as a statement: the walker evaluates it into a value of its own that
    // takes whatever type comes and forgets it, and what follows starts the next statement. An
    // index, a member or a call of what it gives is left to the walker.
    bool Parenthesized(translated::Statement& s) {
        s.type = Statement::Evaluate;
        s.at = Cursor();
        Next();
        const uint32_t effects = Attempt();
        Kind kind;
        bool divides = false;
        if (!ReadExpression(s.value, tkCloseRound, std::nullopt, kind, divides))
            return FailsWhereGivenUp(s, effects, s.at);
        if (kind == Kind::Record || kind == Kind::Array) return false;
        // Once the value is worked out the walker fails where it stopped: at a '/' that made the
        // value EXTENDED, which only a real fits; without a ')'.
        if (divides && !IsTranslatedReal(kind))
            s.failure = {ETypeMismatch, Cursor(), {}};
        else if (Tk() != tkCloseRound)
            s.failure = {ECloseRoundExpected, Cursor(), {}};
        if (s.failure.code) return StepsOverFailing(s.at);
        Next();
        return Tk() != tkOpenBlock && Tk() != tkPeriod && Tk() != tkDereference;
    }

    bool WhileStatement(translated::Statement& s) {
        s.type = Statement::While;
        s.at = Cursor();
        Next();
        // The condition is read before any handler call.
        const uint32_t effects = Attempt();
        if (!Expr(s.value, tkDo, Kind::Boolean)) return FailsWhereGivenUp(s, effects, -1);
        if (Tk() != tkDo) return Harmless(s.value) && Failing(s, {EDoExpected, Cursor(), {}}, -1);
        Next();
        const Inside inside(m_within, Within::Loop);
        return Branch(s.body, s.skipBody);
    }

    bool RepeatStatement(translated::Statement& s) {
        s.type = Statement::Repeat;
        s.at = Cursor();
        s.body = std::make_unique<Scope>();
        s.body->at = s.at;
        Next();
        const Inside inside(m_within, Within::Loop);
        if (!StatementList(*s.body, tkUntil)) return false;
        // A break steps over the whole statement again, from its repeat. A body that always
        // fails never gets to the condition: the statement ends where stepping over it ends.
        if (!s.body->statements.empty() && AlwaysFails(s.body->statements.back()))
            return StepsOverFailing(s.at) && LearnSkip(s.skipBody, s.at);
        Next();
        // A condition that fails as it is read fails each time the body has run.
        const uint32_t effects = Attempt();
        if (Expr(s.value, tkSemicolon, Kind::Boolean)) return LearnSkip(s.skipBody, s.at);
        return FailingValue(s.value, Kind::Boolean, effects) && StepsOverFailing(s.at) &&
               LearnSkip(s.skipBody, s.at);
    }

    // The control is an integer local or global, found as the walker finds it: locals, then
    // globals. A local's read-only time is known here; a global's is checked as it runs.
    bool ForStatement(translated::Statement& s) {
        s.type = Statement::For;
        s.at = Cursor();
        Next();
        // The header is read before any handler call; what it cannot read fails there, unless
        // a global control, refused while read-only, may fail first.
        if (Tk() != tkIdentifier) return Failing(s, {EIdentifierExpected, Cursor(), {}}, -1);
        const std::string& name = m_engine.m_tokens->TokenText();
        const uint32_t hash = m_engine.m_tokens->TokenHash();
        s.second = Cursor();
        if (const int32_t i = m_locals.Find(name, hash); i >= 0) {
            s.slot = static_cast<uint32_t>(i);
            s.kind = m_kinds[s.slot];
            if (IsLoopControl(s.slot) || IsRecord(s.slot)) return false;
        } else {
            const int32_t g = m_engine.m_globals.Find(name, hash);
            if (g < 0) return Failing(s, {EUnknownIdentifier, Cursor(), name}, -1);
            s.global = m_engine.m_globals.Value(static_cast<uint32_t>(g));
            s.kind = s.global->Kind();
            if (s.kind == Kind::Var) return false;
        }
        if (!IsIntegerKind(s.kind)) return Failing(s, {EIntegerVariableExpected, Cursor(), {}, s.global}, -1);
        // A failure further on, unless the global control is refused first.
        auto failsAt = [&](uint16_t code) {
            return Failing(s, {code, Cursor(), {}, s.global, s.second}, -1);
        };
        auto givenUp = [&](uint32_t effects) {
            if (s.global) RefusedFirst(s.global, -1, s.second);
            return FailsWhereGivenUp(s, effects, -1);
        };
        Next();
        if (Tk() != tkAssign) return failsAt(EAssignmentExpected);
        Next();
        const uint32_t effects = Attempt();
        if (!Expr(s.value, tkTo, s.kind)) return givenUp(effects);
        // The walker gives the control its first value before it reads on: it keeps it where
        // that fails.
        if (Tk() != tkTo && Tk() != tkDownto) {
            s.controlFirst = true;
            return failsAt(EToExpected);
        }
        s.down = Tk() == tkDownto;
        Next();
        const uint32_t limitEffects = Attempt();
        if (!Expr(s.limit, tkDo, s.kind)) {
            s.controlFirst = m_failure.has_value();
            return givenUp(limitEffects);
        }
        if (Tk() != tkDo) return Harmless(s.value) && Harmless(s.limit) && failsAt(EDoExpected);
        Next();
        const Inside inside(m_within, Within::Loop);
        if (s.global) return Branch(s.body, s.skipBody);
        m_loopControls.push_back(s.slot);
        const bool ok = Branch(s.body, s.skipBody);
        m_loopControls.pop_back();
        return ok;
    }

    TParamMode Mode(uint32_t slot) const { return slot < m_modes.size() ? m_modes[slot] : pmValue; }
    bool IsBoxed(uint32_t slot) const {
        return std::find(m_boxes.begin(), m_boxes.end(), slot) != m_boxes.end();
    }
    // Is the local a value record (`Slot::v`)?
    bool IsRecord(uint32_t slot) const { return Mode(slot) != pmValue || IsBoxed(slot); }

    // Is the value the assigned text variable with texts joined to it?
    static bool Appends(const Expression& e, const Name& name) {
        const Operand& first = e.operands[0];
        const bool same =
            name.what == Name::Global
                ? first.source == Operand::Global && first.global == name.global
                : first.source == (name.what == Name::Local ? Operand::Local : Operand::Reference) &&
                      first.slot == name.slot;
        return same && !first.copy &&
               std::all_of(e.steps.begin(), e.steps.end(), [](const translated::Step& step) {
                   return step.left == 0 && step.op == TOperation::Add;
               });
    }

    bool IsLoopControl(uint32_t slot) const {
        return std::find(m_loopControls.begin(), m_loopControls.end(), slot) != m_loopControls.end();
    }

    // Steps over the statement at `at` as the walker does, noting the statement handler calls
    // it makes; it must end where the translation ended.
    bool LearnSkip(Skip& skip, int32_t at) {
        const int32_t end = Cursor();
        skip.at = at;
        const TIFSError error = m_engine.m_error;
        bool same = StepOver(at, skip.hooks) && Cursor() == end;
        // Where the text ends inside it, so does the statement it steps over.
        if (!same && RanIntoEndOfText() && Cursor() == end) {
            m_engine.m_error = error;
            skip.endOfText = end;
            same = true;
        }
        m_engine.m_tokens->SetCursor(end);
        return same;
    }

    // Steps over the statement at `at` as the walker does, noting the handler calls it makes on
    // the way in `hooks`; false where the walker fails doing so.
    bool StepOver(int32_t at, std::vector<int32_t>& hooks) {
        m_engine.m_tokens->SetCursor(at);
        m_engine.m_hookLog = &hooks;
        const bool ok = m_engine.SkipStatement();
        m_engine.m_hookLog = nullptr;
        return ok;
    }

    // arguments, read against the callee's header as the walker reads them (`followed`: as
    // `ReadArguments` reads them)
    std::unique_ptr<Call> ReadCall(const Name& name, bool followed = false) {
        TProcedure& proc = *name.proc;
        auto call = std::make_unique<Call>();
        call->proc = &proc;
        if (name.what == Name::Method) {
            call->method = std::make_unique<MethodCall>();
            MethodCall& method = *call->method;
            method.object = name.object;
            method.searchClass = name.searchClass;
            method.allowNonPublic = name.allowNonPublic;
            method.inherited = name.inherited;
            call->frees = proc.classType == m_engine.m_types.TObjectType() && proc.name == "!FREE";
        } else if (name.what == Name::Constructor) {
            call->construct = name.searchClass;
        }
        Next();
        if (!ReadArguments(proc.header, *call, followed)) return nullptr;
        call->plain = proc.kind == TProcedure::ScriptProcedure && !call->method && !call->construct &&
                      call->texts == 0 && !call->holds && !call->copies;
        if (proc.kind == TProcedure::HostRoutine && (proc.flags & TProcedure::NoScript) && !call->method &&
            !call->construct && !PassesRecordValue(*call)) {
            call->host = MakeHostFrame(*call);
            LendTexts(*call);
        }
        return call;
    }

    // A text variable given alone for a text value parameter of a host routine that only reads
    // its values is lent to it, not copied: `Length(s)` or `Copy(s, i, 1)` in a loop over a
    // long text would copy the text every time.
    static void LendTexts(Call& call) {
        for (size_t i = 0; i < call.arguments.size(); ++i) {
            Argument& a = call.arguments[i];
            if (a.byReference || a.value.operands.size() != 1 || ValueKind(a.value) != Kind::String ||
                call.host->args.Value(static_cast<uint32_t>(i))->Kind() != TypeKind::String)
                continue;
            const Operand& o = a.value.operands[0];
            a.lends =
                o.kind == Kind::String && o.prefixes.empty() &&
                (o.source == Operand::Local || o.source == Operand::Reference || o.source == Operand::Global);
            // A lent text needs no text of the call's own.
            if (a.lends) --call.texts;
        }
    }

    // arguments: [ '(' argument { ',' argument } ')' ], read against the callee's header, with
    // nothing after them that a plain value does not take unless the caller deals with an index
    // or a member after them (`followed`); the call is read up to there.
    bool ReadArguments(const TParamList& header, Call& call, bool followed = false) {
        const auto& params = header.params;
        if (params.empty()) {
            if (Tk() == tkOpenRound) {
                Next();
                if (Tk() != tkCloseRound) return GiveUp(ECloseRoundExpected);
                Next();
            }
        } else {
            if (Tk() != tkOpenRound) return GiveUp(ERoundOpenExpected);
            Next();
            std::vector<uint32_t> effects; // what reading each argument counted
            // Gives up with the arguments read so far kept to run first.
            auto fails = [&](uint16_t code) {
                if (code) GiveUp(code);
                KeepArguments(call, effects);
                return false;
            };
            for (size_t i = 0; i < params.size(); ++i) {
                if (i > 0) {
                    if (Tk() != tkComma) return fails(ECommaExpected);
                    Next();
                }
                Argument& argument = call.arguments.emplace_back();
                const uint32_t before = m_effects;
                if (!ReadArgument(params[i], argument)) return fails(0);
                effects.push_back(m_effects - before);
                if (!argument.byReference && ValueKind(argument.value) == Kind::String) ++call.texts;
            }
            if (Tk() != tkCloseRound) return fails(ERoundCloseExpected);
            Next();
            CopyRecordsInTime(call, header);
        }
        // What may follow a designator ([ and .) fails on a plain value.
        if (!followed && (Tk() == tkOpenBlock || Tk() == tkPeriod)) return false;
        call.after = Cursor();
        call.holds = std::any_of(call.arguments.begin(), call.arguments.end(), [](const Argument& a) {
            return !a.reference.indices.empty() || a.reference.inObject;
        });
        return true;
    }

    // The walker copies a record passed by value as it reads the argument, the tree as the
    // callee starts: one that a call in a later argument may change is copied as it is read.
    static void CopyRecordsInTime(Call& call, const TParamList& header) {
        bool callsLater = false;
        for (size_t i = call.arguments.size(); i-- > 0;) {
            Argument& a = call.arguments[i];
            a.copied = callsLater && a.byReference && header.params[i].mode == pmValue && !a.made;
            call.copies = call.copies || a.copied || a.made || a.variant;
            callsLater = callsLater || (!a.byReference && a.value.calls) || a.made;
        }
    }

    // A record passed by value: the walker hands the routine a copy of its own.
    static bool PassesRecordValue(const Call& call) {
        for (size_t i = 0; i < call.arguments.size(); ++i)
            if (call.arguments[i].byReference && call.proc->header.params[i].mode == pmValue) return true;
        return false;
    }

    // Values as their parameters' (or, untyped, their own) types; a variable passed for `var`
    // or `const` as a reference, pointed at it for each call, read-only for `const`.
    std::unique_ptr<HostFrame> MakeHostFrame(const Call& call) const {
        auto host = std::make_unique<HostFrame>();
        const TProcedure& proc = *call.proc;
        for (size_t i = 0; i < call.arguments.size(); ++i) {
            const TParameter& param = proc.header.params[i];
            if (call.arguments[i].byReference) {
                TIfVariantPtr reference = NewValue(m_engine.m_types.VarType());
                if (param.mode == pmConst) reference->flags |= vfReadOnly;
                host->args.Add(std::move(reference), param.name, param.hash);
                continue;
            }
            TTypeRec* type = call.arguments[i].value.type;
            host->args.Add(NewValue(type ? type : param.type), param.name, param.hash);
        }
        if (proc.IsFunction()) host->result = NewValue(proc.header.result);
        return host;
    }

    bool ReadArgument(const TParameter& param, Argument& argument) {
        // A record or an array passed by value goes as its variable; the callee takes its copy.
        const TypeKind whole = ResolveAlias(param.type)->kind;
        if (param.mode != pmValue || whole == TypeKind::Record || whole == TypeKind::Array)
            return ReadReference(param, argument);
        const std::optional<Kind> kind = KindOf(param.type);
        if (kind) return Expr(argument.value, tkCloseRound, *kind, param.type);
        // A VARIANT takes the value as it is assigned one, into a value of its own.
        if (whole == TypeKind::Variant) {
            argument.variant = true;
            return Expr(argument.value, tkCloseRound, Kind::Variant);
        }
        // An untyped parameter takes the value with its own type: an array or a record alone
        // goes as its variable, as a record does to a record parameter; otherwise one operand
        // whose type is known, or a number, boolean or text worked out.
        if (ResolveAlias(param.type)->kind == TypeKind::Var && Tk() == tkIdentifier && !Unknown() &&
            (m_engine.m_tokens->PeekKind() == tkComma || m_engine.m_tokens->PeekKind() == tkCloseRound)) {
            const Name::What what = Resolve().what;
            if (what == Name::Array || what == Name::Record || what == Name::Elements)
                return ReadReference(param, argument);
        }
        Expression& e = argument.value;
        Kind valueKind;
        bool divides = false;
        if (!ReadExpression(e, tkCloseRound, std::nullopt, valueKind, divides) || e.generic) return false;
        if (e.operands.size() == 1 && e.operands[0].prefixes.empty()) {
            e.type = TypeOf(e.operands[0]);
            return e.type != nullptr;
        }
        // A value worked out is of its kind's own type (a '/' makes it EXTENDED first: left to
        // the walker).
        if (divides) return false;
        e.type = m_engine.m_types.BuiltinType(valueKind);
        return e.type != nullptr;
    }

    // The type of an expression's value of an enumeration: its operand's (steps give none).
    TTypeRec* ValueType(const Expression& e, Kind kind) const {
        return kind == Kind::Enum && e.steps.empty() && !e.operands.empty() ? TypeOf(e.operands[0]) : nullptr;
    }

    bool SameType(const Operand& a, const Operand& b) const {
        TTypeRec* x = TypeOf(a);
        TTypeRec* y = TypeOf(b);
        return x && y && ResolveAlias(x) == ResolveAlias(y);
    }

    TTypeRec* TypeOf(const Operand& o) const {
        switch (o.source) {
        case Operand::Local:
        case Operand::Reference:
            return m_locals.Value(o.slot)->type;
        case Operand::Global:
            return o.global->type;
        case Operand::Element:
            return ResolveAlias(o.type);
        case Operand::Result:
            // An object made through a class reference is of whatever class it holds.
            if (o.call->classFrom) return nullptr;
            if (o.type) return o.type;
            return o.call->construct ? o.call->construct : ResolveAlias(o.call->proc->header.result);
        case Operand::Literal:
            // NIL has no class; a class named as a value is no value of a type a variable has.
            if (o.kind == Kind::Class || o.kind == Kind::ClassRef) return nullptr;
            return o.kind == Kind::String     ? m_engine.m_types.StringType()
                   : IsTranslatedReal(o.kind) ? m_engine.m_types.ExtendedType()
                                              : m_engine.m_types.LongIntType();
        case Operand::Field:
        case Operand::Part:
        case Operand::Nested: // an object cast has its class; an expression in parentheses none
            return o.type;
        case Operand::Fails:
            return nullptr;
        }
        return nullptr;
    }

    // A variable for a `var` or `const` parameter: a local or a global (an array too) of a type
    // the parameter takes, nothing after its name.
    bool ReadReference(const TParameter& param, Argument& argument) {
        argument.byReference = true;
        // No variable starts so: the walker fails there. For a record passed by value it reads
        // an expression, which no operand starts there either: a value of another kind, or the
        // end of the text, is left to it.
        if (Tk() != tkIdentifier && param.mode == pmValue) {
            const TIfTokenKind k = Tk();
            const bool operand = k == tkInteger || k == tkHex || k == tkReal || k == tkString ||
                                 k == tkChar || k == tkOpenRound || k == tkOpenBlock || k == tkAddress ||
                                 k == tkInherited || k == tkMinus || k == tkPlus || k == tkNot ||
                                 k == tkEndOfText;
            return !operand && GiveUp(EErrorInExpression);
        }
        if (Tk() != tkIdentifier)
            return GiveUp(Tk() == tkOpenRound || Tk() == tkInherited ? EVariableExpected
                                                                     : EIdentifierExpected);
        if (Unknown()) {
            m_failure = UnknownHere();
            return false;
        }
        Reference& ref = argument.reference;
        Name name = Resolve();
        // A record passed by value may be a script function's result of its type.
        if (name.what == Name::Routine && param.mode == pmValue) {
            const TProcedure& proc = *name.proc;
            if (proc.kind != TProcedure::ScriptProcedure || !proc.IsFunction() ||
                ResolveAlias(proc.header.result) != ResolveAlias(param.type))
                return false;
            argument.made = ReadCall(name);
            return argument.made && (Tk() == tkComma || Tk() == tkCloseRound);
        }
        // A type or a routine is no variable (for a record passed by value, the walker reads an
        // expression: left to it).
        if (name.what == Name::Routine || name.what == Name::Constructor || name.what == Name::Cast ||
            name.what == Name::ClassType || (name.what == Name::None && NamesPlainType()))
            return param.mode != pmValue && GiveUp(EVariableExpected);
        // An array held in a record.
        if (name.what == Name::Record && m_engine.m_tokens->PeekKind() == tkPeriod)
            name = ResolveFirstMember();
        TTypeRec* type;
        if (name.what == Name::Local || name.what == Name::Reference) {
            if (IsSelf(name.slot) || name.ownResult) return false;
            if (param.mode == pmVar && (IsLoopControl(name.slot) || Mode(name.slot) == pmConst)) return false;
            if (param.mode == pmVar) m_changed.push_back(name.slot);
            ref.slot = name.slot;
            type = m_locals.Value(name.slot)->type;
            if (!IsRecord(name.slot)) {
                m_boxes.push_back(name.slot);
                m_newBoxes = true;
            }
        } else if ((name.what == Name::Global || name.what == Name::Array || name.what == Name::Record ||
                    name.what == Name::Elements) &&
                   name.global) {
            ref.global = true;
            ref.variable = name.global;
            type = name.global->type;
        } else if (name.inObject || (name.what == Name::Field && !name.property)) {
            // An object's array field, or a field a bare name stands for (a member of a with
            // statement's object or of the method's own).
            ref.inObject = true;
            ref.object = name.object;
            ref.slot = name.slot;
            ref.type = type = name.type;
        } else if (name.what == Name::Array || name.what == Name::Record || name.what == Name::Elements) {
            // A local array or record lives in a value record already.
            if (param.mode == pmVar && Mode(name.slot) == pmConst) return false;
            ref.slot = name.slot;
            ref.path = name.path;
            type = VariableType(name);
        } else {
            return false;
        }
        Next();
        if (Tk() == tkOpenBlock &&
            ((name.what != Name::Array && name.what != Name::Elements) || !ReadHeldElement(name, ref, type)))
            return false;
        if (Tk() == tkPeriod && !ref.indices.empty() && !ReadElementMember(ref, type)) return false;
        ref.after = Cursor();
        // A variable is refused for a `var` parameter while it is read-only, once it is read.
        if (param.mode == pmVar) ++m_effects;
        if (Tk() != tkComma && Tk() != tkCloseRound) return false;
        if (FitsReferenceParameter(type, param.type)) return true;
        // A variable of another type is refused there, once it is found writable.
        if (param.mode == pmValue || !ref.indices.empty() || ref.inObject) return false;
        Failure failure{ETypeMismatch, ref.after, {}};
        if (param.mode == pmConst) {
            m_failure = std::move(failure);
            return false;
        }
        if (ref.global)
            failure.argument = {ref.variable, -1, ref.after};
        else if (name.what == Name::Reference)
            failure.argument = {nullptr, static_cast<int32_t>(ref.slot), ref.after};
        NameFails(std::move(failure));
        return false;
    }

    // { '[' expression { ',' expression } ']' } after an array passed by reference, as `a[i]`:
    // the array held in it or the element that the indices lead to, and its type. An element of
    // plain values is lent out as a variable while the call runs, as the walker lends it.
    bool ReadHeldElement(const Name& name, Reference& ref, TTypeRec*& type) {
        while (Tk() == tkOpenBlock) {
            do {
                if (ref.indices.size() == name.depth + 1) return false;
                Next();
                if (!Expr(ref.indices.emplace_back(), tkCloseBlock, Kind::LongInt)) return false;
                // An index may be out of range, once it is worked out.
                if (ref.indices.size() == 1) ++m_effects;
                type = ResolveAlias(ResolveAlias(type)->ext);
            } while (Tk() == tkComma);
            if (Tk() != tkCloseBlock) return false;
            Next();
        }
        return true;
    }

    // { '.' NAME } after an element of an array of records passed by reference, as `a[i].f`:
    // the field of the element the names lead to, and its type. A field the record lacks is
    // left to the walker.
    bool ReadElementMember(Reference& ref, TTypeRec*& type) {
        while (Tk() == tkPeriod) {
            type = ResolveAlias(type);
            if (type->kind != TypeKind::Record) return false;
            Next();
            if (Tk() != tkIdentifier) return false;
            const int32_t field =
                type->record->Find(m_engine.m_tokens->TokenText(), m_engine.m_tokens->TokenHash());
            if (field < 0) return false;
            ref.member.push_back(static_cast<uint32_t>(field));
            type = ResolveAlias(type->record->fields[static_cast<size_t>(field)].type);
            Next();
        }
        return Tk() != tkOpenBlock;
    }

    // May the call change a variable the expression has read already?
    static bool MayChange(const Call& call) {
        if (!call.proc) return true;
        if (call.proc->kind == TProcedure::ScriptProcedure || !(call.proc->flags & TProcedure::NoScript) ||
            (call.method && Calls(call.method->object)))
            return true;
        return std::any_of(call.arguments.begin(), call.arguments.end(),
                           [](const Argument& a) { return a.byReference || a.value.calls; });
    }

    // An expression whose value goes to a target of this kind; an object, to a variable of class
    // `targetType`, is one operand whose class fits it. `untyped`: the walker evaluates it into an
    // untyped value first and stores that (a property's value), so its literals take no target's
    // type and a '/' makes the value EXTENDED, which only a real fits; an object is left to the
    // walker.
    bool Expr(Expression& e, TIfTokenKind terminator, Kind target, TTypeRec* targetType = nullptr,
              bool untyped = false) {
        Kind kind;
        bool divides = false;
        const uint32_t before = m_effects;
        const std::optional<Kind> literals = untyped ? std::nullopt : std::optional(target);
        if (!ReadExpression(e, terminator, literals, kind, divides)) return false;
        // A value that goes untyped is checked as it is stored: only one that fits is taken.
        // One the variable never takes, whatever it holds, fails at the expression's end, once
        // it is worked out.
        if (target == Kind::ClassRef || target == Kind::ProcPtr) {
            if (target == Kind::ClassRef ? ClassReferenceFits(e, targetType)
                                         : ProcedureValueFits(e, targetType))
                return true;
            if (untyped) return false;
            if (Mismatched(target, kind, nullptr, ValueType(e, kind)) && !e.generic && Replayable(kind) &&
                !Harmless(e))
                return WorkedOutThenFails(std::move(e), before, ETypeMismatch);
            return e.operands.size() == 1 && Harmless(e) && GiveUp(ETypeMismatch);
        }
        // A VARIANT's value, or a value for one, goes as the walker assigns it: only values of
        // the kinds that have a type of their own (numbers, booleans, texts) are taken here.
        if (kind == Kind::Variant || target == Kind::Variant) {
            if (untyped) return false;
            if (target == Kind::Variant) {
                e.generic = true;
                e.plain = false;
                return Boxable(e);
            }
            if (!m_engine.m_types.BuiltinType(target)) return false;
            e.target = target;
            return true;
        }
        // A value the target never takes: the walker evaluates it, then fails at its end.
        if (!Assignable(target, kind)) {
            if (!Mismatched(target, kind, targetType, ValueType(e, kind)) || e.generic || !Replayable(kind))
                return false;
            if (!Harmless(e)) return WorkedOutThenFails(std::move(e), before, ETypeMismatch);
            return GiveUp(ETypeMismatch);
        }
        if (untyped && divides && !IsTranslatedReal(kind)) return false;
        // A value of the target's own kind is in its form already.
        if (kind != target) e.target = target;
        // A text that must be one character long is checked as it goes.
        if (target == Kind::Char && kind == Kind::String) ++m_effects;
        SetQuick(e);
        CompileNodes(e);
        if (target == Kind::Enum) return targetType && EnumType(e) == ResolveAlias(targetType);
        if (target != Kind::Class) return true;
        if (!targetType || !e.operands[0].prefixes.empty()) return false;
        const Operand& o = e.operands[0];
        const bool nil = o.source == Operand::Literal;
        TTypeRec* type = nil ? nullptr : TypeOf(o);
        if (untyped) return e.operands.size() == 1 && (nil || type) && ClassFits(targetType, type);
        if (e.operands.size() == 2 && e.steps.size() == 1 && e.steps[0].op == TOperation::As) {
            // A cast object may be of a class related to the cast's either way: unless its
            // variable's class fits the target, its class is checked as it is assigned.
            if (!type || !ClassFits(targetType, type)) CheckedAsAssigned(e, targetType);
            return true;
        }
        if (e.operands.size() != 1) return false;
        if (o.source == Operand::Result && o.call->classFrom) {
            // An object of the class a class reference holds: its class is checked as it is
            // assigned.
            CheckedAsAssigned(e, targetType);
            return true;
        }
        return (nil || type) && ClassFits(targetType, type);
    }

    // '@' NAME: a procedure (no method) as a value, with the cursor on '@'.
    bool ProcedureValue(Operand& o, Kind& kind) {
        Next();
        // What names no procedure fails: where no name is, at a name nobody declared, and after
        // a variable, which makes no procedure value.
        if (Tk() == tkOpenRound) return AddressOfParenthesized();
        if (Tk() != tkIdentifier)
            return GiveUp(Tk() == tkInherited ? EVariableExpected : EIdentifierExpected);
        if (Unknown()) {
            m_failure = UnknownHere();
            return false;
        }
        const Name name = Resolve();
        if (name.what == Name::Local || name.what == Name::Reference || name.what == Name::Global) {
            Next();
            return Tk() != tkOpenBlock && Tk() != tkPeriod && Tk() != tkDereference && GiveUp(ETypeMismatch);
        }
        if (name.what != Name::Routine || name.proc->IsMethod()) return false;
        Next();
        if (Tk() == tkOpenBlock || Tk() == tkPeriod || Tk() == tkDereference) return false;
        o.source = Operand::Literal;
        o.literal.p = {name.proc, nullptr};
        o.type = m_engine.m_types.BareProcType();
        kind = Kind::ProcPtr;
        return true;
    }

    // '@' '(' expression ')': the value worked out is no procedure's (one that is is left to the
    // walker), refused once it is closed; unclosed, it fails there.
    bool AddressOfParenthesized() {
        Next();
        const uint32_t before = m_effects;
        Expression read;
        Kind kind;
        bool divides = false;
        if (!ReadExpression(read, tkCloseRound, std::nullopt, kind, divides)) return false;
        if (kind == Kind::ProcPtr || kind == Kind::Variant || read.generic || !Replayable(kind)) return false;
        const bool closed = Tk() == tkCloseRound;
        if (closed) {
            Next();
            if (Tk() == tkOpenBlock || Tk() == tkPeriod || Tk() == tkDereference) return false;
        }
        return WorkedOutThenFails(std::move(read), before, closed ? ETypeMismatch : ECloseRoundExpected);
    }

    // A value for a variable of a procedure type, as the walker assigns it without an error: NIL,
    // a procedure whose header is the type's (not a method, unless the type is `of object`), or
    // a variable of that type.
    bool ProcedureValueFits(Expression& e, TTypeRec* targetType) const {
        if (!targetType || e.operands.size() != 1 || !e.operands[0].prefixes.empty()) return false;
        Operand& o = e.operands[0];
        const TIfsProcType* wanted = ResolveAlias(targetType)->procType.get();
        if (o.source == Operand::Literal && o.kind == Kind::Class) {
            o.kind = e.kind = Kind::ProcPtr;
            o.literal.p = {nullptr, nullptr};
            return true;
        }
        if (o.kind != Kind::ProcPtr) return false;
        if (o.source == Operand::Literal) {
            const TProcedure* proc = o.literal.p.proc;
            return wanted && proc->parameters == wanted->parameters && proc->IsMethod() == wanted->ofObject;
        }
        TTypeRec* type = TypeOf(o);
        return type && ResolveAlias(type) == ResolveAlias(targetType);
    }

    // An object expression whose class is checked against `cls` as it is assigned, as the walker
    // checks it: evaluated by the general routine, which does.
    static void CheckedAsAssigned(Expression& e, TTypeRec* cls) {
        e.fits = ResolveAlias(cls);
        e.plain = false;
        e.nodes.clear();
        e.quick.shape = Quick::None;
    }

    // A value for a class reference, as the walker assigns it without an error: NIL, a class
    // related to the reference's (either way), or a reference of the same type.
    bool ClassReferenceFits(Expression& e, TTypeRec* targetType) const {
        if (!targetType || e.operands.size() != 1 || !e.operands[0].prefixes.empty()) return false;
        Operand& o = e.operands[0];
        TTypeRec* cls = ResolveAlias(ResolveAlias(targetType)->ext);
        if (o.source == Operand::Literal && o.kind == Kind::Class) {
            o.kind = e.kind = Kind::ClassRef;
            o.literal.c = nullptr;
            return true;
        }
        if (o.kind != Kind::ClassRef) return false;
        if (o.source == Operand::Literal) return ClassesRelated(cls, o.literal.c);
        TTypeRec* type = TypeOf(o);
        return type && ResolveAlias(type) == ResolveAlias(targetType);
    }

    // NAME '.' CONSTRUCTOR arguments, with the cursor on the '.': a new object of the class a
    // class reference holds, made by that class's constructor of this name. The arguments are
    // read as each header among the constructors of this name that a class the reference may
    // hold has (its class, ancestors and descendants) reads them, as the walker reads them for
    // the one it finds; a class without one fails as the call starts.
    std::unique_ptr<Call> ConstructThrough(const Name& name) {
        const uint32_t effects = m_effects;
        TTypeRec* cls = ResolveAlias(ResolveAlias(VariableType(name))->ext);
        Next();
        if (Tk() != tkIdentifier || cls->kind != TypeKind::Class) return nullptr;
        const std::string& member = m_engine.m_tokens->TokenText();
        TProcedure* ctor = m_engine.FindMethod(cls, member, false, nullptr);
        if (!ctor || !(ctor->flags & TProcedure::Constructor) || !TakesPlainValues(*ctor, true))
            return nullptr;
        std::vector<TProcedure*> others; // one constructor for each other header
        for (uint32_t k = 0; k < m_engine.m_types.Count(); ++k) {
            TTypeRec* other = m_engine.m_types.At(k);
            if (other->kind != TypeKind::Class || !ClassesRelated(other, cls)) continue;
            TProcedure* own = m_engine.FindMethod(other, member, false, nullptr);
            if (!own || !(own->flags & TProcedure::Constructor) || own->parameters == ctor->parameters ||
                std::any_of(others.begin(), others.end(),
                            [&](const TProcedure* p) { return p->parameters == own->parameters; }))
                continue;
            if (!TakesPlainValues(*own, true)) return nullptr;
            others.push_back(own);
        }
        auto call = std::make_unique<Call>();
        call->proc = ctor;
        call->classFrom = HeldBy(name, Kind::ClassRef);
        call->dereference = Cursor();
        Next();
        // The class held, and its constructor, are found before the arguments are read.
        ++m_effects;
        const int32_t arguments = Cursor();
        if (!ReadHeader(*call, arguments)) return nullptr;
        int32_t after = call->unread ? -1 : call->after;
        for (TProcedure* other : others) {
            auto reading = std::make_unique<Call>();
            reading->proc = other;
            reading->classFrom = HeldBy(name, Kind::ClassRef);
            reading->dereference = call->dereference;
            if (!ReadHeader(*reading, arguments)) return nullptr;
            if (!reading->unread) {
                if (after >= 0 && reading->after != after) return nullptr;
                after = reading->after;
            }
            call->otherHeaders.push_back(std::move(reading));
        }
        // The statement goes on after the arguments, as far as a reading that fits reaches. Where
        // none does, the call fails whatever class it finds: it is made, and nothing after it.
        if (after < 0) {
            CalledThenFails(std::move(call), effects, EErrorInExpression);
            return nullptr;
        }
        m_engine.m_tokens->SetCursor(after);
        return call;
    }
    // The arguments at `arguments` read as the header of `reading`'s constructor: a call, or,
    // where they do not fit it, the error the walker reports (only where nothing it read before
    // acts).
    bool ReadHeader(Call& reading, int32_t arguments) {
        m_engine.m_tokens->SetCursor(arguments);
        if (!ReadOrFail([&] { return ReadArguments(reading.proc->header, reading); }, reading.unread))
            return false;
        if (reading.unread) reading.arguments.clear();
        return true;
    }
    // Reads with `read`: true when it reads, and when it gives up at an error the walker reports
    // after reading nothing that acts (no object checked, no read-only target), which goes to
    // `unread`. No failure is left noted.
    template <class Read> bool ReadOrFail(Read read, std::optional<Failure>& unread) {
        const uint32_t effects = m_effects;
        const size_t kept = m_kept.size();
        m_failure.reset();
        const bool ok = read();
        std::optional<Failure> failed = std::move(m_failure);
        m_failure.reset();
        if (ok) return true;
        // What was kept to run first, read with nothing counted, neither acts nor fails.
        if (!failed || m_effects != effects || failed->object || failed->readOnly ||
            failed->readOnlySlot >= 0 || failed->first || failed->element || failed->argument.variable ||
            failed->argument.slot >= 0)
            return false;
        m_kept.resize(kept);
        unread = std::move(failed);
        return true;
    }

    // The variable (a local, a local in a value record, a global) that holds what a call is made
    // through, as an operand.
    static std::unique_ptr<Operand> HeldBy(const Name& name, Kind kind) {
        auto held = std::make_unique<Operand>();
        held->source = name.what == Name::Local       ? Operand::Local
                       : name.what == Name::Reference ? Operand::Reference
                                                      : Operand::Global;
        held->slot = name.slot;
        held->global = name.global;
        held->kind = kind;
        return held;
    }

    // NAME '^' arguments, with the cursor on '^': a call of the procedure a variable of a procedure
    // type (not `of object`, and of a result the tree holds) holds, its arguments read against the
    // type's header.
    std::unique_ptr<Call> CallThrough(const Name& name) {
        TTypeRec* type = ResolveAlias(VariableType(name));
        const TIfsProcType* procType = type->procType.get();
        if (!procType || procType->ofObject) return nullptr;
        const TParamList& header = procType->header;
        if (header.params.size() > kMaxArguments) return nullptr;
        for (const TParameter& param : header.params)
            if (!Passable(param, true)) return nullptr;
        if (header.result && !KindOf(header.result) && !WholeResultKind(header.result)) return nullptr;
        auto call = std::make_unique<Call>();
        call->through = HeldBy(name, Kind::ProcPtr);
        call->through->type = type;
        call->dereference = Cursor();
        Next();
        // The value is checked before the arguments are read.
        ++m_effects;
        return ReadArguments(header, *call) ? std::move(call) : nullptr;
    }

    // May each operand be a value of its own, as the walker reads operands? VARIANTs, NIL and
    // values of the kinds that have a type of their own (numbers, booleans, texts) may.
    bool Boxable(const Expression& e) const {
        return std::all_of(e.operands.begin(), e.operands.end(), [&](const Operand& o) {
            return o.kind == Kind::Variant || m_engine.m_types.BuiltinType(o.kind) ||
                   (o.kind == Kind::Class && o.source == Operand::Literal);
        });
    }

    // Two texts or characters compared, each a variable or a literal read where it is.
    static bool ComparesTextsInPlace(const Expression& e) {
        if (e.steps.size() != 1 || !IsComparison(e.steps[0].op) || !IsTextKind(e.steps[0].kind)) return false;
        return std::all_of(e.operands.begin(), e.operands.end(), [](const Operand& o) {
            return IsTextKind(o.kind) && o.prefixes.empty() && !o.copy &&
                   (o.source == Operand::Local || o.source == Operand::Reference ||
                    o.source == Operand::Global || o.source == Operand::Literal);
        });
    }

    // Notes a quick expression's shape.
    static void SetQuick(Expression& e) {
        if (e.target != Kind::Var || e.steps.size() > 1) return;
        if (e.texts) {
            if (ComparesTextsInPlace(e)) e.quick.shape = Quick::TextComparison;
            return;
        }
        const Operand& left = e.operands[0];
        Quick& q = e.quick;
        // A variable or a literal alone is copied as the eight bytes it is held in (every kind
        // but the 80-bit reals).
        if (e.steps.empty()) {
            if (!e.plain || (IsTranslatedReal(left.kind) && !HeldAsDouble(left.kind))) return;
            q.a = left.slot;
            q.constant = left.literal.i;
            q.shape = left.source == Operand::Local ? Quick::Local : Quick::Constant;
            return;
        }
        const bool integers = std::all_of(e.operands.begin(), e.operands.end(),
                                          [](const Operand& o) { return o.kind == Kind::LongInt; });
        if (!integers) return;
        const translated::Step& step = e.steps[0];
        const Operand& right = e.operands[1];
        const bool quickOperator = step.op != TOperation::IntDiv && step.op != TOperation::Mod &&
                                   step.op != TOperation::Shl && step.op != TOperation::Shr && !step.real;
        if (step.kind != Kind::LongInt || !quickOperator) return;
        q.op = step.op;
        if (!e.plain || left.source != Operand::Local) {
            q.shape = Quick::Pair;
            return;
        }
        q.a = left.slot;
        q.b = right.slot;
        q.constant = right.literal.i;
        q.shape = right.source == Operand::Local ? Quick::LocalLocal : Quick::LocalConstant;
    }

    // The type of an enumeration's value: one operand (an operator on enumerations gives a
    // BOOLEAN) whose type is known.
    TTypeRec* EnumType(const Expression& e) const {
        if (e.operands.size() != 1 || !e.operands[0].prefixes.empty()) return nullptr;
        TTypeRec* type = TypeOf(e.operands[0]);
        return type ? ResolveAlias(type) : nullptr;
    }

    // Is the group operand `k` starts still that operand as read, no step having joined it?
    static bool AsRead(const Expression& e, uint32_t k) {
        return std::none_of(e.steps.begin(), e.steps.end(),
                            [k](const translated::Step& step) { return step.left == k; });
    }

    // A text of one character compared with a character compares as that character: a
    // literal read as it stands (no step has changed it) becomes one.
    static void CharacterLiteral(Expression& e, uint32_t k, std::vector<Kind>& kinds) {
        Operand& o = e.operands[k];
        if (o.source != Operand::Literal || o.kind != Kind::String || o.text.size() != 1 ||
            !o.prefixes.empty() || !AsRead(e, k))
            return;
        o.kind = kinds[k] = Kind::Char;
        o.literal.i = static_cast<uint8_t>(o.text[0]);
        o.text.clear();
    }

    // expression: operand { operator operand }, reduced level by level as the walker does;
    // `kind` is the kind of its value, `divides` whether it has a '/' of its own. `target` is
    // the kind of what receives it, if any.
    bool ReadExpression(Expression& e, TIfTokenKind terminator, std::optional<Kind> target, Kind& kind,
                        bool& divides) {
        if (m_engine.StackExhausted()) return false;
        e.start = Cursor();
        const uint32_t startEffects = m_effects;
        std::vector<Kind> kinds;
        std::vector<uint32_t> effects; // what reading each operand counted
        std::vector<TExpressionOperator> operators;
        bool expectOperand = true;
        // Gives up at an error with the operands read so far kept to run first.
        auto fails = [&](uint16_t code) {
            GiveUp(code);
            KeepRead(e, effects);
            return false;
        };
        for (;;) {
            const TIfTokenKind k = Tk();
            if (k == terminator || EndsExpression(k)) break;
            if (k == tkEndOfText) return fails(EUnexpectedEndOfFile);
            if (!expectOperand) {
                const TExpressionOperator op = BinaryOperator(k);
                if (op.level == 0) return fails(EErrorInExpression);
                divides = divides || op.op == TOperation::Divide;
                operators.push_back(op);
                Next();
                expectOperand = true;
                continue;
            }
            e.operands.emplace_back();
            Kind operandKind;
            const uint32_t before = m_effects;
            if (!ReadOperand(e.operands.back(), target, operandKind)) {
                KeepRead(e, effects);
                return false;
            }
            effects.push_back(m_effects - before);
            kinds.push_back(operandKind);
            expectOperand = false;
        }
        // An operand missing at the end: the walker applies the operators that have both theirs
        // first (all but the last), unless there are none, and fails there.
        if (expectOperand && operators.size() <= 1) return fails(EErrorInExpression);
        const bool lastMissing = expectOperand;
        if (lastMissing) operators.pop_back();
        e.generic = std::any_of(kinds.begin(), kinds.end(), [](Kind k) { return k == Kind::Variant; });
        if (e.generic && !Boxable(e)) return false;
        // Each level's operators join their operands left to right, in one pass that keeps the
        // operators of other levels and the operand each group starts with.
        std::vector<uint32_t> live(e.operands.size());
        std::iota(live.begin(), live.end(), uint32_t{0});
        for (int level = 1; level <= 3; ++level) {
            std::vector<uint32_t> groups{live[0]};
            std::vector<TExpressionOperator> others;
            for (size_t i = 0; i < operators.size(); ++i) {
                const TExpressionOperator op = operators[i];
                if (op.level != level) {
                    others.push_back(op);
                    groups.push_back(live[i + 1]);
                    continue;
                }
                if (!Join(e, groups.back(), live[i + 1], op.op, kinds)) {
                    KeepRead(e, effects);
                    return false;
                }
            }
            live = std::move(groups);
            operators = std::move(others);
        }
        e.end = Cursor();
        bool callsLater = false;
        for (auto o = e.operands.rbegin(); o != e.operands.rend(); ++o) {
            o->copy = callsLater && o->kind == Kind::String &&
                      (o->source == Operand::Local || o->source == Operand::Reference ||
                       o->source == Operand::Global || o->source == Operand::Field ||
                       o->source == Operand::Element || o->source == Operand::Part);
            callsLater = callsLater || o->calls;
            e.texts = e.texts || o->kind == Kind::String;
        }
        // Characters that are only compared are numbers; a character value, or one joined,
        // is a text.
        e.texts = e.texts || IsTextKind(kinds[0]) ||
                  std::any_of(e.steps.begin(), e.steps.end(), [](const translated::Step& step) {
                      return IsTextKind(step.kind) && !IsComparison(step.op);
                  });
        e.calls = callsLater;
        e.plain =
            !e.texts && !e.generic && e.operands.size() <= 2 &&
            std::all_of(e.operands.begin(), e.operands.end(), [](const Operand& o) {
                return (o.source == Operand::Local || o.source == Operand::Literal) && o.prefixes.empty();
            });
        kind = e.kind = kinds[0];
        // Evaluated whole before anything after it is read, it may fail first.
        if (!Harmless(e)) ++m_effects;
        if (lastMissing) {
            if (e.generic || !Replayable(kind)) return false;
            return WorkedOutThenFails(std::move(e), startEffects, EErrorInExpression);
        }
        return true;
    }

    // A procedure value beside another or beside NIL, the same or not (an object beside one is
    // a type mismatch).
    static bool ComparesProcedureValues(const Expression& e, uint32_t left, uint32_t right, TOperation op,
                                        const std::vector<Kind>& kinds) {
        if (op != TOperation::Equal && op != TOperation::NotEqual) return false;
        const auto valueOrNil = [&](uint32_t k) {
            if (kinds[k] == Kind::ProcPtr) return true;
            const Operand& o = e.operands[k];
            return kinds[k] == Kind::Class && o.source == Operand::Literal && o.kind == Kind::Class &&
                   AsRead(e, k);
        };
        return (kinds[left] == Kind::ProcPtr || kinds[right] == Kind::ProcPtr) && valueOrNil(left) &&
               valueOrNil(right);
    }

    // Joins the groups operands `left` and `right` start with by `op`, `left`'s then holding the
    // value: a step; false when the walker must run the expression, or it fails here.
    bool Join(Expression& e, uint32_t left, uint32_t right, TOperation op, std::vector<Kind>& kinds) {
        // Anything goes with a VARIANT until it runs.
        if (e.generic) {
            e.steps.push_back({left, right, op, kinds[left], kinds[right], false});
            kinds[left] = Kind::Variant;
            return true;
        }
        if (kinds[left] == Kind::Char && IsComparison(op)) CharacterLiteral(e, right, kinds);
        const std::optional<Kind> result = ComparesProcedureValues(e, left, right, op, kinds)
                                               ? Kind::Boolean
                                               : Combined(kinds[left], kinds[right], op);
        // NIL is no object to test or cast: left to the walker.
        if (kinds[right] == Kind::ClassRef && e.operands[left].source == Operand::Literal) return false;
        // Operands an operator never takes: the walker fails there, at the expression's end, once
        // it has applied the operators before. Enumerations (operands as read, never a step's
        // result) of two types are the walker's mismatch too.
        auto typeOf = [&](uint32_t k) { return kinds[k] == Kind::Enum ? TypeOf(e.operands[k]) : nullptr; };
        if (!result || (kinds[left] == Kind::Enum && !SameType(e.operands[left], e.operands[right]))) {
            // Its operands, all worked out by then, run first: the operators before must neither
            // fail nor act.
            if (Mismatched(kinds[left], kinds[right], op, typeOf(left), typeOf(right)) && !e.generic &&
                !e.fits && StepsHarmless(e))
                GiveUp(ETypeMismatch);
            return false;
        }
        const bool real =
            IsTranslatedReal(kinds[left]) || IsTranslatedReal(kinds[right]) || op == TOperation::Divide;
        e.steps.push_back({left, right, op, kinds[left], kinds[right], real});
        kinds[left] = *result;
        return true;
    }

    // operand: { '-' | NOT | '+' } ( number | '(' expression ')' | designator ), or a designator
    bool ReadOperand(Operand& o, std::optional<Kind> target, Kind& kind) {
        if (Tk() == tkIdentifier || Tk() == tkInherited) return Designated(o, kind) && Counted(o);
        const uint32_t before = m_effects;
        std::vector<TIfTokenKind> prefixes;
        while (Tk() == tkMinus || Tk() == tkNot || Tk() == tkPlus) {
            prefixes.push_back(Tk());
            Next();
        }
        if (Tk() == tkInteger || Tk() == tkHex) {
            o.source = Operand::Literal;
            kind = LiteralKind(target);
            o.literal.i = WrapInteger(static_cast<int32_t>(m_engine.m_tokens->TokenNumber()), kind);
            Next();
        } else if (Tk() == tkReal) {
            o.source = Operand::Literal;
            kind = RealLiteralKind(target);
            SetRounded(o.literal, kind, m_engine.m_tokens->TokenNumber());
            Next();
        } else if (Tk() == tkString || Tk() == tkChar) {
            o.source = Operand::Literal;
            kind = Kind::String;
            o.text = std::move(m_engine.ReadTextLiteral()->text);
        } else if (Tk() == tkAddress) {
            if (!ProcedureValue(o, kind)) return false;
        } else if (Tk() == tkOpenRound) {
            // The walker evaluates it into a value that takes whatever type comes; a '/' makes
            // that value EXTENDED first, which only a real fits.
            Next();
            o.source = Operand::Nested;
            o.nested = std::make_unique<Expression>();
            bool divides = false;
            if (!ReadExpression(*o.nested, tkCloseRound, std::nullopt, kind, divides)) return false;
            // Unclosed, or of a value the '/' refuses: the walker evaluates what it read, then
            // fails where it stopped.
            const bool refused = divides && !IsTranslatedReal(kind);
            if (refused || Tk() != tkCloseRound) {
                if (o.nested->generic || !Replayable(kind)) return false;
                return WorkedOutThenFails(std::move(*o.nested), before,
                                          refused ? ETypeMismatch : ECloseRoundExpected);
            }
            if (divides) o.nested->target = kind = Kind::Extended;
            SetQuick(*o.nested);
            o.calls = o.nested->calls;
            Next();
        } else if (Tk() != tkIdentifier && Tk() != tkInherited && Tk() != tkOpenBlock) {
            // Nothing an operand starts with: the walker fails there.
            return GiveUp(EErrorInExpression);
        } else if (Tk() == tkOpenBlock) {
            // An array constructor builds an array only where an array is assigned whole: what
            // an expression works out is none, unless it goes to an array (left to the walker).
            return !m_arrayValue && GiveUp(ETypeMismatch);
        } else if (Tk() != tkIdentifier || !Designated(o, kind)) {
            return false;
        }
        Counted(o);
        for (TIfTokenKind prefix : prefixes) {
            const bool fits = prefix == tkMinus ? IsNumber(kind)
                              : prefix == tkNot ? IsIntegerKind(kind) || kind == Kind::Boolean
                                                : true;
            if (!fits) return PrefixRefused(o, kind, before);
            if (prefix == tkMinus) o.prefixes.push_back(Prefix::Negate);
            if (prefix == tkNot)
                o.prefixes.push_back(IsIntegerKind(kind) ? Prefix::NotInteger : Prefix::NotBoolean);
        }
        o.kind = kind;
        return true;
    }
    // A '-' or NOT before a value it does not take: the walker works the value out, then fails
    // after it (what reading it counted since `before` is worked out first).
    bool PrefixRefused(Operand& o, Kind kind, uint32_t before) {
        if (!Replayable(kind) || kind == Kind::Variant) return false;
        Expression value;
        value.start = value.end = Cursor();
        value.kind = o.kind = kind;
        value.texts = kind == Kind::String;
        value.calls = o.calls;
        o.prefixes.clear();
        value.operands.push_back(std::move(o));
        return WorkedOutThenFails(std::move(value), before, ETypeMismatch);
    }

    // The value an assignment's target gets. Where the walker gives up in it at an error, with
    // nothing read since that may act or fail but the operands kept, an element's or a field's
    // fails there once the target is found (an index checked, an object found alive); a
    // variable's fails as a whole statement, whose target may be refused first.
    bool AssignedValue(translated::Statement& s, Kind kind, TTypeRec* type) {
        const uint32_t effects = Attempt();
        if (Expr(s.value, tkSemicolon, kind, type)) return true;
        const bool variable = s.type == Statement::AssignLocal || s.type == Statement::AssignReference ||
                              s.type == Statement::AssignGlobal;
        if (variable || kind == Kind::Variant || !FailingValue(s.value, kind, effects)) return false;
        return StepsOverFailing(s.at);
    }
    // Where reading a value (of `kind`, since `effects`) gave up at an error the walker reports
    // there, with nothing read that acts but what was kept: a value that fails when it is worked
    // out, after what was kept.
    bool FailingValue(Expression& value, Kind kind, uint32_t effects) {
        if (!m_failure || m_effects - effects != m_keptEffects) return false;
        Expression failing;
        failing.start = value.start;
        failing.end = Cursor();
        failing.kind = kind;
        Operand& o = failing.operands.emplace_back();
        o.source = Operand::Fails;
        o.kind = kind;
        o.outer = std::move(m_kept);
        o.failure = std::make_shared<const Failure>(std::move(*m_failure));
        m_failure.reset();
        value = std::move(failing);
        return true;
    }
    // Is the expression one that only fails?
    static bool FailsAlways(const Expression& e) {
        return e.operands.size() == 1 && e.operands[0].source == Operand::Fails;
    }

    // A procedure named as a value: the walker calls it, then fails where it finds no value (at
    // an index or a member of it, with a type mismatch).
    bool ProcedureOperand(const Name& name) {
        const uint32_t effects = CallCountedFrom(name);
        std::unique_ptr<Call> call = ReadCall(name, true);
        return call &&
               CalledThenFails(std::move(call), effects,
                               Tk() == tkOpenBlock || Tk() == tkPeriod ? ETypeMismatch : EErrorInExpression);
    }
    // Where what a call does is counted from, with the cursor on its name: a method's object,
    // counted as the method was named, is checked by the call itself (and a constructor's,
    // counted so too, is made by it).
    uint32_t CallCountedFrom(const Name& name) const {
        return m_effects - (name.what == Name::Method || name.what == Name::Constructor ? 1 : 0);
    }
    // A call the walker makes, read since `effects`, after which it fails at the cursor.
    bool CalledThenFails(std::unique_ptr<Call> call, uint32_t effects, uint16_t code) {
        Expression made;
        made.start = made.end = Cursor();
        made.calls = true;
        Operand& o = made.operands.emplace_back();
        o.source = Operand::Result;
        // The value is made where a value of its kind goes (a text in a text of its own).
        const TProcedure* proc = call->proc;
        const std::optional<Kind> result =
            proc && proc->IsFunction() && !call->construct ? KindOf(proc->header.result) : std::nullopt;
        made.kind = o.kind = call->construct ? Kind::Class : result.value_or(Kind::LongInt);
        made.texts = made.kind == Kind::String;
        o.call = std::move(call);
        o.calls = true;
        ++m_effects;
        return WorkedOutThenFails(std::move(made), effects, code);
    }

    // Reading a call's result, an element or a field may do something, or fail: counted.
    bool Counted(const Operand& o) {
        if (!ReadInPlace(o) && o.source != Operand::Nested) ++m_effects;
        return true;
    }

    bool Designated(Operand& o, Kind& kind) {
        if (Tk() == tkInherited) {
            if (std::optional<Failure> refused = InheritedRefused()) {
                m_failure = std::move(refused);
                return false;
            }
            if (m_engine.m_tokens->PeekKind() != tkIdentifier) return InheritedValue(o, kind);
        }
        if (Unknown()) {
            m_failure = UnknownHere();
            return false;
        }
        if (NamesPlainType()) {
            m_failure = Failure{EClassTypeExpected, Cursor(), {}};
            return false;
        }
        const Name name = ResolveMember(true);
        // An object is checked (an element's index too) before a method's arguments are read.
        if (name.what != Name::Local && name.what != Name::Reference && name.what != Name::Global &&
            name.what != Name::Array && name.what != Name::Routine && name.what != Name::Nil &&
            name.what != Name::ClassType)
            ++m_effects;
        switch (name.what) {
        case Name::Local:
        case Name::Reference:
        case Name::Global:
            Next();
            if (Tk() == tkDereference && name.kind == Kind::ProcPtr) {
                TTypeRec* result = ResolveAlias(VariableType(name))->procType->header.result;
                // A record or an array is only taken by a variable assigned the call's value.
                if (!result || !KindOf(result)) return false;
                o.source = Operand::Result;
                o.call = CallThrough(name);
                kind = o.kind = *KindOf(result);
                o.type = ResolveAlias(result);
                o.calls = true;
                return o.call != nullptr;
            }
            if (Tk() == tkPeriod && name.kind == Kind::ClassRef) {
                o.source = Operand::Result;
                o.call = ConstructThrough(name);
                kind = o.kind = Kind::Class;
                o.calls = true;
                return o.call != nullptr;
            }
            // A plain value has neither members nor elements: refused there.
            if (Tk() == tkOpenBlock || Tk() == tkPeriod) return Plain(name.kind) && GiveUp(ETypeMismatch);
            o.source = name.what == Name::Local       ? Operand::Local
                       : name.what == Name::Reference ? Operand::Reference
                                                      : Operand::Global;
            o.slot = name.slot;
            o.global = name.global;
            kind = o.kind = name.kind;
            return true;
        case Name::Array:
            o.source = Operand::Element;
            o.global = name.global;
            o.slot = name.slot;
            o.path = name.path;
            o.inObject = name.inObject;
            o.object = name.object;
            o.field = name.slot;
            o.type = ElementType(name);
            o.nested = std::make_unique<Expression>();
            kind = o.kind = name.kind;
            if (!ReadIndices(name, o.outer, *o.nested)) return false;
            o.calls = o.nested->calls || std::any_of(o.outer.begin(), o.outer.end(),
                                                     [](const Expression& e) { return e.calls; });
            // A text is read where it lives: the array it is in must still be held there, so
            // nothing may call in between that could let go of it.
            return !(o.calls && kind == Kind::String && !o.outer.empty());
        case Name::Field:
        case Name::Part:
            if (name.property) return PropertyOperand(name, o, kind);
            Next();
            if (Tk() == tkOpenBlock || Tk() == tkPeriod) {
                // A plain value has neither elements nor members: refused once it is found.
                if (!Plain(name.kind)) return false;
                NameFails(FoundThenFails(name, ETypeMismatch, false));
                return false;
            }
            if (Tk() == tkDereference) return false;
            o.source = name.what == Name::Field ? Operand::Field : Operand::Part;
            o.object = name.object;
            o.field = name.slot;
            o.path = name.path;
            o.type = name.type;
            o.calls = Calls(o.object);
            kind = o.kind = name.kind;
            return true;
        case Name::Routine:
        case Name::Method:
        case Name::Constructor:
            // An ancestor's constructor or destructor runs for the object as a method.
            if (name.inherited && (name.proc->flags & (TProcedure::Constructor | TProcedure::Destructor)))
                return false;
            if (!name.proc->IsFunction() && name.what != Name::Constructor) return ProcedureOperand(name);
            if (name.proc->flags & TProcedure::OrdinalOfArgument) return OrdinalOfArgument(name, o, kind);
            // A record or an array is only taken by a variable assigned the call's value; a
            // VARIANT goes as its value does, and has neither an index nor a member.
            if (name.what != Name::Constructor && !KindOf(name.proc->header.result)) {
                if (WholeResultKind(name.proc->header.result) != Kind::Variant) return false;
                o.source = Operand::Result;
                kind = o.kind = Kind::Variant;
                o.call = ReadCall(name, true);
                if (!o.call) CallGaveUp(name);
                o.calls = o.call && MayChange(*o.call);
                return o.call != nullptr && Tk() != tkOpenBlock && Tk() != tkPeriod;
            }
            kind = o.kind = name.what == Name::Constructor ? Kind::Class : *KindOf(name.proc->header.result);
            o.source = Operand::Result;
            if (kind != Kind::Class) {
                // A plain value has neither an index nor a member: the walker calls the function,
                // then fails there.
                const uint32_t effects = CallCountedFrom(name);
                o.call = ReadCall(name, true);
                if (o.call && (Tk() == tkOpenBlock || Tk() == tkPeriod))
                    return CalledThenFails(std::move(o.call), effects, ETypeMismatch);
            } else {
                // An object has no elements: the walker makes it or calls the function, then
                // fails there.
                const uint32_t effects = CallCountedFrom(name);
                o.call = ReadCall(name, true);
                if (o.call && Tk() == tkOpenBlock)
                    return CalledThenFails(std::move(o.call), effects, ETypeMismatch);
                if (Tk() == tkPeriod) return false;
            }
            if (!o.call) CallGaveUp(name);
            o.calls = o.call && MayChange(*o.call);
            return o.call != nullptr;
        case Name::Cast:
            Next();
            if (Tk() == tkOpenBlock || Tk() == tkDereference) return false;
            o.source = Operand::Nested;
            o.nested = std::make_unique<Expression>(std::move(*name.index));
            o.type = name.type;
            o.calls = o.nested->calls;
            kind = o.kind = Kind::Class;
            return true;
        case Name::Nil:
            Next();
            // NIL has no members and no elements.
            if (Tk() == tkPeriod || Tk() == tkOpenBlock) return GiveUp(ETypeMismatch);
            o.source = Operand::Literal;
            o.literal.o = nullptr;
            kind = o.kind = Kind::Class;
            return true;
        case Name::ClassType:
            Next();
            if (Tk() == tkOpenBlock) return false;
            o.source = Operand::Literal;
            o.literal.c = name.searchClass;
            o.type = name.searchClass;
            kind = o.kind = Kind::ClassRef;
            return true;
        case Name::Element:
            if (Tk() == tkOpenBlock) return false;
            o.source = Operand::Element;
            o.global = name.global;
            o.slot = name.slot;
            o.nested = std::make_unique<Expression>(std::move(*name.index));
            o.calls = o.nested->calls;
            o.type = name.type;
            kind = o.kind = Kind::Class;
            return true;
        case Name::Elements:
        case Name::Record:
        case Name::RecordField:
        case Name::RecordElement:
        case Name::RecordPart:
        case Name::None:
            break;
        }
        return false;
    }

    // A call of a routine whose result is an ordinal of its one argument (LOW, HIGH, PRED, SUCC):
    // a LONGINT index of an array variable, or a value of an enumeration's type; a VARIANT,
    // which may hold either, is left to the walker.
    bool OrdinalOfArgument(const Name& name, Operand& o, Kind& kind) {
        o.source = Operand::Result;
        o.call = ReadCall(name);
        if (!o.call || o.call->arguments.size() != 1) return false;
        const Argument& a = o.call->arguments[0];
        TTypeRec* type = a.value.type;
        if (a.byReference) {
            const Reference& r = a.reference;
            type = r.inObject ? r.type : r.global ? r.variable->type : m_locals.Value(r.slot)->type;
            for (uint32_t field : r.path)
                type = ResolveAlias(type)->record->fields[field].type;
            for (size_t k = 0; k < r.indices.size(); ++k)
                type = ResolveAlias(type)->ext;
        }
        if (!type) return false;
        type = ResolveAlias(type);
        if (type->kind == TypeKind::Enum) {
            kind = o.kind = Kind::Enum;
            o.type = type;
        } else if (type->kind != TypeKind::Variant) {
            // Of an array, an index; of anything else the routine refuses as it runs, before
            // its value is used.
            kind = o.kind = Kind::LongInt;
        } else {
            return false;
        }
        o.calls = MayChange(*o.call);
        return true;
    }

    // A property read, with the cursor on its name: its field, or a call of its reader for the
    // object (never dispatched), whose "parameter error" is a "type mismatch" to the reader.
    bool PropertyOperand(const Name& name, Operand& o, Kind& kind) {
        const TPropertyDef& def = *name.property;
        if (!(def.flags & TPropertyDef::Readable)) {
            // The walker finds the object alive, then refuses to read.
            Next();
            if (name.object.index) return false;
            Failure failure{ECanNotReadProperty, Cursor(), {}};
            failure.object = std::make_shared<const translated::Object>(name.object);
            NameFails(std::move(failure));
            return false;
        }
        if (def.flags & TPropertyDef::ReadByMethod) {
            TProcedure& reader = *def.reader;
            if (!reader.IsFunction() || !reader.header.params.empty() || !TakesPlainValues(reader, true))
                return false;
            Next();
            o.source = Operand::Result;
            o.call = PropertyCall(reader, name.object);
            o.calls = MayChange(*o.call);
            kind = *KindOf(reader.header.result);
        } else {
            TTypeRec* type = classes::FieldTypeAt(name.searchClass, def.readField);
            const std::optional<Kind> field = KindOf(type);
            if (!field) return false;
            Next();
            o.source = Operand::Field;
            o.object = name.object;
            o.field = static_cast<uint32_t>(def.readField);
            o.type = type;
            o.calls = Calls(o.object);
            kind = *field;
        }
        o.kind = kind;
        return Tk() != tkOpenBlock && Tk() != tkPeriod;
    }

    // The same for a property without a writer: the walker finds the object alive, works the
    // value out, and then refuses to write it.
    bool UnwritableProperty(translated::Statement& s, const Name& name) {
        Next();
        if (Tk() != tkAssign || name.object.index) return false;
        Next();
        Expression value;
        Kind kind;
        bool divides = false;
        if (!ReadExpression(value, tkSemicolon, std::nullopt, kind, divides) || !Replayable(kind))
            return false;
        Failure failure{ECanNotWriteProperty, Cursor(), {}};
        failure.first = std::make_shared<const translated::Object>(name.object);
        failure.firstKept = value.calls;
        s.prelude.push_back(std::move(value));
        return Failing(s, std::move(failure), s.at);
    }

    // NAME ':=' expression for a property, with the cursor on its name: the value, evaluated as
    // the walker evaluates it (into an untyped value first), goes to its field or to its
    // writer's one value parameter.
    bool PropertyStatement(translated::Statement& s, const Name& name) {
        const TPropertyDef& def = *name.property;
        if (!(def.flags & TPropertyDef::Writable)) return UnwritableProperty(s, name);
        Next();
        if (Tk() != tkAssign) {
            // A property followed by an index or a member is read; by nothing else, refused
            // once its object is found alive.
            if (Tk() == tkOpenBlock || Tk() == tkPeriod || Tk() == tkDereference || name.object.index)
                return false;
            Failure failure{EAssignmentExpected, Cursor(), {}};
            failure.first = std::make_shared<const translated::Object>(name.object);
            return Failing(s, std::move(failure), s.at);
        }
        s.second = Cursor();
        Next();
        const uint32_t effects = Attempt();
        if (def.flags & TPropertyDef::WriteByMethod) {
            TProcedure& writer = *def.writer;
            const auto& params = writer.header.params;
            if (params.size() != 1 || params[0].mode != pmValue || !TakesPlainValues(writer, true))
                return false;
            const std::optional<Kind> kind = KindOf(params[0].type);
            if (!kind) return false;
            s.type = Statement::CallOnly;
            s.call = PropertyCall(writer, name.object);
            Expression& value = s.call->arguments.emplace_back().value;
            if (!Expr(value, tkSemicolon, *kind, params[0].type, true))
                return PropertyValueFails(s, name, effects);
            if (ValueKind(value) == Kind::String) ++s.call->texts;
            s.call->after = Cursor();
            s.call->rechecks = value.calls;
            if (writer.IsFunction()) s.kind = *KindOf(writer.header.result);
            return true;
        }
        TTypeRec* type = classes::FieldTypeAt(name.searchClass, def.writeField);
        const std::optional<Kind> kind = KindOf(type);
        if (!kind) return false;
        s.type = Statement::AssignField;
        s.object = name.object;
        s.slot = static_cast<uint32_t>(def.writeField);
        s.kind = *kind;
        if (!Expr(s.value, tkSemicolon, *kind, type, true)) return PropertyValueFails(s, name, effects);
        s.rechecks = s.value.calls;
        return !s.rechecks || *kind != Kind::Variant;
    }
    // A property's value that fails as it is worked out, after its object is found alive.
    bool PropertyValueFails(translated::Statement& s, const Name& name, uint32_t effects) {
        if (!m_failure || m_failure->first || name.object.index) return false;
        m_failure->first = std::make_shared<const translated::Object>(name.object);
        s.call.reset();
        s.value = Expression{};
        return FailsWhereGivenUp(s, effects, s.at);
    }

    // A property's reader or writer called for the object, with the cursor where the call is
    // made.
    std::unique_ptr<Call> PropertyCall(TProcedure& accessor, const translated::Object& object) {
        auto call = std::make_unique<Call>();
        call->proc = &accessor;
        call->property = true;
        call->method = std::make_unique<MethodCall>();
        call->method->object = object;
        call->method->dispatches = false;
        call->after = Cursor();
        return call;
    }

    // After reading a call of `name` gave up in its arguments: a method's object, found without
    // a call, is checked alive before them; a constructor's new object is nothing anyone sees.
    // Either way, what the name counted is what the failure does.
    void CallGaveUp(const Name& name) {
        if (!m_failure) return;
        if (name.what == Name::Constructor) {
            ++m_keptEffects;
        } else if (!m_failure->first && name.what == Name::Method && !name.inherited && !name.object.index &&
                   !Calls(name.object)) {
            m_failure->first = std::make_shared<const translated::Object>(name.object);
            ++m_keptEffects;
        }
    }

    // Does finding the object make a call (in an element's index)?
    static bool Calls(const translated::Object& object) {
        return (object.index && object.index->calls) || (object.cast && object.cast->calls) ||
               (object.owner && Calls(*object.owner));
    }

    TIfPasScript& m_engine;
    TProcedure* m_proc;
    TTypeRec* m_selfClass = nullptr; // a method's class
    // The entries of the with statements being read, the innermost last.
    std::vector<WithEntry> m_withs;
    std::vector<uint32_t> m_changed; // the locals assigned or passed for `var` parameters so far
    TIFNamedVariableList m_locals;   // laid out as the walker lays them out
    std::vector<Kind> m_kinds;
    std::vector<TParamMode> m_modes; // the parameters'
    std::vector<uint32_t> m_boxes;   // the locals that are value records, parameters aside
    uint32_t m_held = 0;             // the slots past the locals that with statements hold now
    uint32_t m_heldSlots = 0;        // and the most they hold at once
    bool m_whole = false;
    const Scope* m_mainScope = nullptr; // the main block's own statements
    bool m_declaredLater = false;       // a name read that a var section declares later
    bool m_arrayValue = false;          // reading a value that goes to an array whole
    bool m_newBoxes = false;
    std::vector<uint32_t> m_loopControls;
    // The loops, case arms and try bodies the statement being read is in, the innermost last.
    enum class Within : uint8_t { Loop, CaseArm, CaseElse, Try };
    std::vector<Within> m_within;
    // Operands and targets read that may do something or fail, counted; and where the reading
    // gave up at a name nobody declared.
    uint32_t m_effects = 0;
    std::optional<Failure> m_failure;
    // What the walker evaluated before the error it gave up at, to run before the failure, and
    // what reading it counted.
    std::vector<Expression> m_kept;
    uint32_t m_keptEffects = 0;
    // The global a designator statement assigns, and where the walker refuses it when it is
    // read-only.
    struct {
        const TIfVariant* readOnly = nullptr;
        int32_t readOnlyAt = -1;
        // An element of an array (of plain values or objects) found by an index that neither
        // does anything nor fails: what finding it counted.
        bool element = false;
        uint32_t effects = 0;
        uint32_t start = 0; // what was counted as the statement started
        // A `var` parameter assigned, and what finding it counted.
        int32_t slot = -1;
    } m_target;
    // Notes that statements read while it lasts are inside such a construct.
    class Inside {
    public:
        Inside(std::vector<Within>& within, Within what) : m_within(within) { m_within.push_back(what); }
        ~Inside() { m_within.pop_back(); }
        Inside(const Inside&) = delete;
        Inside& operator=(const Inside&) = delete;

    private:
        std::vector<Within>& m_within;
    };
};

translated::Body* TIfPasScript::Translate(TProcedure& proc) {
    if (!TranslateProcedures || proc.kind != TProcedure::ScriptProcedure) return nullptr;
    // A translation made before the last declarations may resolve names differently. The old
    // tree may still be running: it stays.
    if (proc.translation >= 0) proc.translation = TProcedure::kNotTranslated;
    if (proc.translation == TProcedure::kUntranslatable || m_tokens != &m_parser) return nullptr;
    constexpr uint8_t kMaxTranslations = 4;
    std::unique_ptr<Body> body;
    if (proc.translations < kMaxTranslations) {
        ++proc.translations;
        Translator first(*this, &proc);
        body = first.Translate();
        if (body && first.FoundBoxes()) body = Translator(*this, &proc, first.Boxes()).Translate();
    }
    if (!body) {
        proc.translation = TProcedure::kUntranslatable;
        return nullptr;
    }
    proc.translation = static_cast<int32_t>(m_translations.size());
    m_translations.push_back(std::move(body));
    return m_translations.back().get();
}

translated::Body* TIfPasScript::MainTranslation() {
    if (!TranslateProcedures) return nullptr;
    return MainBlockTranslation(m_mainTranslation, true);
}

translated::Body* TIfPasScript::LoopTranslation() {
    TokenMemo* memo = Memo();
    if (!memo || !TranslateProcedures) return nullptr;
    return MainBlockTranslation(memo->loop, false);
}

translated::Body* TIfPasScript::MainBlockTranslation(int32_t& index, bool whole) {
    if (index == TProcedure::kUntranslatable) return nullptr;
    if (index >= 0) {
        Body* body = m_translations[static_cast<size_t>(index)].get();
        if (body->declarations == DeclarationCount()) return body;
    }
    // Translated once; code whose names changed meaning since runs from its tokens.
    std::unique_ptr<Body> body = index >= 0 ? nullptr : Translator(*this, nullptr, {}, whole).Translate();
    if (!body) {
        index = TProcedure::kUntranslatable;
        return nullptr;
    }
    index = static_cast<int32_t>(m_translations.size());
    m_translations.push_back(std::move(body));
    return m_translations.back().get();
}

} // namespace corvane::script
