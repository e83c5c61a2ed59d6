// The script engine: loads a script, runs its main block, reports the first error, and lets
// the host register routines, globals, types and classes and call script procedures.
#pragma once

#include "script/engine/Errors.h"
#include "script/engine/Procedures.h"
#include "script/engine/ifs_utl.h"
#include "script/engine/ifs_var.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace corvane::script {

namespace translated {
struct ArrayValue;
struct Body;
struct Call;
struct Expression;
struct Failure;
struct Operand;
struct Object;
struct Op;
struct Reference;
struct Sequence;
struct Skip;
struct Statement;
union Slot;
} // namespace translated

// A binary operator met in an expression, with its precedence level (1 binds tightest).
struct TExpressionOperator {
    TOperation op;
    int level;
};

class TIfPasScript {
public:
    // Called with "SYSTEM" at the start of every PrepareScript, then once per name of a uses
    // clause; 0 accepts the unit.
    using TUnitRequestHandler =
        std::function<uint16_t(void* hostData, TIfPasScript& engine, const std::string& unitName)>;
    // Called before statements; 0 lets the script go on.
    using TStatementHandler = std::function<uint16_t(void* hostData, TIfPasScript& engine, int32_t position)>;
    // Decides about an `external` declaration; true accepts it.
    using TExternalDeclarationHandler =
        std::function<bool(void* hostData, TIfPasScript& engine, const std::string& library,
                           const std::string& word, TProcedure& proc, const std::string& function)>;
    using TCleanupHandler = void (*)(void* hostData, void* object);

    explicit TIfPasScript(void* hostData = nullptr);
    virtual ~TIfPasScript();
    TIfPasScript(const TIfPasScript&) = delete;
    TIfPasScript& operator=(const TIfPasScript&) = delete;

    // These three do nothing when called from inside the engine (from a host routine or a
    // handler while a script runs): a run must never lose its tables under its feet.
    void PrepareScript(std::string_view text);
    void RunMainBlock();
    void ReleaseRunState();

    uint16_t CurrentErrorCode() const { return m_error.code; }
    int32_t CurrentErrorPosition() const { return m_error.position; }
    const std::string& CurrentErrorParam() const { return m_error.parameter; }
    const std::string& CurrentErrorModule() const { return m_error.module; }
    // The error caught by the innermost try that caught one.
    const TIFSError& LastError() const { return m_lastError; }
    void RaiseEngineError(uint16_t code);
    void RaiseEngineErrorWithParam(uint16_t code, std::string param);

    TProcedure* RegisterHostRoutine(THostRoutine handler, std::string_view declaration,
                                    void* classDescriptor = nullptr);
    // A host routine whose header is built by the host instead of read from a declaration.
    TProcedure* AddHostProcedure(std::string_view name, TParamList header, THostRoutine handler);
    TIfVariant* RegisterGlobal(std::string_view name, std::string_view typeText, bool constant);
    TTypeRec* RegisterNamedType(std::string_view name, std::string_view typeText);
    TTypeRec* FindType(std::string_view name) const;
    TProcedure* FindProcedure(std::string_view name) const;

    void AddCleanupEntry(void* object, TCleanupHandler handler);
    void RemoveCleanupEntry(void* object);
    bool HasCleanupEntry(void* object, TCleanupHandler handler) const;

    // Calls a procedure from the host with arguments in declared order (SELF first for
    // methods); gives the result of a function, or none.
    TIfVariantPtr InvokeProcedure(TProcedure& proc, TIFNamedVariableList& args);

    // Classes and objects.
    TTypeRec* RegisterHostClass(std::string_view name, std::string_view classText, THostRoutine handler);
    TObjectInstance* CreateObject(TTypeRec* cls);
    // A field or property of an object, searched from `searchClass` up to the root.
    TIfVariant* FindObjectMember(TObjectInstance* instance, TTypeRec* searchClass, std::string_view name,
                                 bool allowNonPublic) const;
    // A method, searched from `searchClass` up; with an object's class, virtual methods
    // dispatch to the most derived override of that class.
    TProcedure* FindMethod(TTypeRec* searchClass, std::string_view name, bool allowNonPublic,
                           TTypeRec* objectClass) const;
    // Runs the most derived Destroy of an object; gives its error code.
    uint16_t DestroyObject(TObjectInstance* instance);

