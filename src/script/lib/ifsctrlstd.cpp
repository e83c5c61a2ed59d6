/*
 * Gives scripts four Qt widgets as Pascal classes. Each class is a declaration text, a table that
 * maps its accessor names to functions, and a constructor that passes the widget's kind to
 * ConstructControl. When a script uses a property, the accessor receives a TControlCall, casts its
 * control to the expected widget, and reads or writes that widget directly. No copy of the
 * properties is kept here; the cancel flag, which goes through the call's link, is the only one
 * not taken from the widget.
 */
#include "script/lib/ifsctrlstd.h"

#include "platform/Latin1.h"
#include "script/lib/ControlClassHandler.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace corvane::script {

namespace {

using forms::ControlKind;
using forms::TControlCall;
using forms::TMethodEntry;

// Kind is a template argument so that one body yields four functions with the signature
// ControlClassHandler takes.
template <ControlKind Kind>
uint16_t Create(TIfPasScript& engine, TProcedure& ctor, TObjectInstance* self, TIfVariant* fcontrol,
                TIFNamedVariableList& args) {
    return forms::ConstructControl(engine, ctor, self, fcontrol, args, Kind);
}

// The native control as the class made it; a control of another class is refused.
template <class Widget> Widget* As(TControlCall& call) {
    // Gives null for a widget of another class, so callers must test the result before using it.
    return qobject_cast<Widget*>(&call.control);
}

// Serves buttons, edits and labels alike, since all three Qt classes have text() and setText().
template <class Widget> uint16_t GetTextOf(TControlCall& call) {
    Widget* widget = As<Widget>(call);
    if (!widget) return ECommandNotSupported;
    WriteText(call.result, toBytes(widget->text()));
    return ENoError;
}

template <class Widget> uint16_t SetTextOf(TControlCall& call) {
    Widget* widget = As<Widget>(call);
    if (!widget) return ECommandNotSupported;
    widget->setText(fromBytes(call.Text(0)));
    return ENoError;
}

template <class Widget> uint16_t GetReadOnly(TControlCall& call) {
    Widget* widget = As<Widget>(call);
    if (!widget) return ECommandNotSupported;
    WriteBoolean(call.result, widget->isReadOnly());
    return ENoError;
}

template <class Widget> uint16_t SetReadOnly(TControlCall& call) {
    Widget* widget = As<Widget>(call);
    if (!widget) return ECommandNotSupported;
    // Stops only the user's typing; SetText still changes the content of a read-only control.
    widget->setReadOnly(call.Boolean(0));
    return ENoError;
}

uint16_t GetDefault(TControlCall& call) {
    auto* button = As<QPushButton>(call);
    if (!button) return ECommandNotSupported;
    WriteBoolean(call.result, button->isDefault());
    return ENoError;
}

uint16_t SetDefault(TControlCall& call) {
    auto* button = As<QPushButton>(call);
    if (!button) return ECommandNotSupported;
    button->setDefault(call.Boolean(0));
    return ENoError;
}

// Qt's push button has a default flag but no cancel flag, so this one is kept by the link and
// needs no cast to QPushButton.
uint16_t GetCancel(TControlCall& call) {
    WriteBoolean(call.result, call.link.Cancel());
    return ENoError;
}

uint16_t SetCancel(TControlCall& call) {
    call.link.SetCancel(call.Boolean(0));
    return ENoError;
}

// A memo's lines are separated by CR LF in its Text, as the original platform's memos are.
uint16_t GetMemoText(TControlCall& call) {
    auto* memo = As<QPlainTextEdit>(call);
    if (!memo) return ECommandNotSupported;
    // toPlainText separates lines with LF alone, so each LF is widened to the pair: a memo with
    // the lines a and b gives four characters.
    WriteText(call.result, toBytes(memo->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n"))));
    return ENoError;
}

uint16_t SetMemoText(TControlCall& call) {
    auto* memo = As<QPlainTextEdit>(call);
    if (!memo) return ECommandNotSupported;
    QString text = fromBytes(call.Text(0));
    // The pairs must be replaced before the lone CRs. In the other order CR LF would become two
    // LFs and add an empty line. "a\r\nb\rc" ends up as three lines, and GetMemoText returns it
    // with CR LF at both breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    memo->setPlainText(text);
    return ENoError;
}

// The accessors are private, so scripts use the properties; each accessor declared here needs its
// entry in kButtonMethods.
constexpr std::string_view kButtonClass = R"(class(TControl)
private
  function GetCaption: string;
  procedure SetCaption(s: string);
  function GetDefault: Boolean;
  procedure SetDefault(b: Boolean);
  function GetCancel: Boolean;
  procedure SetCancel(b: Boolean);
public
  constructor Create(AParent: TControl);
  property Caption: string read GetCaption write SetCaption;
  property Cancel: Boolean read GetCancel write SetCancel;
  property Default: Boolean read GetDefault write SetDefault;
end)";

// The keys are the declared names in capitals after a '!'. Create has no entry because it is
// handed to ControlClassHandler separately.
constexpr TMethodEntry kButtonMethods[] = {
    {"!GETCAPTION", GetTextOf<QPushButton>},
    {"!SETCAPTION", SetTextOf<QPushButton>},
    {"!GETDEFAULT", GetDefault},
    {"!SETDEFAULT", SetDefault},
    {"!GETCANCEL", GetCancel},
    {"!SETCANCEL", SetCancel},
};

constexpr std::string_view kEditClass = R"(class(TControl)
private
  function GetReadonly: Boolean;
  procedure SetReadonly(b: Boolean);
  function GetText: string;
  procedure SetText(s: string);
public
  constructor Create(AParent: TControl);
  property Text: string read GetText write SetText;
  property ReadOnly: Boolean read GetReadonly write SetReadonly;
end)";

// The declaration spells the accessor GetReadonly, but the key is in capitals like the others.
constexpr TMethodEntry kEditMethods[] = {
    {"!GETREADONLY", GetReadOnly<QLineEdit>},
    {"!SETREADONLY", SetReadOnly<QLineEdit>},
    {"!GETTEXT", GetTextOf<QLineEdit>},
    {"!SETTEXT", SetTextOf<QLineEdit>},
};

constexpr std::string_view kLabelClass = R"(class(TControl)
private
  function GetCaption: string;
  procedure SetCaption(s: string);
public
  constructor Create(AParent: TControl);
  property Caption: string read GetCaption write SetCaption;
end)";

