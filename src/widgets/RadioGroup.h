#pragma once

#include <QGroupBox>
#include <QStringList>
#include <vector>

class QRadioButton;

namespace corvane {

// A titled group of radio buttons with one chosen item, known by its position. Changing
// ItemIndex, by the user or by the program, emits itemIndexChanged; -1 means none chosen.
class RadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(int ItemIndex READ itemIndex WRITE setItemIndex NOTIFY itemIndexChanged)
public:
    RadioGroup(const QString& title, const QStringList& items, int columns, QWidget* parent = nullptr);

    int itemIndex() const { return m_index; }
    void setItemIndex(int index);
    int count() const { return static_cast<int>(m_buttons.size()); }
    QRadioButton* button(int index) const { return m_buttons.at(static_cast<size_t>(index)); }

signals:
    void itemIndexChanged(int index);

private:
    std::vector<QRadioButton*> m_buttons;
    int m_index = -1;
};

} // namespace corvane
