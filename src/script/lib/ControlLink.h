// The native Qt widget behind a script control, and the link from that widget back to its
// script object: the relay that runs the object's event handlers, and the control free handler.
#pragma once

#include "script/engine/ifspas.h"

#include <QColor>
#include <QObject>
#include <QPalette>

class QWidget;

namespace corvane::script::forms {

enum class ControlKind { Form, Button, Edit, Label, Memo };

// Lives as a child of its native control and filters the control's events.
class ControlLink : public QObject {
public:
    ControlLink(QWidget* control, ControlKind kind, TIfPasScript& engine, TObjectInstance* instance);

    ControlKind Kind() const { return m_kind; }
    bool IsForm() const { return m_kind == ControlKind::Form; }
    // Windows, buttons, edit fields and memos take child controls; labels do not.
    bool CanHoldControls() const { return m_kind != ControlKind::Label; }
    QPalette::ColorRole BackgroundRole() const;
    QPalette::ColorRole TextRole() const;
    // Inside one of its own events or handlers: it must not be deleted at once.
    bool Busy() const { return m_busy > 0; }

    // Whether a control (not a window) is to be shown; it shows only inside a parent.
    bool VisibleWish() const { return m_visible; }
    void SetVisibleWish(bool visible);
    // The cancel button of its window (Esc).
    bool Cancel() const { return m_cancel; }
    void SetCancel(bool cancel) { m_cancel = cancel; }
    // Places the window in the middle of its screen when it is next shown.
    void CenterOnNextShow() { m_center = true; }
    // The script object lets go of its control: no more handlers run for it.
    void Detach() { m_instance = nullptr; }

    // The link of one of this library's native controls; none for any other widget.
    static ControlLink* Of(const QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* Control() const;
    void Connect();
    bool KeyPress(QObject* watched, QEvent* event);
    bool Mouse(QObject* watched, QEvent* event);
    bool CloseQuery(QEvent* event);
    bool PressDialogButton(bool cancel);
    // Runs the handler held by the event field (FONCLICK, ...) with the object as Sender and,
    // when given, one more argument by reference. False when no handler is set.
    bool RunHandler(std::string_view field, TIfVariant* extra = nullptr, std::string_view extraName = {});

    ControlKind m_kind;
    TIfPasScript& m_engine;
    TObjectInstance* m_instance;
    int m_busy = 0;
    bool m_visible = true;
    bool m_cancel = false;
    bool m_center = false;
    bool m_afterDoubleClick = false;
    bool m_resendingKey = false;
};

// Identifies this library as the maker of a native control (FControl's second reference).
extern const char kOwnerMarker;

// The control free handler: detaches the control's child controls, which are freed through
// their own entries, then frees the control (later, when it is inside one of its own events).
void FreeControl(void* hostData, void* control);

// Makes a native control, hidden and without parent, linked to the script instance. A host
// without a QApplication gets one from its starter (platform/WidgetApplication.h), or the run
// ends with a CorvaneError.
QWidget* CreateNativeControl(ControlKind kind, TIfPasScript& engine, TObjectInstance* instance);

// Stores a native control of this library in a FControl value.
void StoreControl(TIfVariant* fcontrol, QWidget* control);

// The native control held by a FControl value: made by this library and not yet freed.
QWidget* LiveControl(const TIfPasScript& engine, const TIfVariant* fcontrol);
// The same, also accepting the control whose script constructor runs now.
QWidget* ControlBeingMade(const TIfPasScript& engine, const TIfVariant* fcontrol);

// Marks the control whose script constructor runs, for as long as the scope lasts.
class MakingControl {
public:
    explicit MakingControl(QWidget* control);
    ~MakingControl();
    MakingControl(const MakingControl&) = delete;
    MakingControl& operator=(const MakingControl&) = delete;

private:
    QWidget* m_previous;
};

// Colours as scripts give them: 0x00BBGGRR.
QColor ColorFromScript(int64_t value);
int64_t ColorToScript(const QColor& color);

} // namespace corvane::script::forms