    void* HostData() const { return m_hostData; }
    const std::string& ModuleName() const { return m_moduleName; }
    bool UnitMode() const { return m_unitMode; }
    int32_t MainBlockPosition() const { return m_mainBlock; }
    const TIfStringList& UsedUnits() const { return m_usedUnits; }
    TIFNamedVariableList& Globals() { return m_globals; }
    TTypeList& Types() { return m_types; }
    uint32_t ProcedureCount() const { return static_cast<uint32_t>(m_procedures.size()); }
    TProcedure* Procedure(uint32_t i) const { return m_procedures[i].get(); }

    TUnitRequestHandler UnitRequestHandler;
    TStatementHandler StatementHandler;
    TExternalDeclarationHandler ExternalDeclarationHandler;
    uint32_t NestingLimit = 2147483647;
    uint32_t ArrayLengthLimit = 2147483647;
    // Procedures, methods, the main block and its loops the tree covers run from a tree
    // translated at their first run; off, everything runs from its tokens (the same results,
    // slower).
    bool TranslateProcedures = true;
    // Whether the last run's main block ran translated.
    bool MainBlockTranslated() const { return m_mainTranslation >= 0; }

protected:
    // Asks the statement handler whether the script may go on; false stops it with the
    // handler's answer as the error.
    bool StatementHook();
    // Calls the statement handler, which is set, at the cursor; false when its answer (or an
    // error it raised) stops the script.
    bool AskHandler() {
        const uint16_t answer =
            StatementHandler(m_hostData, *this, static_cast<int32_t>(m_tokens->TokenPosition()));
        return (answer == ENoError && m_error.code == ENoError) || Refused(answer);
    }
    // The handler's answer `answer` (or an error it raised) stops the script: false, unless
    // the error is cleared.
    bool Refused(uint16_t answer);

private:
    using TWithList = std::vector<TIfVariant*>;
    enum class DesignatorMode { Value, VarArgument, Address };
    struct Designator;
    class EntryScope;
    class NestingScope;
    class ParserScope;

    // Tokens.
    TIfTokenKind Tk() const { return m_tokens->TokenKind(); }
    void Next() { m_tokens->Advance(); }
    uint32_t Here() const { return m_tokens->TokenPosition(); }
    bool Consume(TIfTokenKind kind, uint16_t code) {
        if (Tk() != kind) return Fail(code);
        Next();
        return true;
    }
    bool Fail(uint16_t code);
    bool FailWithParam(uint16_t code, std::string param);
    // How much of the host's stack a run may use before it fails with "out of memory" instead
    // of overflowing, whatever the nesting limit says.
    static constexpr uintptr_t kStackBudget = 4u * 1024u * 1024u;
    bool StackExhausted() const {
        char probe = 0;
        const auto here = reinterpret_cast<uintptr_t>(&probe);
        return m_stackBase > here && m_stackBase - here > kStackBudget;
    }

    // Declarations.
    void FreeRunState();
    void ResetTables();
    void ReadDeclarations();
    bool ReadProgramHeader();
    bool ReadUses();
    bool ReadTypeSection();
    bool ReadConstSection();
    bool ReadProcedureDeclaration();
    bool ReadProcedureBody();
    bool ReadExternal(TProcedure& proc);
    bool IsNameInUse(const std::string& name, uint32_t hash, bool checkGlobals,
                     const TIFNamedVariableList* extra) const;
    TTypeRec* ParseType(bool allowClass, std::string_view declaredName);
    TTypeRec* ParseProcType(std::string_view declaredName);
    TTypeRec* ParseEnum(std::string_view declaredName);
    TTypeRec* ParseRecord(std::string_view declaredName);
    TTypeRec* NamedType();
    TTypeRec* ParseNamedType(std::string_view declaredName);
    bool ParseVarSection(TIFNamedVariableList& list);
    enum class NameCheck { Declaration, Repeats, None };
    bool ReadParameterGroups(TParamList& header, const std::string& ownName, bool isFunction,
                             NameCheck check);
    TTypeRec* AddType(std::string_view declaredName, TypeKind kind, TTypeList::Extra extra);
    bool ReadExternalName(std::string& out);
    bool ReadHostDeclaration(std::string_view declaration, std::string& name, TParamList& header);
    TProcedure* AddProcedure(std::unique_ptr<TProcedure> proc);
    TIfVariant* AddGlobal(std::string name, TTypeRec* type, bool readOnly);

