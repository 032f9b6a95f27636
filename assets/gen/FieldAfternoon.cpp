// The afternoon field: millet in low light from the right, under a warm sky.

#include "Landscape.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace qm::gen::land {

namespace {

// Draws one millet plant at its foot (pl.x, pl.y) with size s. The Rng is seeded from the plant's
// own start value, so its random choices do not depend on how many plants were drawn before it.
// tone first blends a colour toward light.sun by lit, then toward light.haze by a depth-based
// weight.
void paintMillet(QPainter& p, const Plant& pl, const Light& light, double zFar) {
    Rng rng(pl.start);
    const double s = pl.s;
    const double haze = std::pow(depthFade(pl.z, zFar), 0.6) * 0.7;
    auto tone = [&](QColor c, double lit) { return mix(mix(c, light.sun, lit), light.haze, haze); };
    // Long shadow thrown toward the viewer and away from the low sun.
    if (s > 4) {
        // Plants of size 4 or less get no shadow. The quad runs from a narrow base at the foot to
        // a wider end 1.9 s to the side, in the direction set by -light.fromLeft, and slightly
        // lower.
        QPolygonF sh;
        double dir = -light.fromLeft;
        sh << QPointF(pl.x - s * 0.06, pl.y) << QPointF(pl.x + s * 0.06, pl.y)
           << QPointF(pl.x + dir * s * 1.9 + s * 0.16, pl.y + s * 0.2)
           << QPointF(pl.x + dir * s * 1.9 - s * 0.16, pl.y + s * 0.17);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(light.shadow, 0.34));
        p.drawPolygon(sh);
    }
    // Detail grows with size. Plants below 6 get 2 stems and larger ones 3. A leaf blade is added
    // only above 8. Below 10 the head is one thick stroke, and the continue skips the grains and
    // bristles.
    const int stems = s < 6 ? 2 : 3;
    for (int i = 0; i < stems; ++i) {
        double dx = rng.range(-0.18, 0.18) * s;
        double h = s * rng.range(0.75, 1.0);
        double nod = (rng.chance(0.5) ? 1 : -1) * s * rng.range(0.12, 0.22);
        QPointF base(pl.x + dx * 0.3, pl.y);
        QPointF top(pl.x + dx, pl.y - h);
        QPointF tip = top + QPointF(nod, s * 0.16);
        double lit = clamp01(0.25 + rng.range(0, 0.3));
        QColor stem = tone(QColor(0x8a, 0x86, 0x3a), lit * 0.6);
        p.setPen(QPen(stem, std::max(0.4, s * 0.018), Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath st(base);
        st.quadTo(top + QPointF(-nod * 0.3, s * 0.15), top);
        p.drawPath(st);
        // A blade or two.
        if (s > 8) {
            double side = rng.chance(0.5) ? 1 : -1;
            QPointF a = base + (top - base) * rng.range(0.25, 0.5);
            QColor bl = tone(QColor(0x7a, 0x84, 0x34), lit * 0.5);
            p.setPen(QPen(scaled(bl, 0.75), std::max(0.2, s * 0.004)));
            p.setBrush(bl);
            p.drawPolygon(ribbon(a, a + QPointF(side * s * 0.15, -s * 0.2), a + QPointF(side * s * 0.3, -s * 0.15),
                                 a + QPointF(side * s * 0.42, s * 0.05), s * 0.035, 0.2));
        }
        // The nodding start head: a dense bristly spike curving over.
        QColor head = tone(mix(QColor(0xb8, 0x8a, 0x3c), QColor(0xd6, 0xae, 0x5a), rng.uniform()), lit);
        QPainterPath hp(top);
        hp.quadTo(top + QPointF(nod * 0.8, -s * 0.03), tip);
        if (s < 10) {
            p.setPen(QPen(head, std::max(0.7, s * 0.07), Qt::SolidLine, Qt::RoundCap));
            p.drawPath(hp);
            continue;
        }
        // Fifteen grains (k runs from 0 through 14) are drawn in two passes: a darker layer
        // shifted away from the light, then lighter grains shifted toward it. The radius tapers to
        // 0.45 of its base at the tip and bulges with the sine term. At t = 0 the darker grain's
        // radius is about 0.032 s.
        const int grains = 14;
        for (int k = 0; k <= grains; ++k) {
            double t = static_cast<double>(k) / grains;
            QPointF q = hp.pointAtPercent(t);
            double r = s * 0.042 * (1.0 - 0.55 * t) * (0.6 + 0.4 * std::sin(t * kPi + 0.4));
            p.setPen(Qt::NoPen);
            p.setBrush(scaled(head, 0.7));
            p.drawEllipse(q + QPointF(light.fromLeft * -r * 0.35, r * 0.35), r * 1.1, r * 1.1);
        }
        for (int k = 0; k <= grains; ++k) {
            double t = static_cast<double>(k) / grains;
            QPointF q = hp.pointAtPercent(t);
            double r = s * 0.036 * (1.0 - 0.55 * t) * (0.6 + 0.4 * std::sin(t * kPi + 0.4));
            p.setBrush(mix(head, tone(QColor(0xf4, 0xd4, 0x90), lit + 0.3), rng.range(0.0, 0.5)));
            p.drawEllipse(q + QPointF(light.fromLeft * r * 0.25, -r * 0.2), r, r * 0.9);
        }
        // Bristles catching the low light.
        p.setPen(QPen(withAlpha(tone(QColor(0xf0, 0xd0, 0x90), lit + 0.3), 0.8), std::max(0.25, s * 0.004)));
        // The bristles sit at random points along the head, each 0.06 s long and pointing in a
        // random direction.
        for (int k = 0; k < 16; ++k) {
            QPointF q = hp.pointAtPercent(rng.uniform());
            double a = rng.range(0, 2 * kPi);
            p.drawLine(q, q + QPointF(std::cos(a), std::sin(a)) * s * 0.06);
        }
    }
}

}  // namespace

// Paints back to front: sky and sun glow, cloud and streaks, ridge and tree belt, row ground, far
// crop, millet plants, then the ground strip. The sky and the Perspective share horizon. The same
// gap goes to the row ground, the far crop and plantRows, and zFar is shared by the far crop,
// plantRows and each plant's haze.
void paintAfternoon(QPainter& p, int W, int H, int scale, Rng& rng, const Noise2& n) {
    const double horizon = 266;
    paintSky(p, W, horizon,
             {{0.0, QColor(0x5a, 0x84, 0xb4)},
              {0.45, QColor(0xa8, 0xb4, 0xb8)},
              {0.75, QColor(0xec, 0xc4, 0x8c)},
              {1.0, QColor(0xf8, 0xd4, 0x8c)}});
    paintSunGlow(p, QPointF(575, 206), 17, QColor(0xff, 0xe4, 0x98), QColor(0xff, 0xc8, 0x70, 140), 200);
    paintCumulus(p, rng, QPointF(150, 240), 170, 30, QColor(0xff, 0xe4, 0xbc), QColor(0xc0, 0x9c, 0x90), 0.6);
    paintStreak(p, rng, QPointF(380, 225), 220, 4, QColor(0xff, 0xd8, 0xa0, 110));
    paintStreak(p, rng, QPointF(300, 110), 200, 5, QColor(0xf8, 0xe0, 0xc0, 60));
    paintRidge(p, n, W, scale, 252, 20, 0.004, 3, QColor(0xa8, 0x90, 0x88), QColor(0xc0, 0x9c, 0x78), horizon + 2);
    paintTreeBelt(p, rng, -10, 330, 264, 10, QColor(0x6a, 0x60, 0x48), QColor(0xe0, 0xa8, 0x60), -1);
    const Light light{QColor(0xf0, 0xc4, 0x8c), QColor(0xd0, 0xa8, 0x78), QColor(0xff, 0xc0, 0x60),
                      QColor(0x30, 0x20, 0x10), -1};
    const Perspective ps{180, horizon, kGroundTop - horizon};
    const double gap = 0.26, zFar = 11;
    paintRowGround(p, W, ps, gap, QColor(0xb0, 0x90, 0x58), QColor(0x7a, 0x58, 0x30), QColor(0x40, 0x2a, 0x14),
                   QColor(0xf0, 0xb8, 0x70));
    paintFarCrop(p, n, W, scale, ps, zFar, QColor(0xa0, 0x80, 0x40), QColor(0xd8, 0xac, 0x60), gap);
    for (const Plant& pl : plantRows(rng, W, ps, gap, 0.11, 0.92, zFar, 0.15, 0.46)) paintMillet(p, pl, light, zFar);
    paintGroundStrip(p, rng, W, H, QColor(0x86, 0x5e, 0x38), QColor(0xd4, 0xa0, 0x68), QColor(0x46, 0x2c, 0x16),
                     QColor(0x8a, 0x84, 0x38));
}

}  // namespace qm::gen::land
