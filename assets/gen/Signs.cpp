// Banners, the cheater marker and the window icons.

#include "Canvas.h"
#include "Draw.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>
#include <cstring>

namespace qm::gen {

namespace {

// Used to place the warden star's points.
constexpr double kPi = 3.14159265358979323846;

QFont displayFont(double pixelSize, bool bold = true) {
    QFont f;
    // The condensed display face first; the others only stand in if it is missing.
    f.setFamilies({"Bebas Neue", "Liberation Sans Narrow", "DejaVu Sans Condensed"});
    // setPixelSize takes an int, so the size is rounded: 60.4 becomes 60.
    f.setPixelSize(static_cast<int>(std::lround(pixelSize)));
    f.setBold(bold);
    // With no hinting, glyph outlines keep their true shape, which suits the later scaling in
    // fitPath.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// The text as an outline, spread out by `tracking` pixels a letter.
QPainterPath textPath(const QString& text, const QFont& font, double tracking) {
    // Each character is added on its own so that tracking can be inserted after it. The baseline
    // is at y = 0, and pair kerning is lost because the advance is measured one character at a
    // time.
    QPainterPath path;
    QFontMetricsF fm(font);
    double x = 0;
    for (QChar ch : text) {
        path.addText(QPointF(x, 0), font, QString(ch));
        x += fm.horizontalAdvance(ch) + tracking;
    }
    return path;
}

// Scales and centres the path into the box, keeping its proportions within `stretch`.
QPainterPath fitPath(const QPainterPath& path, const QRectF& box, double maxStretch) {
    QRectF b = path.boundingRect();
    // s is the smaller scale, so the path fits the box both ways. stretchX = sx / s is at least 1
    // and lets a relatively wider box widen the text up to maxStretch: sx = 2 and sy = 1 give s =
    // 1 and an x scale of 1.25 when the limit is 1.25.
    double sx = box.width() / b.width(), sy = box.height() / b.height();
    double s = std::min(sx, sy);
    double stretchX = std::min(sx / s, maxStretch);
    // The transform applies the last translate first: the path's centre moves to the origin, is
    // scaled, then moves to the box centre.
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    t.scale(s * stretchX, s);
    t.translate(-b.center().x(), -b.center().y());
    return t.map(path);
}

// Bold lettering: drop shadow, dark outline, a fill gradient, and a bright upper edge.
void paintLettering(QPainter& p, const QPainterPath& text, const QColor& top, const QColor& mid, const QColor& bottom,
                    const QColor& ink, double outline) {
    const QRectF b = text.boundingRect();
    // The shadow's offset sits inside save/restore, so it does not shift the layers drawn after
    // it.
    p.save();
    p.translate(1.6, 1.8);
    p.setPen(QPen(QColor(0, 0, 0, 110), outline * 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0, 0, 0, 110));
    p.drawPath(text);
    p.restore();
    // The ink stroke is 2 × outline wide and centred on the glyph edge, so once the fill covers
    // its inner half, an outline of `outline` width remains.
    p.setPen(QPen(ink, outline * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(ink);
    p.drawPath(text);
    QLinearGradient g(QPointF(0, b.top()), QPointF(0, b.bottom()));
    g.setColorAt(0.0, top);
    g.setColorAt(0.48, mid);
    // The close stops at 0.48 and 0.52 make a sharp step across the middle of the letters.
    g.setColorAt(0.52, scaled(mid, 0.9));
    g.setColorAt(1.0, bottom);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(text);
    p.save();
    // Clipped to the glyphs, the stroke is shifted down by 0.9 × outline, so only the strokes
    // along the upper edges land inside the letters and show as a bright rim.
    p.setClipPath(text);
    p.setPen(QPen(withAlpha(QColor(255, 255, 255), 0.55), outline * 0.9));
    p.setBrush(Qt::NoBrush);
    p.translate(0, outline * 0.9);
    p.drawPath(text);
    p.restore();
}

void paintSparkle(QPainter& p, QPointF c, double r, const QColor& col) {
    QPainterPath s;
    // The four quadratic segments, each pulled toward c, make a four-pointed star with concave
    // sides whose tips are r from c. A white dot of 0.2 r is added at the centre.
    s.moveTo(c + QPointF(0, -r));
    s.quadTo(c, c + QPointF(r, 0));
    s.quadTo(c, c + QPointF(0, r));
    s.quadTo(c, c + QPointF(-r, 0));
    s.quadTo(c, c + QPointF(0, -r));
    p.setPen(QPen(QColor(0x4a, 0x2a, 0x06), 0.9));
    p.setBrush(col);
    p.drawPath(s);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawEllipse(c, r * 0.2, r * 0.2);
}

// ---------------------------------------------------------------- icons

void iconSplash(QPainter& p, double ol) {
    // A dove crossing the evening sun over the field: the title picture in small.
    QPainterPath disc;
    // All icons are drawn in a 32 by 32 unit space; drawIcon scales it to the requested size.
    disc.addEllipse(QPointF(16, 16), 14.5, 14.5);
    QLinearGradient sky(QPointF(0, 2), QPointF(0, 30));
    sky.setColorAt(0, QColor(0x3a, 0x3a, 0x7a));
    sky.setColorAt(0.5, QColor(0xe0, 0x6a, 0x48));
    sky.setColorAt(0.75, QColor(0xfc, 0xb8, 0x5a));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawPath(disc);
    // The sun and the land are clipped to the disc. The outline is drawn after restore, so it sits
    // over the land's edge.
    p.save();
    p.setClipPath(disc);
    softBlob(p, QPointF(16, 21), 8, 8, QColor(0xff, 0xe0, 0x90, 230), 0.4);
    p.setBrush(QColor(0xff, 0xf0, 0xb8));
    p.drawEllipse(QPointF(16, 21), 4.6, 4.6);
    QPainterPath land(QPointF(0, 23));
    land.cubicTo(QPointF(10, 21.5), QPointF(22, 24.5), QPointF(32, 22.5));
    land.lineTo(32, 32);
    land.lineTo(0, 32);
    p.setBrush(QColor(0x3a, 0x2a, 0x22));
    p.drawPath(land);
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x3a, 0x24, 0x18), ol));
    p.drawPath(disc);
    p.save();
    // The dove is drawn last, shifted and shrunk to 0.78, so it lies across the disc and its rim.
    p.translate(3, 0.5);
    p.scale(0.78, 0.78);
    paintDove(p, DovePose::WingsUp, ol * 1.2);
    p.restore();
}

void iconCustomize(QPainter& p, double ol) {
    // Three sliders on a panel: the hunt's settings.
    QRectF panel(2.5, 4.5, 27, 23);
    QLinearGradient g(panel.topLeft(), panel.bottomLeft());
    g.setColorAt(0, QColor(0x7a, 0x8c, 0x5a));
    g.setColorAt(1, QColor(0x44, 0x54, 0x30));
    p.setPen(QPen(QColor(0x20, 0x28, 0x14), ol));
    p.setBrush(g);
    p.drawRoundedRect(panel, 3.5, 3.5);
    // Each slider has its own groove y and knob x, so the knobs do not line up.
    const double ys[3] = {10, 16, 22};
    const double knobs[3] = {19.5, 10.5, 15.5};
    for (int i = 0; i < 3; ++i) {
        // The groove is never thinner than 2.4. With ol = 1.7 it becomes 2.4 × 1.53, about 3.7.
        p.setPen(QPen(QColor(0x1a, 0x1e, 0x10), 2.4 * std::max(1.0, ol * 0.9), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(7, ys[i]), QPointF(25, ys[i]));
        p.setPen(QPen(QColor(0xc8, 0xd4, 0xa8), 0.7, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(7, ys[i] + 0.9), QPointF(25, ys[i] + 0.9));
        // The gradient's centre is set up and to the left of the knob, so the knob looks lit from
        // there.
        QRadialGradient k(QPointF(knobs[i] - 1, ys[i] - 1.2), 4.5);
        k.setColorAt(0, QColor(0xff, 0xf0, 0xb0));
        k.setColorAt(0.5, QColor(0xe0, 0xa8, 0x38));
        k.setColorAt(1, QColor(0x90, 0x5c, 0x10));
        p.setPen(QPen(QColor(0x3a, 0x22, 0x06), ol * 0.9));
        p.setBrush(k);
        p.drawRoundedRect(QRectF(knobs[i] - 2.6, ys[i] - 3.0, 5.2, 6.0), 1.6, 1.6);
    }
}

void iconScoring(QPainter& p, double ol) {
    // A chalk scoreboard with tally marks.
    QRectF frame(1.5, 4.5, 29, 23);
    QLinearGradient wood(frame.topLeft(), frame.bottomRight());
    wood.setColorAt(0, QColor(0xc4, 0x86, 0x48));
    wood.setColorAt(1, QColor(0x7a, 0x46, 0x1c));
    p.setPen(QPen(QColor(0x3a, 0x1e, 0x0a), ol));
    p.setBrush(wood);
    p.drawRoundedRect(frame, 2, 2);
    // The slate is inset 3 units inside the wooden frame.
    QRectF board = frame.adjusted(3, 3, -3, -3);
    QLinearGradient slate(board.topLeft(), board.bottomLeft());
    slate.setColorAt(0, QColor(0x2e, 0x5a, 0x40));
    slate.setColorAt(1, QColor(0x1a, 0x36, 0x26));
    p.setPen(QPen(QColor(0x12, 0x20, 0x16), 0.6));
    p.setBrush(slate);
    p.drawRect(board);
    const double lw = std::max(1.1, ol * 1.05);
    p.setPen(QPen(QColor(0xf4, 0xf2, 0xe6), lw, Qt::SolidLine, Qt::RoundCap));
    const double x0 = board.left() + 3.5, top = board.top() + 3.5, bot = board.bottom() - 3.5;
    // Four slightly slanted strokes 3.2 apart, crossed by the diagonal below, make a group of
    // five; two more strokes follow for seven in all.
    for (int i = 0; i < 4; ++i) p.drawLine(QPointF(x0 + i * 3.2, top), QPointF(x0 + i * 3.2 - 0.4, bot));
    p.drawLine(QPointF(x0 - 1.6, bot - 1.5), QPointF(x0 + 11.2, top + 1.5));
    p.drawLine(QPointF(x0 + 15.5, top), QPointF(x0 + 15.1, bot));
    p.drawLine(QPointF(x0 + 18.7, top), QPointF(x0 + 18.3, bot));
}

void iconScore(QPainter& p, double ol) {
    // The trophy for the day's best hunt.
    const QColor ink(0x4a, 0x2c, 0x04);
    QLinearGradient gold(QPointF(6, 0), QPointF(26, 0));
    gold.setColorAt(0, QColor(0xb0, 0x78, 0x10));
    gold.setColorAt(0.3, QColor(0xff, 0xee, 0x98));
    gold.setColorAt(0.6, QColor(0xf0, 0xb8, 0x30));
    gold.setColorAt(1, QColor(0x9a, 0x62, 0x08));
    p.setPen(QPen(ink, ol * 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Arc angles are in sixteenths of a degree: starting at 90 and spanning 180 traces the left
    // half of an ellipse, and starting at -90 traces the right half.
    p.drawArc(QRectF(2.5, 5.5, 9, 10), 90 * 16, 180 * 16);
    p.drawArc(QRectF(20.5, 5.5, 9, 10), -90 * 16, 180 * 16);
    // The handles are drawn twice, thick dark ink first and then a thinner gold stroke, so they
    // get dark edges.
    p.setPen(QPen(QColor(0xe8, 0xb0, 0x30), ol * 0.8, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(2.5, 5.5, 9, 10), 90 * 16, 180 * 16);
    p.drawArc(QRectF(20.5, 5.5, 9, 10), -90 * 16, 180 * 16);
    // The cup outline is symmetric about x = 16: a flat rim, curved sides and a short stem down to
    // 22.5.
    QPainterPath cup(QPointF(6.5, 4));
    cup.lineTo(25.5, 4);
    cup.cubicTo(QPointF(25.5, 14), QPointF(21, 18.5), QPointF(17.8, 19));
    cup.lineTo(17.8, 22.5);
    cup.lineTo(14.2, 22.5);
    cup.lineTo(14.2, 19);
    cup.cubicTo(QPointF(11, 18.5), QPointF(6.5, 14), QPointF(6.5, 4));
    cup.closeSubpath();
    p.setPen(QPen(ink, ol, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(gold);
    p.drawPath(cup);
    // The stem's band uses the same pen and gold fill as the cup; the base below gets its own
    // gradient.
    p.drawRoundedRect(QRectF(10.5, 22.5, 11, 3), 1, 1);
    QLinearGradient base(QPointF(0, 25.5), QPointF(0, 30));
    base.setColorAt(0, QColor(0x6a, 0x3e, 0x22));
    base.setColorAt(1, QColor(0x3a, 0x20, 0x10));
    p.setBrush(base);
    p.drawRoundedRect(QRectF(8, 25.5, 16, 4.5), 1, 1);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(QPointF(11, 8.5), 1.2, 2.6);
}

void iconWarden(QPainter& p, double ol) {
    // The game warden's shield badge.
    const QColor ink(0x3a, 0x26, 0x04);
    // The shield is four cubic segments from the top point at (16, 1.5) down to the tip at (16,
    // 30.5) and back.
    QPainterPath shield(QPointF(16, 1.5));
    shield.cubicTo(QPointF(20, 4), QPointF(24.5, 4.5), QPointF(28, 4));
    shield.cubicTo(QPointF(28.5, 16), QPointF(25, 25), QPointF(16, 30.5));
    shield.cubicTo(QPointF(7, 25), QPointF(3.5, 16), QPointF(4, 4));
    shield.cubicTo(QPointF(7.5, 4.5), QPointF(12, 4), QPointF(16, 1.5));
    shield.closeSubpath();
    QLinearGradient gold(QPointF(4, 2), QPointF(28, 30));
    gold.setColorAt(0, QColor(0xff, 0xf0, 0xa0));
    gold.setColorAt(0.45, QColor(0xe8, 0xb0, 0x30));
    gold.setColorAt(1, QColor(0x9a, 0x64, 0x0a));
    p.setPen(QPen(ink, ol, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(gold);
    p.drawPath(shield);
    // Green enamel centre with a gold star.
    QRadialGradient green(QPointF(14.5, 13), 9);
    green.setColorAt(0, QColor(0x4e, 0x8a, 0x4a));
    green.setColorAt(1, QColor(0x1e, 0x4a, 0x24));
    p.setBrush(green);
    p.drawEllipse(QPointF(16, 15), 8.2, 8.2);
    QPainterPath star;
    // Ten vertices every 36°, alternating radius 6.2 and 2.6 and starting straight up, form a
    // five-pointed star.
    for (int i = 0; i < 10; ++i) {
        double a = -kPi / 2 + i * kPi / 5;
        double r = i % 2 == 0 ? 6.2 : 2.6;
        QPointF q(16 + r * std::cos(a), 15.3 + r * std::sin(a));
        if (i == 0) star.moveTo(q);
        else star.lineTo(q);
    }
    star.closeSubpath();
    p.setPen(QPen(ink, ol * 0.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0xff, 0xd8, 0x50));
    p.drawPath(star);
}

}  // namespace

QImage drawGameOver(int scale) {
    return supersampled(
        254, 34, 4,
        [](QPainter& p) {
        // The text is built at 60 px with 9 px tracking, then fitted into an 8, 3, 238, 26.5 box
        // within the 254 by 34 area, at most 1.25 times wider than its natural shape.
        QPainterPath text = fitPath(textPath("GAME OVER", displayFont(60), 9), QRectF(8, 3, 238, 26.5), 1.25);
        paintLettering(p, text, QColor(0xff, 0xb0, 0x80), QColor(0xe8, 0x30, 0x1c), QColor(0x8a, 0x08, 0x08),
                       QColor(0x24, 0x04, 0x04), 1.4);
        },
        scale);
}

QImage drawMysteryBonus(int scale) {
    return supersampled(
        256, 30, 4,
        [](QPainter& p) {
        // The box leaves 24 units at each end for the sparkles at x = 11, 20, 236 and 245.
        QPainterPath text = fitPath(textPath("MYSTERY BONUS!", displayFont(60), 5), QRectF(24, 3, 208, 22.5), 1.2);
        paintLettering(p, text, QColor(0xff, 0xf8, 0xc0), QColor(0xf4, 0xbc, 0x2c), QColor(0xa8, 0x5c, 0x08),
                       QColor(0x3a, 0x1c, 0x02), 1.3);
        paintSparkle(p, QPointF(11, 12), 8, QColor(0xff, 0xe0, 0x60));
        paintSparkle(p, QPointF(20, 23), 4.5, QColor(0xff, 0xf0, 0xa0));
        paintSparkle(p, QPointF(245, 17), 8, QColor(0xff, 0xe0, 0x60));
        paintSparkle(p, QPointF(236, 6), 4.5, QColor(0xff, 0xf0, 0xa0));
        },
        scale);
}

QImage drawCheater(int scale) {
    return supersampledOpaque(
        65, 19, 4, QColor(0xb0, 0x10, 0x10),
        [](QPainter& p) {
        QLinearGradient g(QPointF(0, 0), QPointF(0, 19));
        g.setColorAt(0, QColor(0xe8, 0x3a, 0x2c));
        g.setColorAt(1, QColor(0x9a, 0x0c, 0x0c));
        p.fillRect(QRectF(0, 0, 65, 19), g);
        p.setPen(QPen(QColor(0x4a, 0x02, 0x02), 1.0));
        p.setBrush(Qt::NoBrush);
        // The half-unit inset puts the 1-unit border fully inside the 65 by 19 area; a faint light
        // line sits 2 units inside it.
        p.drawRect(QRectF(0.5, 0.5, 64, 18));
        p.setPen(QPen(QColor(255, 255, 255, 150), 0.6));
        p.drawRect(QRectF(2, 2, 61, 15));
        QPainterPath text = fitPath(textPath("CHEATER", displayFont(40), 5), QRectF(6, 4, 53, 11.2), 1.3);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x4a, 0x02, 0x02, 160));
        // The dark copy offset by (0.6, 0.7) is drawn first, so it shows as a shadow under the
        // light lettering.
        p.drawPath(text.translated(0.6, 0.7));
        p.setBrush(QColor(0xff, 0xf8, 0xf0));
        p.drawPath(text);
        },
        scale);
}

QImage drawIcon(const char* name, int size, int scale) {
    // Icons smaller than 32 get thicker lines, 1.7 instead of 1.0, so they stay visible after
    // scaling down.
    const double ol = size >= 32 ? 1.0 : 1.7;
    return supersampled(
        size, size, 8,
        [&](QPainter& p) {
        // The 32-unit drawings are scaled to the size: 16 gives 0.5. A name that matches none of
        // the branches paints nothing.
        p.scale(size / 32.0, size / 32.0);
        if (std::strcmp(name, "iconSplash") == 0) iconSplash(p, ol);
        else if (std::strcmp(name, "iconCustomize") == 0) iconCustomize(p, ol);
        else if (std::strcmp(name, "iconScoring") == 0) iconScoring(p, ol);
        else if (std::strcmp(name, "iconScore") == 0) iconScore(p, ol);
        else if (std::strcmp(name, "iconGameWarden") == 0) iconWarden(p, ol);
        },
        scale);
}

}  // namespace qm::gen
