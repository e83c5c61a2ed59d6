/*
 * Declares the script classes TControl and TForm and implements what TForm adds: border style and
 * icons, caption, closing, centring and focus. Border settings are not stored separately but are
 * written into the Qt window flags and worked out from them again, so each getter must mirror its
 * setter. TControl's own methods come from ControlMethods and CreateControl. RegisterFormClasses
 * registers constants, event types and classes in the order they depend on each other, together
 * with ProcessMessages, which lets window events run while a script is busy.
 */
#include "script/lib/ifsdfrm.h"

#include "platform/Latin1.h"
#include "script/lib/ControlClassHandler.h"
#include "script/lib/TControlClass.h"

#include <QApplication>
#include <QWidget>

namespace corvane::script {

namespace {

using forms::TControlCall;
using forms::TMethodEntry;

// FControl holds the native control, and SetActiveControl looks it up by name, so renaming it here
// breaks that lookup. The event properties read and write their fields directly, so assigning a
// handler calls no method of the host.
constexpr std::string_view kControlClass = R"(class(TObject)
private
  FParent: TControl;
protected
  FOnKeyPress: TKeyPressEvent;
  FOnCloseQuery: TCloseQueryEvent;
  FOnChange, FOnClick, FOnDblClick: TNotifyEvent;
  FControl: ResourcePointer;
  procedure SetEnabled(B: Boolean); virtual;
  function GetEnabled: Boolean; virtual;
  procedure SetColor(I: Longint); virtual;
  function GetColor: Longint; virtual;
  procedure SetLeft(I: Integer); virtual;
  procedure SetTop(I: Integer); virtual;
  procedure SetWidth(I: Integer); virtual;
  procedure SetHeight(I: Integer); virtual;
  function GetLeft: Integer; virtual;
  function GetTop: Integer; virtual;
  function GetWidth: Integer; virtual;
  function GetHeight: Integer; virtual;
  function GetVisible: Boolean; virtual;
  procedure SetVisible(b: Boolean); virtual;
  function GetFontName: string;
  function GetFontSize: Integer;
  function GetFontColor: Integer;
  function GetFontStyle: Byte;
  procedure SetFontName(s: string);
  procedure SetFontSize(i: Integer);
  procedure SetFontColor(i: Integer);
  procedure SetFontStyle(b: Byte);
public
  constructor Create(AParent: TControl);
  procedure SetBounds(Left, Top, Width, Height: Integer);
  property Color: Longint read GetColor write SetColor;
  property Parent: TControl read FParent;
  property Left: Integer read GetLeft write SetLeft;
  property Top: Integer read GetTop write SetTop;
  property Width: Integer read GetWidth write SetWidth;
  property Height: Integer read GetHeight write SetHeight;
  property Visible: Boolean read GetVisible write SetVisible;
  property OnClick: TNotifyEvent read FOnClick write FOnClick;
  property OnKeyPress: TKeyPressEvent read FOnKeyPress write FOnKeyPress;
  property OnChange: TNotifyEvent read FOnChange write FOnChange;
  property OnDblClick: TNotifyEvent read FOnDblClick write FOnDblClick;
  property OnCloseQuery: TCloseQueryEvent read FOnCloseQuery write FOnCloseQuery;
  destructor Destroy; override;
  property FontName: string read GetFontName write SetFontName;
  property FontSize: Integer read GetFontSize write SetFontSize;
  property FontColor: Integer read GetFontColor write SetFontColor;
  property FontStyle: Byte read GetFontStyle write SetFontStyle;
  property Enabled: Boolean read GetEnabled write SetEnabled;
end)";

// GetColor and SetColor are declared again, without virtual, and therefore have entries of their
// own in kFormMethods. Unlike TControl's, this constructor takes no parent.
constexpr std::string_view kFormClass = R"(class(TControl)
protected
  function GetBorderIcons: Byte;
  procedure SetBorderIcons(b: Byte);
  procedure SetBorderStyle(b: Byte);
  function GetBorderStyle: Byte;
  procedure SetColor(I: Integer);
  function GetColor: Integer;
  function GetCaption: string;
  procedure SetCaption(s: string);
public
  constructor Create;
  procedure Close;
  property Color: Integer read GetColor write SetColor;
  property BorderStyle: Byte read GetBorderStyle write SetBorderStyle;
  property BorderIcons: Byte read GetBorderIcons write SetBorderIcons;
  property Caption: string read GetCaption write SetCaption;
  procedure Center;
  procedure SetActiveControl(c: TControl);
end)";

