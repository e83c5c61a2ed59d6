#include "graph/Canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

namespace corvane {

namespace {
constexpr QRgb Black = 0xFF000000;
constexpr QRgb White = 0xFFFFFFFF;

__extension__ typedef __int128 Wide;

// The first and last step (0 <= first <= last < steps) whose coordinate start + dir * step
// lies in [0, size); first > last when none does.
std::pair<long long, long long> stepsInside(long long start, int dir, long long steps, int size) {
    long long first = 0;
    long long last = steps - 1;
    if (dir > 0) {
        first = std::max(first, -start);
        last = std::min(last, size - 1 - start);
    } else {
        first = std::max(first, start - (size - 1));
        last = std::min(last, start);
    }
    return {first, last};
}
} // namespace

Canvas::Canvas(int width, int height) : m_image(width, height, QImage::Format_RGB32) {
    reset();
}

void Canvas::reset() {
    m_image.fill(White);
    m_penColor = Black;
    m_penPos = QPoint(0, 0);
    m_font = defaultFont();
    m_fontColor = Black;
}

QFont Canvas::defaultFont() {
    QFont font;
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(10); // the banner just fits beside the date stamp
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

void Canvas::setFont(const QFont& font) {
    m_font = font;
    // Text pixels are the font colour or the brush, never a blend of the two.
    m_font.setStyleStrategy(QFont::NoAntialias);
}

QRgb Canvas::pixel(int x, int y) const {
    return m_image.pixel(x, y);
}

void Canvas::plot(long long x, long long y) {
    if (x < 0 || y < 0 || x >= m_image.width() || y >= m_image.height()) return;
    reinterpret_cast<QRgb*>(m_image.scanLine(static_cast<int>(y)))[x] = m_penColor;
}

// Bresenham's line: step i along the longer axis puts the shorter axis at the nearest whole
// position, i * minor / major rounded (halves away from the start). Only the steps whose
// longer-axis coordinate lies inside the picture are walked, so a line from far outside
// costs no more than one across the picture.
void Canvas::lineTo(int x, int y) {
    const long long x0 = m_penPos.x();
    const long long y0 = m_penPos.y();
    m_penPos = QPoint(x, y);
    const long long dx = std::llabs(x - x0);
    const long long dy = std::llabs(y - y0);
    const int sx = x >= x0 ? 1 : -1;
    const int sy = y >= y0 ? 1 : -1;
    const bool xMajor = dx >= dy;
    const long long major = xMajor ? dx : dy;
    const long long minor = xMajor ? dy : dx;
    if (major == 0) return;
    const long long majorStart = xMajor ? x0 : y0;
    const long long minorStart = xMajor ? y0 : x0;
    const int majorDir = xMajor ? sx : sy;
    const int minorDir = xMajor ? sy : sx;
    const auto [first, last] = stepsInside(majorStart, majorDir, major, xMajor ? width() : height());
    if (first > last) return;
    // offset = floor((2 * i * minor + major) / (2 * major)), carried on as quotient and rest.
    const Wide numerator = Wide(2) * first * minor + major;
    long long offset = static_cast<long long>(numerator / (2 * major));
    long long rest = static_cast<long long>(numerator % (2 * major));
    for (long long i = first; i <= last; ++i) {
        const long long a = majorStart + majorDir * i;
        const long long b = minorStart + minorDir * offset;
        if (xMajor)
            plot(a, b);
        else
            plot(b, a);
        rest += 2 * minor;
        if (rest >= 2 * major) {
            rest -= 2 * major;
            ++offset;
        }
    }
}

void Canvas::textOut(int x, int y, const QString& text) {
    QPainter painter(&m_image);
    painter.setFont(m_font);
    const QFontMetrics metrics(m_font, &m_image);
    painter.fillRect(x, y, metrics.horizontalAdvance(text), metrics.height(), QColor(White));
    painter.setPen(QColor::fromRgb(m_fontColor));
    painter.drawText(x, y + metrics.ascent(), text);
}

} // namespace corvane
