#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <utility>

class QSettings;

namespace corvane {

// Keeps a window's control values in the settings store. Each entry is "Control.Property"
// and is stored as "Control_Property" in the window's section (its class name when none is
// given). Values are restored every time the window is shown, before its own show handler,
// and written when it closes; saveAllAtExit() writes every window restored since its last
// write. A window never shown writes nothing.
//
// Properties are found on the control by their stored name first (a widget may declare
// Q_PROPERTY(int ItemIndex ...)), then by Qt's usual name ("checked", "text", "value",
// "font"); "Height", "Top", "Caption" and "Lines" have generic meanings for any widget.
class FormStorage : public QObject {
    Q_OBJECT
public:
    FormStorage(QWidget* form, QString section, QStringList entries, bool storePlacement);
    ~FormStorage() override;

    const QString& section() const { return m_section; }
    void restore();
    void save();
    static void saveAllAtExit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restorePlacement(QSettings& settings);
    void savePlacement(QSettings& settings);
    // The stored value name of an entry and its key in the store.
    std::pair<QString, QString> storedKeys(const QString& entry) const;
    void restoreEntry(QSettings& settings, const QString& entry);
    void saveEntry(QSettings& settings, const QString& entry);

    QPointer<QWidget> m_form;
    QString m_section;
    QStringList m_entries;
    bool m_storePlacement;
    bool m_restoredSinceSave = false;
};

} // namespace corvane