void RegisterConstants(TIfPasScript& engine, std::initializer_list<std::pair<const char*, int>> constants) {
    for (const auto& [name, value] : constants)
        if (TIfVariant* constant = engine.RegisterGlobal(name, "Integer", true))
            WriteInteger(constant, value);
}

// ---------------------------------------------------------------------------------------------
// TForm

// The window's flags, keeping it shown when it was.
void SetWindowFlags(QWidget& window, Qt::WindowFlags flags) {
    // Must be read before the flags change, because Qt hides a window when setWindowFlags is
    // called.
    const bool shown = window.isVisible();
    window.setWindowFlags(flags);
    if (shown) window.show();
}

enum BorderStyle : uint8_t { bsNone = 0, bsSingle = 1, bsDialog = 2, bsSizeable = 3 };

uint16_t GetBorderStyle(TControlCall& call) {
    const Qt::WindowFlags flags = call.control.windowFlags();
    // The type is compared as a whole value because Qt::Dialog also contains the Qt::Window bit; a
    // plain bit test would confuse the two.
    const Qt::WindowType type = call.control.windowType();
    uint8_t style = bsNone;
    // The order matters. A frameless window still has the type Qt::Window, and a dialog carries
    // the same fixed-size hint as bsSingle, so those two cases are settled before the hint and the
    // plain window type are looked at.
    if (flags & Qt::FramelessWindowHint)
        style = bsNone;
    else if (type == Qt::Dialog)
        style = bsDialog;
    else if (flags & Qt::MSWindowsFixedSizeDialogHint)
        style = bsSingle;
    else if (type == Qt::Window)
        style = bsSizeable;
    WriteInteger(call.result, style);
    return ENoError;
}

uint16_t SetBorderStyle(TControlCall& call) {
    const int64_t style = call.Integer(0);
    // A number outside 0 to 3 is ignored without an error, and the window stays as it is.
    if (style < bsNone || style > bsSizeable) return ENoError;
    // Clears only what describes the border, so the buttons chosen through SetBorderIcons survive
    // a change of style.
    Qt::WindowFlags flags = call.control.windowFlags() & ~(Qt::WindowType_Mask | Qt::FramelessWindowHint |
                                                           Qt::MSWindowsFixedSizeDialogHint);
    flags |= style == bsDialog ? Qt::Dialog : Qt::Window;
    if (style == bsNone) flags |= Qt::FramelessWindowHint;
    // For bsSingle the result is Qt::Window with this hint, which GetBorderStyle reads back as 1;
    // for bsDialog it is Qt::Dialog with the hint, read back as 2.
    if (style == bsSingle || style == bsDialog) flags |= Qt::MSWindowsFixedSizeDialogHint;
    SetWindowFlags(call.control, flags);
    return ENoError;
}

enum BorderIcon : uint8_t { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };

// Until a script chooses, the window has the platform's usual buttons: all three.
uint16_t GetBorderIcons(TControlCall& call) {
    const Qt::WindowFlags flags = call.control.windowFlags();
    uint8_t icons = biSystemMenu | biMinimize | biMaximize;
    // Only SetBorderIcons sets this hint here, so without it the answer is 1 + 2 + 4 = 7.
    if (flags & Qt::CustomizeWindowHint)
        icons = (flags & Qt::WindowSystemMenuHint ? biSystemMenu : 0) |
                (flags & Qt::WindowMinimizeButtonHint ? biMinimize : 0) |
                (flags & Qt::WindowMaximizeButtonHint ? biMaximize : 0);
    WriteInteger(call.result, icons);
    return ENoError;
}

