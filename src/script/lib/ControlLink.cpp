/*
 * Creates the Qt widgets behind script controls, carries their events to the script's handlers and
 * frees them again. Each widget gets a link object as its child, which filters events and connects
 * signals; both routes end in RunHandler, which looks the handler up in the script object at that
 * moment. A busy count covers running events and handlers, and FreeControl reads it to choose
 * between deleting now and later. A stored widget pointer counts as live while the engine still
 * has a cleanup entry for it.
 */
#include "script/lib/ControlLink.h"

#include "platform/Guard.h"
#include "platform/WidgetApplication.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

namespace corvane::script::forms {

// Its address is what gets compared, not its value, so a resource stored elsewhere with a
// different second pointer is not taken for a widget.
const char kOwnerMarker = 0;

namespace {

// The widget whose constructor runs now; MakingControl restores the previous one, so constructors
// can nest.
QWidget* g_making = nullptr;

// One running event handler of a control; while any runs, the control is not deleted at once.
class BusyScope {
public:
    // Keeps a reference into the link, so the link must outlive the scope; FreeControl postpones
    // deletion for this reason.
    explicit BusyScope(int& busy) : m_busy(busy) { ++m_busy; }
    ~BusyScope() { --m_busy; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    int& m_busy;
};

QWidget* MadeControl(const TIfVariant* fcontrol) {
    if (!fcontrol || fcontrol->Kind() != TypeKind::ResourcePointer) return nullptr;
    const TIfVariant::Resource& r = fcontrol->v.resource;
    return r.second == &kOwnerMarker ? static_cast<QWidget*>(r.first) : nullptr;
}

} // namespace

void StoreControl(TIfVariant* fcontrol, QWidget* control) {
    fcontrol->v.resource = {control, const_cast<char*>(&kOwnerMarker)};
}

MakingControl::MakingControl(QWidget* control) : m_previous(g_making) {
    g_making = control;
}

MakingControl::~MakingControl() {
    g_making = m_previous;
}

// The pointer can outlast its widget, so it is looked up among the cleanup entries and not
// dereferenced.
QWidget* LiveControl(const TIfPasScript& engine, const TIfVariant* fcontrol) {
    QWidget* control = MadeControl(fcontrol);
    return control && engine.HasCleanupEntry(control, FreeControl) ? control : nullptr;
}

QWidget* ControlBeingMade(const TIfPasScript& engine, const TIfVariant* fcontrol) {
    QWidget* control = MadeControl(fcontrol);
    return control && control == g_making ? control : LiveControl(engine, fcontrol);
}

// Red is the lowest byte: 0x00FF8000 gives red 0, green 128 and blue 255. Bits above the third
// byte are dropped.
QColor ColorFromScript(int64_t value) {
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

int64_t ColorToScript(const QColor& color) {
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

QWidget* CreateNativeControl(ControlKind kind, TIfPasScript& engine, TObjectInstance* instance) {
    ensureWidgetApplication();
    QWidget* control = nullptr;
    switch (kind) {
    case ControlKind::Form:
        control = new QWidget(nullptr, Qt::Window);
        break;
    case ControlKind::Button:
        control = new QPushButton;
        break;
    case ControlKind::Edit:
        control = new QLineEdit;
        break;
    case ControlKind::Label:
        control = new QLabel;
        break;
    case ControlKind::Memo:
        control = new QPlainTextEdit;
        break;
    }
    // Not a leak: the link becomes a child of the widget, and Qt deletes it along with the widget.
    new ControlLink(control, kind, engine, instance);
    return control;
}

// Detaching comes first, so that events caused by hiding or deleting the widget find no script
// object and run no handler.
void FreeControl(void*, void* object) {
    auto* control = static_cast<QWidget*>(object);
    ControlLink* link = ControlLink::Of(control);
    if (link) link->Detach();
    if (link && link->CanHoldControls()) {
        const QList<QWidget*> children = control->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        // Qt deletes children with their parent, which would leave the cleanup entries of linked
        // children pointing at dead widgets. Unparenting prevents that; Qt's own inner widgets
        // have no link and stay.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (ControlLink::Of(*it)) (*it)->setParent(nullptr);
    }
    // An event or handler of this widget is still on the call stack and will return into it, so
    // deletion waits for the event loop.
    if (link && link->Busy()) {
        control->hide();
        control->deleteLater();
    } else {
        delete control;
    }
}

// ---------------------------------------------------------------------------------------------
// ControlLink

ControlLink::ControlLink(QWidget* control, ControlKind kind, TIfPasScript& engine, TObjectInstance* instance)
    : QObject(control), m_kind(kind), m_engine(engine), m_instance(instance) {
    control->installEventFilter(this);
    // Mouse events of a text area arrive at its viewport, not at the widget itself.
    if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) memo->viewport()->installEventFilter(this);
    if (auto* label = qobject_cast<QLabel*>(control)) {
        // Without this, QLabel would guess the format and could render script text containing tags
        // as rich text.
        label->setTextFormat(Qt::PlainText);
        label->setAutoFillBackground(true);
    }
    Connect();
}

ControlLink* ControlLink::Of(const QWidget* control) {
    if (!control) return nullptr;
    // The class has no Q_OBJECT macro, so qobject_cast cannot be used here.
    for (QObject* child : control->children())
        if (auto* link = dynamic_cast<ControlLink*>(child)) return link;
    return nullptr;
}

QWidget* ControlLink::Control() const {
    return static_cast<QWidget*>(parent());
}

QPalette::ColorRole ControlLink::BackgroundRole() const {
    switch (m_kind) {
    case ControlKind::Button:
        return QPalette::Button;
    case ControlKind::Edit:
    case ControlKind::Memo:
        return QPalette::Base;
    default:
        return QPalette::Window;
    }
}

QPalette::ColorRole ControlLink::TextRole() const {
    switch (m_kind) {
    case ControlKind::Button:
        return QPalette::ButtonText;
    case ControlKind::Edit:
    case ControlKind::Memo:
        return QPalette::Text;
    default:
        return QPalette::WindowText;
    }
}

// Without a parent the wish is just recorded, because showing a parentless widget would open it as
// a separate window.
void ControlLink::SetVisibleWish(bool visible) {
    m_visible = visible;
    if (Control()->parentWidget()) Control()->setVisible(visible);
}

void ControlLink::Connect() {
    // The field name is bound now, but the handler is looked up at each signal, so a script can
    // change it at any time. With the link as context object, the connections end when it is
    // destroyed.
    auto relay = [this](const char* field) { return [this, field] { RunHandler(field); }; };
    if (auto* button = qobject_cast<QAbstractButton*>(Control()))
        connect(button, &QAbstractButton::clicked, this, relay("FONCLICK"));
    if (auto* edit = qobject_cast<QLineEdit*>(Control()))
        connect(edit, &QLineEdit::textChanged, this, relay("FONCHANGE"));
    if (auto* memo = qobject_cast<QPlainTextEdit*>(Control()))
        connect(memo, &QPlainTextEdit::textChanged, this, relay("FONCHANGE"));
}

bool ControlLink::eventFilter(QObject* watched, QEvent* event) {
    // A handler run from here may free this control: Qt still has the event in hand.
    BusyScope busy(m_busy);
    switch (event->type()) {
    case QEvent::KeyPress:
        return m_kind != ControlKind::Label && KeyPress(watched, event);
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        // Buttons are left out because their clicks come through the clicked signal.
        return m_kind != ControlKind::Button && Mouse(watched, event);
    case QEvent::Close:
        return IsForm() && CloseQuery(event);
    case QEvent::Show:
        if (m_center && IsForm()) {
            // Cleared before moving, so the window is centred once per request and later shows
            // keep its position.
            m_center = false;
            if (const QScreen* screen = Control()->screen()) {
                QRect frame = Control()->frameGeometry();
                frame.moveCenter(screen->availableGeometry().center());
                Control()->move(frame.topLeft());
            }
        }
        return false;
    default:
        return false;
    }
}

// The typed character goes to the OnKeyPress handler as Key: unchanged, the control takes it;
// #0 swallows it; another character is typed instead.
bool ControlLink::KeyPress(QObject* watched, QEvent* event) {
    // The replacement key sent below passes through this same filter; without the flag it would
    // run the handler again.
    if (m_resendingKey) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // A script Char is one byte, so keys without text, longer texts and characters above 0xFF
    // bypass the handler.
    if (text.size() == 1 && text[0].unicode() <= 0xFF) {
        const auto typed = static_cast<uint8_t>(text[0].unicode());
        TIfVariantPtr value = NewValue(m_engine.FindType("CHAR"));
        value->v.i = typed;
        // The value is passed by reference, so the handler's change to Key is read back from it.
        if (RunHandler("FONKEYPRESS", value.get(), "KEY")) {
            const auto given = static_cast<uint8_t>(value->v.i);
            if (given == 0) return true;
            if (given != typed) {
                // If 'a' (97) was typed and the handler set 'A' (65), a new event with key code 0
                // and the text "A" is sent, and the original is swallowed.
                QKeyEvent replaced(QEvent::KeyPress, 0, key->modifiers(), QString(QChar(given)));
                m_resendingKey = true;
                QCoreApplication::sendEvent(watched, &replaced);
                m_resendingKey = false;
                return true;
            }
        }
    }
    // Enter and Esc that reach a window press its default and cancel buttons.
    if (!IsForm() || key->modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier)) return false;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) return PressDialogButton(false);
    if (key->key() == Qt::Key_Escape) return PressDialogButton(true);
    return false;
}

// Searches nested buttons too and presses the first match that is visible and enabled. Returning
// false lets the key continue to the widget.
bool ControlLink::PressDialogButton(bool cancel) {
    for (QPushButton* button : Control()->findChildren<QPushButton*>()) {
        const ControlLink* link = Of(button);
        const bool chosen = cancel ? link && link->Cancel() : button->isDefault();
        if (chosen && button->isVisible() && button->isEnabled()) {
            button->click();
            return true;
        }
    }
    return false;
}

// Labels and windows take their clicks themselves; edit fields and memos still get theirs.
// A double click is the second press; its release is no click.
bool ControlLink::Mouse(QObject* watched, QEvent* event) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    const bool own = m_kind == ControlKind::Label || IsForm();
    if (mouse->button() != Qt::LeftButton) return false;
    // Qt sends press, release, double click, release. The first release runs FONCLICK, the double
    // click runs FONDBLCLICK, and the flag makes the last release run nothing.
    if (event->type() == QEvent::MouseButtonDblClick) {
        m_afterDoubleClick = true;
        RunHandler("FONDBLCLICK");
    } else if (event->type() == QEvent::MouseButtonRelease) {
        // Releasing outside the widget cancels the click, as with a button.
        const bool inside = static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint());
        const bool click = inside && !m_afterDoubleClick;
        m_afterDoubleClick = false;
        if (click) RunHandler("FONCLICK");
    }
    if (own) event->accept();
    return own;
}

