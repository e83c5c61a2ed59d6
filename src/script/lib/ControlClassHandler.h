// What the handlers of the control classes share: finding SELF's native control, running
// a method from a table, and constructing a control.
#pragma once

#include "script/lib/ControlLink.h"
#include "script/lib/RoutineSupport.h"

#include <span>
#include <string>
#include <string_view>

class QWidget;

namespace corvane::script::forms {

// One method call on a live native control.
struct TControlCall {
    TIfPasScript& engine;
    TIfVariant& fcontrol;
    QWidget& control;
    ControlLink& link;
    TIfVariant* result;
    TIFNamedVariableList& args;

    // Argument n after SELF, from 0.
    TIfVariant* Arg(uint32_t n) const { return lib::Arg(args, n + 1); }
    int64_t Integer(uint32_t n) const { return ReadInteger(Arg(n)); }
    bool Boolean(uint32_t n) const { return ReadBoolean(Arg(n)); }
    std::string Text(uint32_t n) const { return lib::TextArg(args, n + 1); }
};

struct TMethodEntry {
    std::string_view name; // upper case with the leading '!'
    uint16_t (*run)(TControlCall& call);
};

// Creates SELF's native control (or checks it, for TControl): gives 0 or an error code.
using TCreateMethod = uint16_t (*)(TIfPasScript& engine, TProcedure& ctor, TObjectInstance* self,
                                   TIfVariant* fcontrol, TIFNamedVariableList& args);

// The handler of a control class: finds FControl in SELF (searched from the method's class;
// none: 32772), runs Create with `create`, and every other method from the table on SELF's
// live native control (none, or not a window when `windowsOnly`: 32772).
THostRoutine ControlClassHandler(std::span<const TMethodEntry> methods, TCreateMethod create,
                                 bool windowsOnly);

// The constructor of a form or standard control: makes the native control of `kind`, stores it
// in FControl and calls the parent class's Create with the parent argument (none for windows).
uint16_t ConstructControl(TIfPasScript& engine, TProcedure& ctor, TObjectInstance* self, TIfVariant* fcontrol,
                          TIFNamedVariableList& args, ControlKind kind);

} // namespace corvane::script::forms
