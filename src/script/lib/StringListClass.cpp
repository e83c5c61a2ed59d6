/*
 * Backs the script class TIfStringList with native lists. Every method call arrives at ListMethod,
 * which finds the native list through the object's DATA field and picks the action by method name.
 * Create registers the list for cleanup with the engine, and that entry also serves as proof that
 * the pointer is still live: without it, the other methods refuse to run.
 */
#include "script/lib/StringListClass.h"

#include "script/lib/RoutineSupport.h"

#include <memory>
#include <optional>

namespace corvane::script {

namespace {

constexpr std::string_view kClass = R"(class(TObject)
private
  data: ResourcePointer;
public
  constructor Create;
  destructor Destroy; override;
  procedure Clear;
  function GetItem(I: Integer): string;
  procedure SetItem(I: Integer; S: string);
  function Count: Integer;
  function Add(s: string): Integer;
  procedure Delete(I: Integer);
end)";

// Also serves as the key with which cleanup entries of this kind are looked up.
void FreeList(void*, void* list) {
    delete static_cast<TIfStringList*>(list);
}

// Index argument n, or none when it is outside the list.
std::optional<uint32_t> Index(TIFNamedVariableList& args, uint32_t n, const TIfStringList& list) {
    // Indexes count from 0, so a list of 3 accepts 0 to 2.
    const int64_t i = ReadInteger(lib::Arg(args, n));
    if (i < 0 || i >= list.Count()) return std::nullopt;
    return static_cast<uint32_t>(i);
}

uint16_t ListMethod(TIfPasScript& engine, TProcedure& proc, TIfVariant* result, TIFNamedVariableList& args) {
    TObjectInstance* self = lib::Arg(args, 0)->v.object;
    TIfVariant* data = self ? engine.FindObjectMember(self, proc.classType, "DATA", true) : nullptr;
    if (!data || data->Kind() != TypeKind::ResourcePointer) return ECommandNotSupported;
    if (proc.name == "!CREATE") {
        auto list = std::make_unique<TIfStringList>();
        // The list is released only after the entry exists. If adding the entry throws, the
        // unique_ptr still frees the list.
        engine.AddCleanupEntry(list.get(), FreeList);
        data->v.resource = {list.release(), nullptr};
        return ENoError;
    }
    auto* list = static_cast<TIfStringList*>(data->v.resource.first);
    // Catches a method called before Create or after Destroy, as well as a pointer whose entry is
    // gone.
    if (!list || !engine.HasCleanupEntry(list, FreeList)) return EClassNotCreated;
    const std::string& name = proc.name;
    if (name == "!DESTROY") {
        // The entry goes first, so the engine's cleanup cannot free the list a second time. The
        // field is then emptied, so later calls fail the check above.
        engine.RemoveCleanupEntry(list);
        delete list;
        data->v.resource = {};
    } else if (name == "!CLEAR") {
        list->Clear();
    } else if (name == "!GETITEM") {
        const std::optional<uint32_t> i = Index(args, 1, *list);
        // An index outside the list reads as an empty text; SETITEM and DELETE silently ignore
        // one.
        WriteText(result, i ? list->Get(*i) : std::string());
    } else if (name == "!SETITEM") {
        if (const std::optional<uint32_t> i = Index(args, 1, *list)) list->Set(*i, lib::TextArg(args, 2));
    } else if (name == "!COUNT") {
        WriteInteger(result, list->Count());
    } else if (name == "!ADD") {
        // The count before adding is the new item's index: the first Add returns 0.
        WriteInteger(result, list->Count());
        list->Add(lib::TextArg(args, 1));
    } else if (name == "!DELETE") {
        if (const std::optional<uint32_t> i = Index(args, 1, *list)) list->Delete(*i);
    }
    return ENoError;
}

} // namespace

void RegisterStringListClass(TIfPasScript& engine) {
    engine.RegisterHostClass(
        "TIfStringList", kClass,
        [](TIfPasScript& e, void*, TProcedure& proc, TIfVariant* result, TIFNamedVariableList& args) {
            // Copying texts can run out of memory, which the guard turns into an engine error
            // code.
            return lib::WithMemoryGuard([&] { return ListMethod(e, proc, result, args); });
        });
}

} // namespace corvane::script