    // Statements.
    bool ExecuteBlock(const TWithList& with, TIFNamedVariableList* locals, bool skip);
    bool ExecuteStatement(const TWithList& with, TIFNamedVariableList* locals);
    enum class Shape { Single, Bracketed, RepeatBody, TryBody };
    bool RunStatements(const TWithList& with, TIFNamedVariableList* locals, Shape shape);
    bool SkipStatement();
    bool SkipBlock();
    bool SkipToHandler(int32_t tryCursor);
    bool DesignatorStatement(const TWithList& with, TIFNamedVariableList* locals);
    bool IfStatement(const TWithList& with, TIFNamedVariableList* locals);
    bool CaseStatement(const TWithList& with, TIFNamedVariableList* locals);
    bool ForStatement(const TWithList& with, TIFNamedVariableList* locals);
    bool WhileStatement(const TWithList& with, TIFNamedVariableList* locals);
    bool RepeatStatement(const TWithList& with, TIFNamedVariableList* locals);
    bool WithStatement(const TWithList& with, TIFNamedVariableList* locals);
    bool TryStatement(const TWithList& with, TIFNamedVariableList* locals);

    // Expressions.
    bool EvaluateInto(const TWithList& with, TIFNamedVariableList* locals, TIfTokenKind terminator,
                      TIfVariant* target);
    TIfVariantPtr ReadOperand(const TWithList& with, TIFNamedVariableList* locals, TIfVariant* target);
    TIfVariantPtr DesignatorOperand(Designator& d);
    bool ReduceInto(size_t first, size_t firstOperator, TIfVariant* target);
    TIfVariantPtr ReadNumberLiteral(TIfVariant* target);
    TTypeRec* LiteralType(const TIfVariant* target) const;
    TIfVariantPtr ReadTextLiteral();
    TIfVariantPtr ReadArrayConstructor(const TWithList& with, TIFNamedVariableList* locals,
                                       TIfVariant* target);
    bool Operate(TIfVariant& left, TIfVariant* right, TOperation op);

    // Designators and calls.
    Designator ReadDesignator(const TWithList& with, TIFNamedVariableList* locals, DesignatorMode mode);
    bool StartDesignator(Designator& d, const TWithList& with, TIFNamedVariableList* locals,
                         DesignatorMode mode);
    bool ResolveName(Designator& d, const TWithList& with, TIFNamedVariableList* locals, DesignatorMode mode);
    bool ReadIndex(Designator& d, const TWithList& with, TIFNamedVariableList* locals);
    bool ReadChainedProperty(Designator& d, DesignatorMode mode);
    bool CallProcValue(Designator& d, const TWithList& with, TIFNamedVariableList* locals,
                       DesignatorMode mode);
    bool ReadMember(Designator& d, const TWithList& with, TIFNamedVariableList* locals, DesignatorMode mode);
    bool ProcedureDesignator(Designator& d, const TWithList& with, TIFNamedVariableList* locals,
                             DesignatorMode mode, TProcedure& proc, TObjectInstance* self);
    bool ReadArguments(const TParamList& header, const TWithList& with, TIFNamedVariableList* locals,
                       TIFNamedVariableList& args);
    bool ReadArgument(const TParameter& param, const TWithList& with, TIFNamedVariableList* locals,
                      TIFNamedVariableList& args);
    TIfVariantPtr CallProcedure(const TWithList& with, TObjectInstance* self, TIFNamedVariableList* locals,
                                TProcedure& proc, bool& ok);
    TIfVariantPtr RunProcedure(TProcedure& proc, TIFNamedVariableList& args, bool& ok);
    bool CallHost(TProcedure& proc, TIfVariant* result, TIFNamedVariableList& args);
    // A host routine's answer: an error it gives is raised; false when the run fails.
    bool HostAnswered(uint16_t code);
    TIfVariant* ResultVariable(TProcedure& proc, TIFNamedVariableList* locals);
    TIfVariantPtr MakeProcValue(TProcedure* proc, TObjectInstance* self);
    int32_t MisfitArgument(const TProcedure& proc, TIFNamedVariableList& args);

