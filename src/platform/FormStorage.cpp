/*
 * Restores chosen properties of a form from the settings when it is shown and saves them when it
 * is closed. An event filter on the form starts both, and m_restoredSinceSave links them: restore
 * sets it, save needs it and clears it. For each entry, bind turns "Control.Property" into a live
 * object and a way to reach its value, and storedKeys gives the place in the settings; both
 * directions use the same two, so they stay in step. Window placement is optional and handled
 * apart. Live storages are also listed, so that saveAllAtExit can reach forms that are still open.
 */
#include "platform/FormStorage.h"

#include "platform/ScreenPlacement.h"
#include "platform/SettingsFile.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QFontInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSettings>
#include <QTextEdit>
#include <vector>

namespace corvane {

namespace {
// Plain pointers, not owned: each storage enters itself when constructed and leaves when
// destroyed. Being a function-local static, the list exists before its first use.
std::vector<FormStorage*>& allStorages() {
    static std::vector<FormStorage*> list;
    return list;
}

QString boolText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// A stored value read with its encoding; nothing when missing or not of the right form.
std::optional<int> storedInt(const QSettings& s, const QString& key) {
    const QString text = settingsText(s, key);
    bool ok = false;
    // Text such as "12px" or an empty one fails here and gives no value, so callers keep what the
    // control has instead of setting 0.
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<bool> storedBool(const QSettings& s, const QString& key) {
    const QString text = settingsText(s, key);
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    // Any other text, "1" included, counts as not stored.
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    return std::nullopt;
}

// Colours are kept the classic way: 0x00BBGGRR.
int toColorRef(const QColor& c) {
    // Red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023. Alpha is not kept.
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}
QColor fromColorRef(int v) {
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

// Bold and italic give "[fsBold,fsItalic]", a plain font "[]". storedFont looks for these same
// words.
QString styleText(const QFont& f) {
    QStringList parts;
    if (f.bold()) parts << QStringLiteral("fsBold");
    if (f.italic()) parts << QStringLiteral("fsItalic");
    if (f.underline()) parts << QStringLiteral("fsUnderline");
    if (f.strikeOut()) parts << QStringLiteral("fsStrikeOut");
    return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
}

// Property goes through Qt's property system; the others need calls on the widget itself.
enum class Kind { Property, Height, Top, Lines };

// Where one "Control.Property" entry lives on the form.
struct Binding {
    // Null means the entry can't be resolved, and both restoreEntry and saveEntry skip it.
    QObject* control = nullptr;
    Kind kind = Kind::Property;
    QByteArray property;
};

// Resolves an entry against the form itself or any object below it, by object name.
Binding bind(QWidget* form, const QString& entry) {
    const qsizetype dot = entry.indexOf(QLatin1Char('.'));
    const QString controlName = entry.left(dot);
    const QString propName = entry.mid(dot + 1);
    Binding b;
    b.control = controlName == form->objectName() ? form : form->findChild<QObject*>(controlName);
    if (!b.control) return b;
    const QMetaObject* meta = b.control->metaObject();
    // A property spelled exactly as in the entry wins; the translations below apply to the rest.
    if (meta->indexOfProperty(propName.toLatin1().constData()) >= 0) {
        b.property = propName.toLatin1();
        return b;
    }
    // Maps the stored names to Qt's: "filenameL.Caption" becomes the property text, a Caption of
    // the form itself windowTitle, and a name without a special case gets a lower-case first
    // letter, so "macro1E.Text" also ends as text.
    if (propName == QLatin1String("Height"))
        b.kind = Kind::Height;
    else if (propName == QLatin1String("Top"))
        b.kind = Kind::Top;
    else if (propName == QLatin1String("Lines"))
        b.kind = Kind::Lines;
    else if (propName == QLatin1String("Text") && qobject_cast<QComboBox*>(b.control))
        b.property = "currentText";
    else if (propName == QLatin1String("Caption"))
        b.property = b.control == form ? "windowTitle" : "text";
    else
        b.property = propName.left(1).toLower().toLatin1() + propName.mid(1).toLatin1();
    // The translated name must exist too: setProperty with an unknown name would quietly add a
    // dynamic property to the object.
    if (b.kind == Kind::Property && meta->indexOfProperty(b.property.constData()) < 0) b.control = nullptr;
    // Height, Top and Lines are for widgets. restoreEntry and saveEntry use the widget pointer for
    // Height and Top without testing it, and rely on this check.
    if (b.kind != Kind::Property && !b.control->isWidgetType()) b.control = nullptr;
    return b;
}

QStringList widgetLines(QObject* control) {
    QString text;
    if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        text = plain->toPlainText();
    else if (auto* rich = qobject_cast<QTextEdit*>(control))
        text = rich->toPlainText();
    else
        return {};
    // Splitting an empty text would give a list with one empty line, not an empty list.
    if (text.isEmpty()) return {};
    return text.split(QLatin1Char('\n'));
}

void setWidgetLines(QObject* control, const QStringList& lines) {
    const QString text = lines.join(QLatin1Char('\n'));
    if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
        // Setting the text again would reset the cursor and the undo history, so equal text is
        // left alone.
        if (plain->toPlainText() != text) plain->setPlainText(text);
    } else if (auto* rich = qobject_cast<QTextEdit*>(control)) {
        if (rich->toPlainText() != text) rich->setPlainText(text);
    }
}

void saveFont(QSettings& s, const QString& key, const QFont& f, QWidget* widget) {
    const int dpi = widget ? widget->logicalDpiY() : 96;
    // A QFont carries its size in points or in pixels, and the unset one reads -1, so the missing
    // one is worked out from the dpi. At 96 dpi, 12 pixels give Size 9, and 10 points give Height
    // -13. Height is stored as a negative pixel count.
    const int size = f.pointSize() > 0 ? f.pointSize() : qRound(f.pixelSize() * 72.0 / dpi);
    const int height = f.pixelSize() > 0 ? -f.pixelSize() : -qRound(f.pointSizeF() * dpi / 72.0);
    const QColor color = widget ? widget->palette().color(QPalette::Text) : QColor(Qt::black);
    s.setValue(key + QStringLiteral("Charset"), QStringLiteral("1"));
    s.setValue(key + QStringLiteral("Color"), QString::number(toColorRef(color)));
    s.setValue(key + QStringLiteral("Height"), QString::number(height));
    s.setValue(key + QStringLiteral("Name"), f.family());
    s.setValue(key + QStringLiteral("Pitch"),
               f.fixedPitch() ? QStringLiteral("fpFixed") : QStringLiteral("fpDefault"));
    s.setValue(key + QStringLiteral("Size"), QString::number(size));
    s.setValue(key + QStringLiteral("Style"), styleText(f));
}

// Starts from the font passed in, so attributes that aren't stored keep their current values.
// Without a stored name there is no font at all.
std::optional<QFont> storedFont(const QSettings& s, const QString& key, QFont font) {
    const QString name = settingsText(s, key + QStringLiteral("Name"));
    if (name.isEmpty()) return std::nullopt;
    font.setFamily(name);
    // If the family isn't installed, this hint steers Qt towards a typewriter-like substitute.
    font.setStyleHint(QFont::TypeWriter);
    // Size has priority; Height steps in when Size is missing or not positive, and its sign is
    // dropped, so -13 means 13 pixels.
    if (auto size = storedInt(s, key + QStringLiteral("Size")); size && *size > 0)
        font.setPointSize(*size);
    else if (auto height = storedInt(s, key + QStringLiteral("Height")); height && *height != 0)
        font.setPixelSize(std::abs(*height));
    font.setFixedPitch(settingsText(s, key + QStringLiteral("Pitch")) == QLatin1String("fpFixed"));
    const QString style = settingsText(s, key + QStringLiteral("Style"));
    font.setBold(style.contains(QLatin1String("fsBold")));
    font.setItalic(style.contains(QLatin1String("fsItalic")));
    font.setUnderline(style.contains(QLatin1String("fsUnderline")));
    font.setStrikeOut(style.contains(QLatin1String("fsStrikeOut")));
    return font;
}

// The form's class name without its namespace: the stored section names predate it.
QString className(const QWidget* form) {
    const QString name = QString::fromLatin1(form->metaObject()->className());
    // "corvane::TmacroForm" becomes "TmacroForm". Without a colon lastIndexOf gives -1, and mid(0)
    // keeps the whole name.
    return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
}

// Gives a separate key per screen size, such as "NormPos(1920x1080)".
QString placementName(const QWidget* form, const QString& name) {
    const QScreen* screen = form->screen();
    const QSize size = screen ? screen->size() : QSize();
    return QStringLiteral("%1(%2x%3)").arg(name).arg(size.width()).arg(size.height());
}
} // namespace

// The form is the parent, so it deletes the storage. An empty section falls back to the form's
// class name.
FormStorage::FormStorage(QWidget* form, QString section, QStringList entries, bool storePlacement)
    : QObject(form), m_form(form), m_section(section.isEmpty() ? className(form) : std::move(section)),
      m_entries(std::move(entries)), m_storePlacement(storePlacement) {
    form->installEventFilter(this);
    allStorages().push_back(this);
}

FormStorage::~FormStorage() {
    // Without this, saveAllAtExit would follow a dangling pointer.
    std::erase(allStorages(), this);
}

// The filter runs before the form handles the event itself, so stored values are in place when its
// own show handling starts. Returning false lets the event go on to the form.
bool FormStorage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_form) {
        if (event->type() == QEvent::Show)
            restore();
        else if (event->type() == QEvent::Close)
            save();
    }
    return false;
}