bool ControlLink::CloseQuery(QEvent* event) {
    TIfVariantPtr canClose = NewValue(m_engine.Types().BooleanType());
    // CanClose starts with the event's present state, so a handler that leaves it alone changes
    // nothing.
    WriteBoolean(canClose.get(), event->isAccepted());
    if (!RunHandler("FONCLOSEQUERY", canClose.get(), "CANCLOSE") || ReadBoolean(canClose.get())) return false;
    event->ignore();
    // Filtering the event out keeps the widget's own close handling from running after a refusal.
    return true;
}

// Does nothing once the object is detached or freed, or when the field holds no procedure. Extra
// is passed as a reference, so its owner must keep it alive during the call and can read the
// result afterwards.
bool ControlLink::RunHandler(std::string_view field, TIfVariant* extra, std::string_view extraName) {
    if (!m_instance || m_instance->freed) return false;
    TIfVariant* handler = m_engine.FindObjectMember(m_instance, m_instance->cls, field, true);
    if (!handler || handler->Kind() != TypeKind::ProcPtr || !handler->v.proc.proc) return false;
    TProcedure& proc = *handler->v.proc.proc;
    TIFNamedVariableList args;
    TIfVariantPtr sender = NewValue(m_instance->cls);
    sender->v.object = m_instance;
    args.Add(std::move(sender), "SENDER");
    if (extra) args.Add(MakeReference(extra, m_engine.Types().VarType()), std::string(extraName));
    // Needed besides the scope in eventFilter, because signals such as textChanged can arrive
    // outside a filtered event.
    BusyScope busy(m_busy);
    // A failure of the handler must not cross Qt's event dispatch: it ends the run as an error.
    try {
        m_engine.InvokeProcedure(proc, args);
    } catch (...) {
        m_engine.RaiseEngineErrorWithParam(ECustomError, failureText(std::current_exception()));
    }
    return true;
}

} // namespace corvane::script::forms