    // Translated procedures.
    class Translator;
    enum class Jump : uint8_t { None, Break, Continue };
    // The procedure's translated body, translating it at its first call; none when the
    // walker runs it.
    translated::Body* Translation(TProcedure& proc);
    translated::Body* Translate(TProcedure& proc);
    // The translation of the main block's loop statement at the cursor, or none.
    translated::Body* LoopTranslation();
    // The translation of the main block, at the cursor, or none.
    translated::Body* MainTranslation();
    // Either of these, remembered by its index in the translations (or as none possible).
    translated::Body* MainBlockTranslation(int32_t& index, bool whole);
    // Runs a body on a frame whose parameters are filled (room for `kStackSlots`: a body that
    // needs more moves them to a frame of its own).
    bool RunTranslated(TProcedure& proc, const translated::Body& body, translated::Slot* frame,
                       translated::Slot& result);
    bool RunBody(TProcedure& proc, const translated::Body& body, translated::Slot* frame,
                 translated::Slot& result);
    [[gnu::noinline]] bool RunLargeBody(TProcedure& proc, const translated::Body& body,
                                        translated::Slot* arguments, translated::Slot& result);
    bool StartBody(TProcedure& proc, const translated::Body& body, translated::Slot* frame,
                   translated::Slot& result);
    // The same for a body with value records or texts among its locals.
    [[gnu::noinline]] bool RunWithLocals(TProcedure& proc, const translated::Body& body,
                                         translated::Slot* frame, translated::Slot& result);
    // Runs the body on its filled frame and hands its result over.
    bool RunFrame(TProcedure& proc, const translated::Body& body, translated::Slot* frame,
                  translated::Slot& result);
    class TextLease;
    // Runs a body's sequence, or a part of it, from its start; `base` counts the blocks open
    // around the body, `outer` is the loop around the part (none: -1).
    bool RunCode(const translated::Body& body, int32_t part, translated::Slot* frame, uint32_t base,
                 int32_t outer);
    bool RunSteps(const translated::Body& body, const translated::Sequence& code, uint32_t& pc,
                  translated::Slot* frame, uint32_t base);
    bool Unwind(const translated::Sequence& code, uint32_t& pc, int32_t outer);
    bool AssignElement(const translated::Statement& statement, translated::Slot* frame);
    bool AssignPart(const translated::Statement& statement, translated::Slot* frame);
    bool AssignWhole(const translated::Statement& statement, translated::Slot* frame);
    bool StartFor(const translated::Op& op, translated::Slot* frame);
    bool RunPart(const translated::Body& body, const translated::Op& op, size_t k, translated::Slot* frame,
                 uint32_t base);
    template <class Matches>
    bool RunArms(const translated::Body& body, const translated::Op& op, translated::Slot* frame,
                 uint32_t base, Matches matches);
    bool RunCase(const translated::Body& body, const translated::Op& op, translated::Slot* frame,
                 uint32_t base);
    [[gnu::noinline]] bool LeftPart(bool elsePart);
    [[gnu::noinline]] bool RunTextCase(const translated::Body& body, const translated::Op& op,
                                       translated::Slot* frame, uint32_t base);
    [[gnu::noinline]] bool RunRealCase(const translated::Body& body, const translated::Op& op,
                                       translated::Slot* frame, uint32_t base);
    // What a with statement holds while it runs: variables, and objects properties gave.
    struct HeldEntries {
        std::vector<TValuePin> pins;
        std::vector<TIfVariantPtr> copies;
    };
    // Kept out of the step loop, whose frame every script call adds to the host's stack.
    [[gnu::noinline]] bool StartWith(const translated::Statement& statement, translated::Slot* frame,
                                     HeldEntries* held = nullptr);
    [[gnu::noinline]] bool RunHeldWith(const translated::Body& body, const translated::Op& op,
                                       translated::Slot* frame, uint32_t base);
    [[gnu::noinline]] void RunFailure(const translated::Statement& statement, translated::Slot* frame);
    static bool ReadOnlyThere(const TIfVariant* variable, int32_t slot, translated::Slot* frame);
    bool RunTry(const translated::Body& body, const translated::Op& op, translated::Slot* frame,
                uint32_t base);
    // An assignment's value into a variable.
    bool AssignVariable(TIfVariant* variable, const translated::Statement& statement,
                        translated::Slot* frame);
    // A property's field given a value that may free its object.
    [[gnu::noinline]] bool AssignRechecked(const translated::Statement& statement, translated::Slot* frame);
    // Runs a body of the main block (a loop, or the whole block) and leaves the cursor after it.
    bool RunMainCode(const translated::Body& code);
    [[gnu::noinline]] bool RunDeferred(const translated::Statement& statement);
    // After a loop body gave up: true when a break or continue did it, which it takes.
    bool TakeJump(Jump& jump) {
        jump = m_jump;
        m_jump = Jump::None;
        return jump != Jump::None;
    }
    bool RunSkip(const translated::Skip& skip);
    bool RunSkipHooks(const translated::Skip& skip);
    // A STRING value goes to the text `out.t` points at.
    bool Evaluate(const translated::Expression& expression, translated::Slot* frame, translated::Slot& out);
    bool EvaluateFully(const translated::Expression& expression, translated::Slot* frame,
                       translated::Slot& out);
    bool EvaluatePair(const translated::Expression& expression, translated::Slot* frame,
                      translated::Slot& out);
    bool CompareTexts(const translated::Expression& expression, translated::Slot* frame,
                      translated::Slot& out);
    bool ElementPlace(const translated::Operand& o, translated::Slot* frame, TIfVariant*& array, size_t& i,
                      TValuePin& keep, TValuePin& hold);
    bool EvaluateTexts(const translated::Expression& expression, translated::Slot* frame,
                       translated::Slot& out);
    bool EvaluateOperands(const translated::Expression& expression, translated::Slot* frame,
                          translated::Slot& out);
    // An expression on a VARIANT, or for one: each operand a value of its own, each operator the
    // walker's routine, as the walker evaluates any expression; delivered converted to its
    // target's kind.
    bool EvaluateGeneric(const translated::Expression& expression, translated::Slot* frame,
                         translated::Slot& out);
    bool GenericValue(const translated::Expression& expression, translated::Slot* frame,
                      TIfVariantPtr& result);
    // An expression's value into a VARIANT variable, as the walker assigns it.
    bool AssignVariant(TIfVariant* variable, const translated::Expression& expression,
                       translated::Slot* frame);
    // An operand's value, a text one's in `own` unless it is read where it lives.
    bool AnyOperandValue(const translated::Operand& operand, translated::Slot* frame, translated::Slot& value,
                         std::string* own);
    bool EvaluateNodes(const translated::Expression& expression, translated::Slot* frame,
                       translated::Slot& out);
    friend struct NodeRoutines;
    // One operand's value with its prefixes applied. A STRING operand only when a call, a nested
    // expression or an element makes it: EvaluateTexts reads text variables and literals itself.
    bool OperandValue(const translated::Operand& operand, translated::Slot* frame, translated::Slot& value);
    // The same, not inlined.
    bool ReadOperand(const translated::Operand& operand, translated::Slot* frame, translated::Slot& value);
    bool Invoke(const translated::Call& call, translated::Slot* frame, translated::Slot& result);
    bool BuildArray(const translated::ArrayValue& built, translated::Slot* frame, TIfVariant& array);
    bool Raise(const translated::Failure& failure);
    bool EvaluateAlone(const translated::Statement& s, translated::Slot* frame);
    bool WorkOut(const translated::Expression& e, translated::Slot* frame);
    void FailAfter(const std::vector<translated::Expression>& values, const translated::Failure& failure,
                   translated::Slot* frame);
    static const translated::Call* OtherHeader(const translated::Call& call, const TProcedure& found);
    bool InvokePlain(const translated::Call& call, translated::Slot* frame, translated::Slot& result);
    // `holds` keeps the arrays held in others that are passed by reference, `copies` the records
    // copied as they are read (none: there are none).
    bool FillArguments(const translated::Call& call, const TProcedure& proc, translated::Slot* frame,
                       translated::Slot* values, const TextLease* texts, TValuePin* holds,
                       TIfVariantPtr* copies);
    bool RunCallee(TProcedure& proc, const translated::Call& call, translated::Slot* arguments,
                   translated::Slot& result);
    bool InvokeAny(const translated::Call& call, translated::Slot* frame, translated::Slot& result);
    // A call of a routine the walker runs (a host routine, an untranslated procedure).
    bool InvokeWalked(TProcedure& proc, const translated::Call& call, translated::Slot* arguments,
                      translated::Slot& result);
    bool InvokeHost(const translated::Call& call, translated::Slot* arguments, translated::Slot& result);
    static bool Lendable(const translated::Call& call, const translated::Slot* arguments, uint32_t i);
    // The variable an object or record lives in: a global, an element (its index checked) or
    // a local value record.
    bool VariableAt(const translated::Object& place, translated::Slot* frame, TIfVariant*& variable);
    // Checks the index of the element a place names.
    bool ElementFound(const translated::Object& place, translated::Slot* frame);
    // The object a member is used on, or the error of a missing or freed one.
    bool LiveObject(const translated::Object& object, translated::Slot* frame, TObjectInstance*& instance);
    // The object found through `object`, which may be missing or freed.
    bool ObjectAt(const translated::Object& object, translated::Slot* frame, TObjectInstance*& instance);
    // The error of an object found through `object` that is missing or freed.
    bool Alive(const TObjectInstance* instance, const translated::Object& object);
    // The field of a live object, or the global a with statement's member stands for once its
    // object is NIL.
    bool FieldAt(const translated::Object& object, uint32_t field, translated::Slot* frame,
                 TIfVariant*& variable);
    // The same, held by `hold` (a call may free the object meanwhile).
    bool HeldFieldAt(const translated::Object& object, uint32_t field, translated::Slot* frame,
                     TIfVariant*& variable, TValuePin& hold);
    // The field a path leads to from a record, or an "out of range" error for its element.
    bool PartAt(const translated::Object& record, const std::vector<uint32_t>& path, translated::Slot* frame,
                TIfVariant*& variable);
    // The method a call runs for an object of this class.
    TProcedure* Dispatch(const translated::Call& call, TTypeRec* cls) const;
    // The index of an element of a global array, or an "out of range" error.
    bool IndexAt(const TIfVariant& array, const translated::Expression& index, translated::Slot* frame,
                 size_t& i);
    // From an array to the element each of `indices` leads to in turn (an array held in it, or a
    // plain value lent out as a variable), held on to while later indices are read and the
    // element is used (a call may let it go), or an "out of range" error.
    bool HeldElement(const std::vector<translated::Expression>& indices, translated::Slot* frame,
                     TIfVariant*& array, TValuePin& hold);
    // The handler is called inline here, where translated code calls it before every statement.
    bool HookAt(int32_t cursor) {
        m_tokens->SetCursor(cursor);
        if (m_hookLog || !StatementHandler) return StatementHook();
        return AskHandler();
    }
    bool FailAt(int32_t cursor, uint16_t code) {
        m_tokens->SetCursor(cursor);
        return Fail(code);
    }