// Covers forms that were shown but not closed before the program ends. Those already saved on
// closing are passed over.
void FormStorage::saveAllAtExit() {
    for (FormStorage* storage : allStorages())
        if (storage->m_restoredSinceSave) storage->save();
}

void FormStorage::restore() {
    if (!m_form) return;
    auto settings = openSettings();
    if (m_storePlacement) restorePlacement(*settings);
    for (const QString& entry : m_entries)
        restoreEntry(*settings, entry);
    m_restoredSinceSave = true;
}

void FormStorage::save() {
    // A form that was never shown still holds its defaults; saving it would overwrite the stored
    // values with them.
    if (!m_form || !m_restoredSinceSave) return;
    auto settings = openSettings();
    if (m_storePlacement) savePlacement(*settings);
    for (const QString& entry : m_entries)
        saveEntry(*settings, entry);
    saveSettings(*settings);
    m_restoredSinceSave = false;
}

// "RxMemo.Font" is kept as "RxMemo_Font" in the window's section.
std::pair<QString, QString> FormStorage::storedKeys(const QString& entry) const {
    // For the section TmacroForm, "macro1E.Text" gives the name "macro1E_Text" and the key
    // "TmacroForm/macro1E_Text". The name is returned as well because line lists build their group
    // from it.
    QString name = QString(entry).replace(QLatin1Char('.'), QLatin1Char('_'));
    QString key = m_section + QLatin1Char('/') + name;
    return {std::move(name), std::move(key)};
}

