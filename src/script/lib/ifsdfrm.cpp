#include "ifsdfrm.h"

#include "ControlClass.h"
#include "Latin1.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>

namespace corvane::script {

namespace {

using forms::ControlLink;
using forms::TControlCall;
using forms::TMethodEntry;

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
// TControl

// Create(AParent): puts SELF's native control into AParent's and registers it for cleanup.
uint16_t CreateControl(TIfPasScript& engine, TProcedure& ctor, TObjectInstance* self, TIfVariant* fcontrol,
                       TIFNamedVariableList& args) {
    QWidget* control = forms::ControlBeingMade(engine, fcontrol);
    if (!control) return ECommandNotSupported;
    TIfVariant* parentValue = lib::Arg(args, 1);
    QWidget* parent = nullptr;
    if (TObjectInstance* parentObject = parentValue->v.object) {
        parent = forms::LiveControl(engine,
                                    engine.FindObjectMember(parentObject, ctor.classType, "FCONTROL", true));
        if (!parent) return ETypeMismatch;
        if (!ControlLink::Of(parent)->CanHoldControls() || parent == control || control->isAncestorOf(parent))
            return ECommandNotSupported;
    }
    if (parent) {
        control->setParent(parent);
        control->setVisible(ControlLink::Of(control)->VisibleWish());
    }
    if (TIfVariant* field = engine.FindObjectMember(self, ctor.classType, "FPARENT", true))
        AssignValue(field, parentValue);
    if (!engine.HasCleanupEntry(control, forms::FreeControl))
        engine.AddCleanupEntry(control, forms::FreeControl);
    return ENoError;
}

// Later calls on the object find no control: 32772.
uint16_t Destroy(TControlCall& call) {
    call.engine.RemoveCleanupEntry(&call.control);
    call.fcontrol.v.resource = {};
    forms::FreeControl(nullptr, &call.control);
    return ENoError;
}

uint16_t SetBounds(TControlCall& call) {
    call.control.move(static_cast<int>(call.Integer(0)), static_cast<int>(call.Integer(1)));
    call.control.resize(static_cast<int>(std::max<int64_t>(call.Integer(2), 0)),
                        static_cast<int>(std::max<int64_t>(call.Integer(3), 0)));
    return ENoError;
}

uint16_t GetColor(TControlCall& call) {
    WriteInteger(call.result, forms::ColorToScript(call.control.palette().color(call.link.BackgroundRole())));
    return ENoError;
}

uint16_t SetColor(TControlCall& call) {
    QPalette palette = call.control.palette();
    palette.setColor(call.link.BackgroundRole(), forms::ColorFromScript(call.Integer(0)));
    call.control.setPalette(palette);
    call.control.setAutoFillBackground(true);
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
    if (call.link.IsForm())
        call.control.setVisible(call.Boolean(0));
    else
        call.link.SetVisibleWish(call.Boolean(0));
    return ENoError;
}

uint16_t GetEnabled(TControlCall& call) {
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
    QFont font = call.control.font();
    font.setFamily(fromBytes(call.Text(0)));
    call.control.setFont(font);
    return ENoError;
}

// Sizes are points; a negative size is a height in pixels.
uint16_t GetFontSize(TControlCall& call) {
    const QFont font = call.control.font();
    WriteInteger(call.result, font.pointSize() > 0 ? font.pointSize() : -font.pixelSize());
    return ENoError;
}

uint16_t SetFontSize(TControlCall& call) {
    const int64_t size = call.Integer(0);
    QFont font = call.control.font();
    if (size > 0) font.setPointSize(static_cast<int>(std::min<int64_t>(size, 4096)));
    if (size < 0) font.setPixelSize(static_cast<int>(std::min<int64_t>(-size, 4096)));
    call.control.setFont(font);
    return ENoError;
}

uint16_t GetFontColor(TControlCall& call) {
    WriteInteger(call.result, forms::ColorToScript(call.control.palette().color(call.link.TextRole())));
    return ENoError;
}

uint16_t SetFontColor(TControlCall& call) {
    QPalette palette = call.control.palette();
    palette.setColor(call.link.TextRole(), forms::ColorFromScript(call.Integer(0)));
    call.control.setPalette(palette);
    return ENoError;
}

enum FontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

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
    font.setBold(style & fsBold);
    font.setItalic(style & fsItalic);
    font.setUnderline(style & fsUnderline);
    font.setStrikeOut(style & fsStrikeOut);
    call.control.setFont(font);
    return ENoError;
}

constexpr TMethodEntry kControlMethods[] = {
    {"!SETBOUNDS", SetBounds},       {"!DESTROY", Destroy},
    {"!GETCOLOR", GetColor},         {"!SETCOLOR", SetColor},
    {"!GETLEFT", GetLeft},           {"!GETTOP", GetTop},
    {"!GETWIDTH", GetWidth},         {"!GETHEIGHT", GetHeight},
    {"!SETLEFT", SetLeft},           {"!SETTOP", SetTop},
    {"!SETWIDTH", SetWidth},         {"!SETHEIGHT", SetHeight},
    {"!GETVISIBLE", GetVisible},     {"!SETVISIBLE", SetVisible},
    {"!GETENABLED", GetEnabled},     {"!SETENABLED", SetEnabled},
    {"!GETFONTNAME", GetFontName},   {"!SETFONTNAME", SetFontName},
    {"!GETFONTSIZE", GetFontSize},   {"!SETFONTSIZE", SetFontSize},
    {"!GETFONTCOLOR", GetFontColor}, {"!SETFONTCOLOR", SetFontColor},
    {"!GETFONTSTYLE", GetFontStyle}, {"!SETFONTSTYLE", SetFontStyle},
};

// ---------------------------------------------------------------------------------------------
// TForm

// The window's flags, keeping it shown when it was.
void SetWindowFlags(QWidget& window, Qt::WindowFlags flags) {
    const bool shown = window.isVisible();
    window.setWindowFlags(flags);
    if (shown) window.show();
}

enum BorderStyle : uint8_t { bsNone = 0, bsSingle = 1, bsDialog = 2, bsSizeable = 3 };

uint16_t GetBorderStyle(TControlCall& call) {
    const Qt::WindowFlags flags = call.control.windowFlags();
    const Qt::WindowType type = call.control.windowType();
    uint8_t style = bsNone;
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
    if (style < bsNone || style > bsSizeable) return ENoError;
    Qt::WindowFlags flags = call.control.windowFlags() & ~(Qt::WindowType_Mask | Qt::FramelessWindowHint |
                                                           Qt::MSWindowsFixedSizeDialogHint);
    flags |= style == bsDialog ? Qt::Dialog : Qt::Window;
    if (style == bsNone) flags |= Qt::FramelessWindowHint;
    if (style == bsSingle || style == bsDialog) flags |= Qt::MSWindowsFixedSizeDialogHint;
    SetWindowFlags(call.control, flags);
    return ENoError;
}

enum BorderIcon : uint8_t { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };

// Until a script chooses, the window has the platform's usual buttons: all three.
uint16_t GetBorderIcons(TControlCall& call) {
    const Qt::WindowFlags flags = call.control.windowFlags();
    uint8_t icons = biSystemMenu | biMinimize | biMaximize;
    if (flags & Qt::CustomizeWindowHint)
        icons = (flags & Qt::WindowSystemMenuHint ? biSystemMenu : 0) |
                (flags & Qt::WindowMinimizeButtonHint ? biMinimize : 0) |
                (flags & Qt::WindowMaximizeButtonHint ? biMaximize : 0);
    WriteInteger(call.result, icons);
    return ENoError;
}

uint16_t SetBorderIcons(TControlCall& call) {
    const int64_t icons = call.Integer(0);
    Qt::WindowFlags flags =
        call.control.windowFlags() &
        ~(Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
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
    call.control.close();
    return ENoError;
}

uint16_t Center(TControlCall& call) {
    call.link.CenterOnNextShow();
    return ENoError;
}

// The control must be able to take the focus; one outside this window is left alone.
uint16_t SetActiveControl(TControlCall& call) {
    TObjectInstance* object = call.Arg(0)->v.object;
    TTypeRec* controlClass = call.engine.FindType("TCONTROL");
    QWidget* target =
        object ? forms::LiveControl(call.engine,
                                    call.engine.FindObjectMember(object, controlClass, "FCONTROL", true))
               : nullptr;
    if (!target || target->focusPolicy() == Qt::NoFocus || !target->isEnabled()) return ECommandNotSupported;
    if (call.control.isAncestorOf(target)) target->setFocus(Qt::OtherFocusReason);
    return ENoError;
}

constexpr TMethodEntry kFormMethods[] = {
    {"!GETBORDERICONS", GetBorderIcons},
    {"!SETBORDERICONS", SetBorderIcons},
    {"!SETBORDERSTYLE", SetBorderStyle},
    {"!GETBORDERSTYLE", GetBorderStyle},
    {"!SETCOLOR", SetColor},
    {"!GETCOLOR", GetColor},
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
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
    return engine.CurrentErrorCode();
}

} // namespace

void RegisterFormClasses(TIfPasScript& engine) {
    RegisterConstants(engine, {{"fsBold", fsBold},
                               {"fsItalic", fsItalic},
                               {"fsUnderline", fsUnderline},
                               {"fsStrikeOut", fsStrikeOut}});
    engine.RegisterNamedType("TNotifyEvent", "procedure(Sender: TObject);");
    engine.RegisterNamedType("TCloseQueryEvent", "procedure(Sender: TObject; Var CanClose: Boolean);");
    engine.RegisterNamedType("TKeyPressEvent", "procedure(Sender: TObject; var Key: Char);");
    engine.RegisterHostClass("TControl", kControlClass,
                             forms::ControlClassHandler(kControlMethods, CreateControl, false));
    engine.RegisterHostRoutine(ProcessMessages, "procedure ProcessMessages;");
    RegisterConstants(
        engine,
        {{"bsNone", bsNone}, {"bsSingle", bsSingle}, {"bsDialog", bsDialog}, {"bsSizeable", bsSizeable}});
    RegisterConstants(
        engine, {{"BiSystemMenu", biSystemMenu}, {"biMinimize", biMinimize}, {"biMaximize", biMaximize}});
    engine.RegisterHostClass("TForm", kFormClass, forms::ControlClassHandler(kFormMethods, CreateForm, true));
}

} // namespace corvane::script