uint16_t SetBorderIcons(TControlCall& call) {
    const int64_t icons = call.Integer(0);
    // The old buttons are cleared first so that icons left out of the new value disappear. Window
    // type and border hints are kept.
    Qt::WindowFlags flags =
        call.control.windowFlags() &
        ~(Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    // The customize hint turns off Qt's default title bar, so the title has to be asked for
    // explicitly. It also tells GetBorderIcons to read the single flags: 5 sets system menu and
    // maximize and reads back as 5, and 0 leaves a title without these buttons.
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    // The close button has no bit of its own and comes and goes with the system menu.
    if (icons & biSystemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (icons & biMinimize) flags |= Qt::WindowMinimizeButtonHint;
    if (icons & biMaximize) flags |= Qt::WindowMaximizeButtonHint;
    SetWindowFlags(call.control, flags);
    return ENoError;
}

uint16_t GetCaption(TControlCall& call) {
    WriteText(call.result, toBytes(call.control.windowTitle()));
    return ENoError;
}

uint16_t SetCaption(TControlCall& call) {
    call.control.setWindowTitle(fromBytes(call.Text(0)));
    return ENoError;
}

uint16_t Close(TControlCall& call) {
    // Qt sends the window a close event, which can be refused; the script gets ENoError either
    // way.
    call.control.close();
    return ENoError;
}

uint16_t Center(TControlCall& call) {
    // Only leaves a request with the link; the window is not moved by this call.
    call.link.CenterOnNextShow();
    return ENoError;
}

// The control must be able to take the focus; one outside this window is left alone.
uint16_t SetActiveControl(TControlCall& call) {
    TObjectInstance* object = call.Arg(0)->v.object;
    TTypeRec* controlClass = call.engine.FindType("TCONTROL");
    // The script passes an object, not a widget, so its native control is fetched from the
    // FCONTROL member declared by TControl. A nil object gives a null target, which is refused
    // below.
    QWidget* target =
        object ? forms::LiveControl(call.engine,
                                    call.engine.FindObjectMember(object, controlClass, "FCONTROL", true))
               : nullptr;
    // isEnabled is also false when a parent of the control is disabled, so such a control is
    // refused too.
    if (!target || target->focusPolicy() == Qt::NoFocus || !target->isEnabled()) return ECommandNotSupported;
    if (call.control.isAncestorOf(target)) target->setFocus(Qt::OtherFocusReason);
    return ENoError;
}

// Holds only what TForm declares itself; the colour pair reuses the functions shared with
// TControl.
constexpr TMethodEntry kFormMethods[] = {
    {"!GETBORDERICONS", GetBorderIcons},
    {"!SETBORDERICONS", SetBorderIcons},
    {"!SETBORDERSTYLE", SetBorderStyle},
    {"!GETBORDERSTYLE", GetBorderStyle},
    {"!SETCOLOR", forms::SetBackgroundColor},
    {"!GETCOLOR", forms::GetBackgroundColor},
    {"!GETCAPTION", GetCaption},
    {"!SETCAPTION", SetCaption},
    {"!CLOSE", Close},
    {"!CENTER", Center},
    {"!SETACTIVECONTROL", SetActiveControl},
};

uint16_t CreateForm(TIfPasScript& engine, TProcedure& ctor, TObjectInstance* self, TIfVariant* fcontrol,
                    TIFNamedVariableList& args) {
    return forms::ConstructControl(engine, ctor, self, fcontrol, args, forms::ControlKind::Form);
}

// Dispatches the pending window events, where a script window's handlers run, and ends the
// run here when one of them failed.
uint16_t ProcessMessages(TIfPasScript& engine, void*, TProcedure&, TIfVariant*, TIFNamedVariableList&) {
    // Without an application object there are no events to dispatch, and only the engine's current
    // error code is returned.
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
    return engine.CurrentErrorCode();
}

} // namespace

void RegisterFormClasses(TIfPasScript& engine) {
    // The values are single bits, so scripts can add them up for FontStyle: fsBold + fsUnderline
    // is 5.
    RegisterConstants(engine, {{"fsBold", forms::fsBold},
                               {"fsItalic", forms::fsItalic},
                               {"fsUnderline", forms::fsUnderline},
                               {"fsStrikeOut", forms::fsStrikeOut}});
    // The event types come before TControl because its fields and properties are declared with
    // them.
    engine.RegisterNamedType("TNotifyEvent", "procedure(Sender: TObject);");
    engine.RegisterNamedType("TCloseQueryEvent", "procedure(Sender: TObject; Var CanClose: Boolean);");
    engine.RegisterNamedType("TKeyPressEvent", "procedure(Sender: TObject; var Key: Char);");
    engine.RegisterHostClass(
        "TControl", kControlClass,
        forms::ControlClassHandler(forms::ControlMethods(), forms::CreateControl, false));
    engine.RegisterHostRoutine(ProcessMessages, "procedure ProcessMessages;");
    RegisterConstants(
        engine,
        {{"bsNone", bsNone}, {"bsSingle", bsSingle}, {"bsDialog", bsDialog}, {"bsSizeable", bsSizeable}});
    // Bits again, meant to be combined for BorderIcons, whereas the border styles above are plain
    // numbers of which one is chosen.
    RegisterConstants(
        engine, {{"BiSystemMenu", biSystemMenu}, {"biMinimize", biMinimize}, {"biMaximize", biMaximize}});
    // Comes after TControl, from which the class text descends.
    engine.RegisterHostClass("TForm", kFormClass, forms::ControlClassHandler(kFormMethods, CreateForm, true));
}

} // namespace corvane::script