void FormStorage::restoreEntry(QSettings& s, const QString& entry) {
    const Binding b = bind(m_form, entry);
    if (!b.control) return;
    const auto [name, key] = storedKeys(entry);
    auto* widget = qobject_cast<QWidget*>(b.control);
    switch (b.kind) {
    case Kind::Height:
        // A fixed height keeps the layout from resizing the widget afterwards; negative stored
        // numbers become 0.
        if (auto v = storedInt(s, key)) widget->setFixedHeight(std::max(0, *v));
        return;
    case Kind::Top:
        if (auto v = storedInt(s, key)) widget->move(widget->x(), *v);
        return;
    case Kind::Lines: {
        // Lines fill a group of their own, named section, dot, entry, instead of one key. When
        // none is stored the widget keeps its text.
        const QString group = m_section + QLatin1Char('.') + name;
        if (auto lines = readLineList(s, group)) setWidgetLines(b.control, *lines);
        return;
    }
    case Kind::Property:
        break;
    }
    const QVariant current = b.control->property(b.property.constData());
    QVariant value;
    // The type of the current value decides how the stored text is read. If nothing usable is
    // stored, value stays invalid and the control is left alone.
    switch (current.typeId()) {
    case QMetaType::Bool:
        if (auto v = storedBool(s, key)) value = *v;
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        if (auto v = storedInt(s, key)) value = *v;
        break;
    case QMetaType::QFont:
        if (auto f = storedFont(s, key, current.value<QFont>())) {
            value = *f;
            if (widget)
                if (auto color = storedInt(s, key + QStringLiteral("Color"))) {
                    // The font property has no colour, so it goes into the palette here, apart
                    // from the font set below.
                    QPalette pal = widget->palette();
                    pal.setColor(QPalette::Text, fromColorRef(*color));
                    widget->setPalette(pal);
                }
        }
        break;
    default:
        // Testing for the key tells a stored empty text, which is applied, from a missing one,
        // which isn't.
        if (s.contains(key)) value = settingsText(s, key);
        break;
    }
    // Skipping equal values avoids needless updates and change signals.
    if (value.isValid() && value != current) b.control->setProperty(b.property.constData(), value);
}