constexpr TMethodEntry kLabelMethods[] = {
    {"!GETCAPTION", GetTextOf<QLabel>},
    {"!SETCAPTION", SetTextOf<QLabel>},
};

constexpr std::string_view kMemoClass = R"(class(TControl)
private
  function GetText: string;
  procedure SetText(s: string);
  function GetReadonly: Boolean;
  procedure SetReadonly(b: Boolean);
public
  constructor Create(AParent: TControl);
  property Text: string read GetText write SetText;
  property Readonly: Boolean read GetReadonly write SetReadonly;
end)";

// Text needs functions of its own because QPlainTextEdit has neither text() nor setText() and its
// line ends must be converted. The read-only pair shares the edit's templates.
constexpr TMethodEntry kMemoMethods[] = {
    {"!GETTEXT", GetMemoText},
    {"!SETTEXT", SetMemoText},
    {"!GETREADONLY", GetReadOnly<QPlainTextEdit>},
    {"!SETREADONLY", SetReadOnly<QPlainTextEdit>},
};

} // namespace

void RegisterStdControlClasses(TIfPasScript& engine) {
    // The kind given to Create and the widget type in the method table belong together: with a
    // mismatch, the accessors that cast would return ECommandNotSupported.
    engine.RegisterHostClass("TBUTTON", kButtonClass,
                             forms::ControlClassHandler(kButtonMethods, Create<ControlKind::Button>, false));
    engine.RegisterHostClass("TEDIT", kEditClass,
                             forms::ControlClassHandler(kEditMethods, Create<ControlKind::Edit>, false));
    engine.RegisterHostClass("TLABEL", kLabelClass,
                             forms::ControlClassHandler(kLabelMethods, Create<ControlKind::Label>, false));
    engine.RegisterHostClass("TMEMO", kMemoClass,
                             forms::ControlClassHandler(kMemoMethods, Create<ControlKind::Memo>, false));
}

} // namespace corvane::script
