#pragma once

#include <QColor>
#include <QWidget>

namespace corvane {

// A small rectangular lamp, lime when on and silver when off. The owner sets its hint, cursor and
// accessible name; a click with the left button emits clicked(). A toggleable lamp also takes the
// keyboard focus and emits clicked() for the space bar, and screen readers see it as a check box.
class IndicatorLamp : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool value READ value WRITE setValue)

public:
    static constexpr int kWidth = 22;
    static constexpr int kHeight = 14;
    static QColor litColor() { return QColor(0, 255, 0); }
    static QColor unlitColor() { return QColor(192, 192, 192); }

    explicit IndicatorLamp(QWidget* parent = nullptr);

    bool value() const { return m_value; }
    // Repaints only when the value changes.
    void setValue(bool on);

    bool toggleable() const { return m_toggleable; }
    void setToggleable(bool on);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_value = false;
    bool m_pressed = false;
    bool m_toggleable = false;
};

} // namespace corvane