    // Classes.
    void RegisterTObject();
    void AddProperties(TObjectInstance& instance, TTypeRec* cls);
    TTypeRec* ParseClass(std::string_view declaredName);
    bool ParseClassFields(TTypeRec* cls, uint16_t visibility);
    bool ParseClassMethod(TTypeRec* cls, uint16_t visibility);
    bool ParseClassProperty(TTypeRec* cls, uint16_t visibility);
    bool ReadMethodBody(TIfTokenKind keyword, TTypeRec* cls);
    TIfVariantPtr ReadProperty(TIfVariant& access);
    bool WriteProperty(TIfVariant& access, TIfVariant* value);
    TIfVariantPtr SelfValue(const TProcedure& method, TObjectInstance* instance);
    bool ClassTypeDesignator(Designator& d, const TWithList& with, TIFNamedVariableList* locals,
                             TTypeRec* cls);
    bool Construct(Designator& d, const TWithList& with, TIFNamedVariableList* locals, TTypeRec* cls,
                   TProcedure& ctor);
    bool MethodDesignator(Designator& d, const TWithList& with, TIFNamedVariableList* locals,
                          DesignatorMode mode, TProcedure& method, TObjectInstance* instance);
    bool ObjectMember(Designator& d, const TWithList& with, TIFNamedVariableList* locals, DesignatorMode mode,
                      TIfVariant* value);
    bool WithObjectMember(Designator& d, const TWithList& with, TIFNamedVariableList* locals,
                          DesignatorMode mode, TIfVariant* entry, bool& found);
    bool InheritedDesignator(Designator& d, const TWithList& with, TIFNamedVariableList* locals);

