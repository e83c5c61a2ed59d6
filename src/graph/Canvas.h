#pragma once

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QString>

namespace corvane {

// A picture with the classic canvas rules: a pen with a position and a colour, MoveTo and a
// LineTo that leaves out its end pixel, text in the font colour on the white brush, and
// everything clipped to the picture. Lines are drawn pixel by pixel so every pixel is known.
class Canvas {
public:
    Canvas(int width, int height);

    // A blank white picture with a black pen at (0, 0) and the default font.
    void reset();

    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }
    const QImage& image() const { return m_image; }
    QRgb pixel(int x, int y) const;

    QRgb penColor() const { return m_penColor; }
    void setPenColor(QRgb color) { m_penColor = color; }
    QPoint penPos() const { return m_penPos; }
    void moveTo(int x, int y) { m_penPos = QPoint(x, y); }
    // Draws from the pen position to (x, y) without the pixel at (x, y); the pen ends there.
    void lineTo(int x, int y);

    const QFont& font() const { return m_font; }
    void setFont(const QFont& font);
    QRgb fontColor() const { return m_fontColor; }
    void setFontColor(QRgb color) { m_fontColor = color; }
    // Writes text with its top left corner at (x, y) on a white cell, so a new text covers
    // an old one at the same place. The pen does not move.
    void textOut(int x, int y, const QString& text);

    static QFont defaultFont();

private:
    void plot(long long x, long long y);

    QImage m_image;
    QRgb m_penColor = 0;
    QPoint m_penPos;
    QFont m_font;
    QRgb m_fontColor = 0;
};

} // namespace corvane
