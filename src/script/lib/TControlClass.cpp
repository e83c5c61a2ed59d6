/*
 * Gives script control objects their common behaviour on Qt widgets: parent, bounds, visibility,
 * enabling, font and colours. CreateControl attaches a new widget to its parent and registers it
 * for cleanup. From then on a method call comes with a TControlCall that carries the widget, its
 * link, the arguments and the result, and the handler found in the ControlMethods table returns an
 * engine code. Destroy withdraws the cleanup entry and frees the widget.
 */
#include "script/lib/TControlClass.h"

#include "platform/Latin1.h"

#include <QWidget>

#include <algorithm>

namespace corvane::script::forms {

namespace {

// Later calls on the object find no control: 32772.
uint16_t Destroy(TControlCall& call) {
    // Freeing comes last, because call.control refers to the widget itself. The cleanup entry is
    // withdrawn before that, so the engine does not free the widget again.
    call.engine.RemoveCleanupEntry(&call.control);
    call.fcontrol.v.resource = {};
    FreeControl(nullptr, &call.control);
    return ENoError;
}

// Arguments are left, top, width and height. Positions may be negative, but a negative width or
// height is raised to 0.
uint16_t SetBounds(TControlCall& call) {
    call.control.move(static_cast<int>(call.Integer(0)), static_cast<int>(call.Integer(1)));
    call.control.resize(static_cast<int>(std::max<int64_t>(call.Integer(2), 0)),
                        static_cast<int>(std::max<int64_t>(call.Integer(3), 0)));
    return ENoError;
}

uint16_t GetLeft(TControlCall& call) {
    WriteInteger(call.result, call.control.x());
    return ENoError;
}
uint16_t GetTop(TControlCall& call) {
    WriteInteger(call.result, call.control.y());
    return ENoError;
}
uint16_t GetWidth(TControlCall& call) {
    WriteInteger(call.result, call.control.width());
    return ENoError;
}
uint16_t GetHeight(TControlCall& call) {
    WriteInteger(call.result, call.control.height());
    return ENoError;
}
uint16_t SetLeft(TControlCall& call) {
    // Qt moves both coordinates at once, so the current one is passed back for the axis that
    // stays. The other single-axis setters do the same.
    call.control.move(static_cast<int>(call.Integer(0)), call.control.y());
    return ENoError;
}
uint16_t SetTop(TControlCall& call) {
    call.control.move(call.control.x(), static_cast<int>(call.Integer(0)));
    return ENoError;
}
uint16_t SetWidth(TControlCall& call) {
    call.control.resize(static_cast<int>(std::max<int64_t>(call.Integer(0), 0)), call.control.height());
    return ENoError;
}
uint16_t SetHeight(TControlCall& call) {
    call.control.resize(call.control.width(), static_cast<int>(std::max<int64_t>(call.Integer(0), 0)));
    return ENoError;
}

// A window is visible when shown; a control when it is to be shown inside its parent.
uint16_t GetVisible(TControlCall& call) {
    WriteBoolean(call.result, call.link.IsForm() ? call.control.isVisible() : call.link.VisibleWish());
    return ENoError;
}

uint16_t SetVisible(TControlCall& call) {
    // A form is shown or hidden directly. For a control the wish is recorded in its link, which is
    // also what CreateControl applies when the control gets its parent.
    if (call.link.IsForm())
        call.control.setVisible(call.Boolean(0));
    else
        call.link.SetVisibleWish(call.Boolean(0));
    return ENoError;
}

uint16_t GetEnabled(TControlCall& call) {
    // This attribute holds the control's own setting. isEnabled would also be false for an enabled
    // control inside a disabled parent.
    WriteBoolean(call.result, !call.control.testAttribute(Qt::WA_ForceDisabled));
    return ENoError;
}

uint16_t SetEnabled(TControlCall& call) {
    call.control.setEnabled(call.Boolean(0));
    return ENoError;
}

uint16_t GetFontName(TControlCall& call) {
    WriteText(call.result, toBytes(call.control.font().family()));
    return ENoError;
}

uint16_t SetFontName(TControlCall& call) {
    // Font setters change a copy of the current font and set it back, so the properties they do
    // not touch are kept.
    QFont font = call.control.font();
    font.setFamily(fromBytes(call.Text(0)));
    call.control.setFont(font);
    return ENoError;
}

// Sizes are points; a negative size is a height in pixels.
uint16_t GetFontSize(TControlCall& call) {
    const QFont font = call.control.font();
    // Qt reports a point size of -1 for a font sized in pixels. After a size of -16, pointSize is
    // -1 and pixelSize is 16, so the script reads -16 back.
    WriteInteger(call.result, font.pointSize() > 0 ? font.pointSize() : -font.pixelSize());
    return ENoError;
}

uint16_t SetFontSize(TControlCall& call) {
    const int64_t size = call.Integer(0);
    QFont font = call.control.font();
    // Zero matches neither line and keeps the current size. Both directions are capped at 4096,
    // which also keeps the value within int.
    if (size > 0) font.setPointSize(static_cast<int>(std::min<int64_t>(size, 4096)));
    if (size < 0) font.setPixelSize(static_cast<int>(std::min<int64_t>(-size, 4096)));
    call.control.setFont(font);
    return ENoError;
}

uint16_t GetFontColor(TControlCall& call) {
    // The link names the palette role that holds the text colour, so getter and setter must both
    // ask it to stay in step.
    WriteInteger(call.result, ColorToScript(call.control.palette().color(call.link.TextRole())));
    return ENoError;
}

uint16_t SetFontColor(TControlCall& call) {
    QPalette palette = call.control.palette();
    palette.setColor(call.link.TextRole(), ColorFromScript(call.Integer(0)));
    call.control.setPalette(palette);
    return ENoError;
}

uint16_t GetFontStyle(TControlCall& call) {
    const QFont font = call.control.font();
    WriteInteger(call.result, (font.bold() ? fsBold : 0) | (font.italic() ? fsItalic : 0) |
                                  (font.underline() ? fsUnderline : 0) |
                                  (font.strikeOut() ? fsStrikeOut : 0));
    return ENoError;
}

uint16_t SetFontStyle(TControlCall& call) {
    const int64_t style = call.Integer(0);
    QFont font = call.control.font();
    // The four flags replace the whole style: a bit missing from the number switches that
    // attribute off, and 0 gives a plain font.
    font.setBold(style & fsBold);
    font.setItalic(style & fsItalic);
    font.setUnderline(style & fsUnderline);
    font.setStrikeOut(style & fsStrikeOut);
    call.control.setFont(font);
    return ENoError;
}

} // namespace

// Finishes the construction of a control: checks the parent, attaches the widget, stores the
// parent in the script object and registers the cleanup. The parent checks come before the first
// change, so a refused parent leaves the widget where it was. A parent argument without an object
// is allowed and leaves the widget unattached.
uint16_t CreateControl(TIfPasScript& engine, TProcedure& ctor, TObjectInstance* self, TIfVariant* fcontrol,
                       TIFNamedVariableList& args) {
    QWidget* control = ControlBeingMade(engine, fcontrol);
    if (!control) return ECommandNotSupported;
    TIfVariant* parentValue = lib::Arg(args, 1);
    QWidget* parent = nullptr;
    if (TObjectInstance* parentObject = parentValue->v.object) {
        parent = LiveControl(engine, engine.FindObjectMember(parentObject, ctor.classType, "FCONTROL", true));
        // The parent object exists but has no live widget, for example because it was destroyed.
        if (!parent) return ETypeMismatch;
        // Besides parents that cannot hold controls, this refuses the control itself and its own
        // descendants, since either would make a loop in the widget tree.
        if (!ControlLink::Of(parent)->CanHoldControls() || parent == control || control->isAncestorOf(parent))
            return ECommandNotSupported;
    }
    if (parent) {
        control->setParent(parent);
        // Qt hides a widget when its parent changes, so the wanted visibility has to be applied
        // again afterwards.
        control->setVisible(ControlLink::Of(control)->VisibleWish());
    }
    if (TIfVariant* field = engine.FindObjectMember(self, ctor.classType, "FPARENT", true))
        AssignValue(field, parentValue);
    // The test keeps a widget that already has an entry from being registered, and later freed,
    // twice.
    if (!engine.HasCleanupEntry(control, FreeControl)) engine.AddCleanupEntry(control, FreeControl);
    return ENoError;
}

uint16_t GetBackgroundColor(TControlCall& call) {
    WriteInteger(call.result, ColorToScript(call.control.palette().color(call.link.BackgroundRole())));
    return ENoError;
}

uint16_t SetBackgroundColor(TControlCall& call) {
    QPalette palette = call.control.palette();
    palette.setColor(call.link.BackgroundRole(), ColorFromScript(call.Integer(0)));
    call.control.setPalette(palette);
    // Without this, a plain child widget does not paint its own background, and the new colour
    // would not show.
    call.control.setAutoFillBackground(true);
    return ENoError;
}

namespace {

// Pairs script method names with handlers of one common signature. CreateControl takes other
// arguments, so the constructor is not listed here.
constexpr TMethodEntry kMethods[] = {
    {"!SETBOUNDS", SetBounds},
    {"!DESTROY", Destroy},
    {"!GETCOLOR", GetBackgroundColor},
    {"!SETCOLOR", SetBackgroundColor},
    {"!GETLEFT", GetLeft},
    {"!GETTOP", GetTop},
    {"!GETWIDTH", GetWidth},
    {"!GETHEIGHT", GetHeight},
    {"!SETLEFT", SetLeft},
    {"!SETTOP", SetTop},
    {"!SETWIDTH", SetWidth},
    {"!SETHEIGHT", SetHeight},
    {"!GETVISIBLE", GetVisible},
    {"!SETVISIBLE", SetVisible},
    {"!GETENABLED", GetEnabled},
    {"!SETENABLED", SetEnabled},
    {"!GETFONTNAME", GetFontName},
    {"!SETFONTNAME", SetFontName},
    {"!GETFONTSIZE", GetFontSize},
    {"!SETFONTSIZE", SetFontSize},
    {"!GETFONTCOLOR", GetFontColor},
    {"!SETFONTCOLOR", SetFontColor},
    {"!GETFONTSTYLE", GetFontStyle},
    {"!SETFONTSTYLE", SetFontStyle},
};

} // namespace

// The span points to a constant array with static lifetime, so callers may keep it.
std::span<const TMethodEntry> ControlMethods() {
    return kMethods;
}

} // namespace corvane::script::forms
