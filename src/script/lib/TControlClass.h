// The methods of TControl, the base of every script control: position, size, colour,
// visibility, enabling, font, and its constructor and destructor.
#pragma once

#include "script/lib/ControlClassHandler.h"

namespace corvane::script::forms {

enum FontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// Create(AParent): puts SELF's native control into AParent's and registers it for cleanup.
uint16_t CreateControl(TIfPasScript& engine, TProcedure& ctor, TObjectInstance* self, TIfVariant* fcontrol,
                       TIFNamedVariableList& args);
// Every other method, by name.
std::span<const TMethodEntry> ControlMethods();

// The background colour, shared with TForm's own Color.
uint16_t GetBackgroundColor(TControlCall& call);
uint16_t SetBackgroundColor(TControlCall& call);

} // namespace corvane::script::forms