// The counterpart of restoreEntry: values are written in the form that one reads back, under the
// same keys and groups.
void FormStorage::saveEntry(QSettings& s, const QString& entry) {
    const Binding b = bind(m_form, entry);
    if (!b.control) return;
    const auto [name, key] = storedKeys(entry);
    auto* widget = qobject_cast<QWidget*>(b.control);
    switch (b.kind) {
    case Kind::Height:
        s.setValue(key, QString::number(widget->height()));
        return;
    case Kind::Top:
        s.setValue(key, QString::number(widget->y()));
        return;
    case Kind::Lines: {
        const QString group = m_section + QLatin1Char('.') + name;
        writeLineList(s, group, widgetLines(b.control));
        return;
    }
    case Kind::Property:
        break;
    }
    const QVariant value = b.control->property(b.property.constData());
    switch (value.typeId()) {
    case QMetaType::Bool:
        s.setValue(key, boolText(value.toBool()));
        break;
    case QMetaType::QFont:
        saveFont(s, key, value.value<QFont>(), widget);
        break;
    default:
        // Numbers go through here as well; toString gives the decimal text that storedInt parses.
        s.setValue(key, value.toString());
        break;
    }
}

void FormStorage::restorePlacement(QSettings& s) {
    const QString prefix = m_section + QLatin1Char('/');
    const auto dpi = storedInt(s, prefix + QStringLiteral("PixelsPerInch"));
    // The coordinates are pixels, so a position saved at another dpi would give a wrong size and
    // is ignored.
    if (!dpi || *dpi != m_form->logicalDpiY()) return;
    // The position saved for this screen size comes first, then the general one.
    QString pos = settingsText(s, prefix + placementName(m_form, QStringLiteral("NormPos")));
    if (pos.isEmpty()) pos = settingsText(s, prefix + QStringLiteral("NormPos"));
    const QStringList parts = pos.split(QLatin1Char(','));
    if (parts.size() != 4) return;
    int v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toInt(&ok);
        if (!ok) return;
    }
    // The four numbers are left, top, right and bottom, and an empty or reversed rectangle is
    // refused. "100,50,900,650" puts an 800 by 600 window at 100,50.
    if (v[2] <= v[0] || v[3] <= v[1]) return;
    m_form->setGeometry(v[0], v[1], v[2] - v[0], v[3] - v[1]);
    // A position stored on a larger screen, or with a screen now gone, must not hide the window.
    keepOnScreen(m_form);
}

void FormStorage::savePlacement(QSettings& s) {
    const QString prefix = m_section + QLatin1Char('/');
    // For a maximized or minimized window this stores the geometry it returns to, not the one it
    // has now.
    const QRect r =
        m_form->isMaximized() || m_form->isMinimized() ? m_form->normalGeometry() : m_form->geometry();
    // Left plus width is used because QRect::right() is one less: for left 100 and width 800 it
    // gives 899, and the window would shrink by a pixel with every save and restore.
    const QString norm = QStringLiteral("%1,%2,%3,%4")
                             .arg(r.left())
                             .arg(r.top())
                             .arg(r.left() + r.width())
                             .arg(r.top() + r.height());
    const QString minMax = QStringLiteral("-1,-1,-1,-1");
    // Maximized is tested first, so a window that reports both states is stored as 3.
    const int showCmd = m_form->isMaximized() ? 3 : m_form->isMinimized() ? 2 : 1;
    s.setValue(prefix + QStringLiteral("FormVersion"), QStringLiteral("0"));
    s.setValue(prefix + QStringLiteral("Flags"), QStringLiteral("0"));
    s.setValue(prefix + QStringLiteral("ShowCmd"), QString::number(showCmd));
    s.setValue(prefix + QStringLiteral("PixelsPerInch"), QString::number(m_form->logicalDpiY()));
    s.setValue(prefix + QStringLiteral("MinMaxPos"), minMax);
    s.setValue(prefix + placementName(m_form, QStringLiteral("MinMaxPos")), minMax);
    // Written under both keys: the plain one serves as the fallback when restorePlacement finds no
    // position for the current screen size.
    s.setValue(prefix + QStringLiteral("NormPos"), norm);
    s.setValue(prefix + placementName(m_form, QStringLiteral("NormPos")), norm);
    s.setValue(prefix + QStringLiteral("Visible"), boolText(m_form->isVisible()));
}

} // namespace corvane
