/*
 * Turns a table of methods into one host routine for a control class, and builds the native widget
 * behind a script object. A call takes SELF from the first argument, finds its FCONTROL field, and
 * then either goes to the create function or resolves the live widget and its link before the
 * table is searched by name. Construction needs FCONTROL filled before the parent class's
 * constructor runs.
 */
#include "script/lib/ControlClassHandler.h"

#include <QWidget>

#include <memory>

namespace corvane::script::forms {

THostRoutine ControlClassHandler(std::span<const TMethodEntry> methods, TCreateMethod create,
                                 bool windowsOnly) {
    return [methods, create, windowsOnly](TIfPasScript& engine, void*, TProcedure& proc, TIfVariant* result,
                                          TIFNamedVariableList& args) -> uint16_t {
        TObjectInstance* self = lib::Arg(args, 0)->v.object;
        TIfVariant* fcontrol =
            self ? engine.FindObjectMember(self, proc.classType, "FCONTROL", true) : nullptr;
        if (!fcontrol) return ECommandNotSupported;
        // Create is split off before the live check because its widget does not exist yet.
        if (proc.name == "!CREATE") return create(engine, proc, self, fcontrol, args);
        QWidget* control = LiveControl(engine, fcontrol);
        ControlLink* link = ControlLink::Of(control);
        if (!link || (windowsOnly && !link->IsForm())) return ECommandNotSupported;
        TControlCall call{engine, *fcontrol, *control, *link, result, args};
        for (const TMethodEntry& method : methods)
            if (method.name == proc.name) return method.run(call);
        return ECommandNotSupported;
    };
}

uint16_t ConstructControl(TIfPasScript& engine, TProcedure& ctor, TObjectInstance* self, TIfVariant* fcontrol,
                          TIFNamedVariableList& args, ControlKind kind) {
    TTypeRec* base = ctor.classType->classType->parent;
    TProcedure* inherited = engine.FindMethod(base, "CREATE", true, nullptr);
    if (!inherited) return ECommandNotSupported;
    // Holds the widget until the inherited constructor has succeeded; an early return or an
    // exception deletes it.
    std::unique_ptr<QWidget> control(CreateNativeControl(kind, engine, self));
    StoreControl(fcontrol, control.get());
    TIFNamedVariableList inheritedArgs;
    TIfVariantPtr selfValue = NewValue(base);
    selfValue->v.object = self;
    inheritedArgs.Add(std::move(selfValue), "SELF");
    inheritedArgs.Add(kind == ControlKind::Form ? NewValue(base) : CloneValue(*args.Value(1)), "APARENT");
    {
        // The new widget has no cleanup entry yet, so ControlBeingMade recognises it through this
        // mark while the constructor runs.
        MakingControl making(control.get());
        engine.InvokeProcedure(*inherited, inheritedArgs);
    }
    if (const uint16_t code = engine.CurrentErrorCode()) {
        // The widget dies with the unique_ptr on return, so the field must not keep its address.
        fcontrol->v.resource = {};
        return code;
    }
    control.release(); // owned by its cleanup entry now
    return ENoError;
}

} // namespace corvane::script::forms