    // What the engine learnt about a token of the script the first time it met it, so that
    // loops and calls do not work it out again: what a name resolved to (valid while no type,
    // global or procedure has come since), where a statement starting there ends, where the
    // block it opens closes, and the value of a number literal.
    struct TokenMemo {
        enum NameKind : uint8_t { Unknown, Local, Global, Routine };
        NameKind nameKind = Unknown;
        uint32_t nameIndex = 0;
        size_t declarations = 0;
        int32_t statementEnd = -1;
        int32_t blockCloser = -1;
        int32_t loop = -1; // a loop of the main block: its translation, or kUntranslatable
        TIfVariantPtr literal;
    };
    // The memo of the token under the cursor; none in a declaration's own text.
    TokenMemo* Memo() {
        if (m_tokens != &m_parser) return nullptr;
        const auto cursor = static_cast<size_t>(m_tokens->Cursor());
        return cursor < m_memos.size() ? &m_memos[cursor] : nullptr;
    }
    TokenMemo* NameMemo(const TWithList& with) { return with.empty() ? Memo() : nullptr; }
    size_t DeclarationCount() const { return m_types.Count() + m_globals.Count() + m_procedures.size(); }

    void* m_hostData;
    std::vector<TokenMemo> m_memos; // per token of the script
    TIfPascalParser m_parser;
    TIfPascalParser* m_tokens = &m_parser; // the tokenizer being read: the script's or a declaration's
    std::string m_moduleName = "MAIN";
    bool m_unitMode = false;
    bool m_prepared = false;
    int32_t m_mainBlock = -1;
    TIfStringList m_usedUnits;
    TIFNamedVariableList m_globals;
    TTypeList m_types;
    std::vector<std::unique_ptr<TProcedure>> m_procedures;
    NameIndex m_procedureIndex;
    // Every object made in this run, freed ones too, which variables may still name; in blocks,
    // since a freed one stays to the end of the run.
    std::deque<TObjectInstance> m_objects;
    struct CleanupEntry {
        void* object;
        TCleanupHandler handler;
    };
    std::vector<CleanupEntry> m_cleanup;
    // The procedures under way, innermost last; its room is kept, so a call does not allocate.
    std::vector<TProcedure*> m_callStack;
    // Argument lists of the calls under way, kept for later calls at the same depth, which
    // then find their room there already.
    class FrameLease;
    std::vector<std::unique_ptr<TIFNamedVariableList>> m_frames;
    size_t m_framesInUse = 0;
    // Operands and operators of the expressions being evaluated, innermost on top.
    class ExpressionFrame;
    std::vector<TIfVariant*> m_operands;      // the values, in the order read
    std::vector<TIfVariantPtr> m_temporaries; // the operands' own values (all but a borrowed last one)
    std::vector<TExpressionOperator> m_operators;
    std::vector<std::unique_ptr<translated::Body>> m_translations;
    int32_t m_mainTranslation = -1; // the main block's, by index (or none yet, or none possible)
    // Enumerations a procedure's var section declares, by where their text starts: a later call
    // finds the one its first call declared.
    std::unordered_map<uint32_t, TTypeRec*> m_varSectionEnums;
    // The names those var sections declare as they run: code translated before such a call
    // cannot know them. Found at the first translation.
    std::unordered_set<std::string> m_namesDeclaredLater;
    bool m_namesDeclaredLaterFound = false;
    // Texts of the translated frames and expressions under way, innermost on top; their
    // buffers are kept for later ones.
    std::vector<std::unique_ptr<std::string>> m_texts;
    size_t m_textsInUse = 0;
    // A break or continue of translated code on its way to its loop, and where it stood.
    Jump m_jump = Jump::None;
    int32_t m_jumpAt = -1;
    // While set, statement handler calls are noted here instead of made (a translation
    // learning which ones a skipped statement makes).
    std::vector<int32_t>* m_hookLog = nullptr;
    TIFSError m_error;
    TIFSError m_lastError;
    uint32_t m_nesting = 0;
    uint32_t m_entryDepth = 0;
    uintptr_t m_stackBase = 0;
};

} // namespace corvane::script
