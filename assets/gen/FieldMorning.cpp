// The morning field: corn under a pink dawn sky, the sun low on the left.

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

void paintCorn(QPainter& p, const Plant& pl, const Light& light, double zFar) {
    // The plant gets its own Rng from its start value, so the scene's rng is not used for any part
    // of the corn.
    Rng rng(pl.start);
    const double s = pl.s;
    // Haze is the fade raised to 0.6, times 0.75. A fade of 0.25 gives about 0.33.
    const double haze = std::pow(depthFade(pl.z, zFar), 0.6) * 0.75;
    // Each plant's leaf colour lies between the two greens, at most 0.6 of the way to the lighter
    // one.
    QColor leafBase = mix(QColor(0x4e, 0x7a, 0x26), QColor(0x8e, 0xa0, 0x38), rng.uniform() * 0.6);
    QColor stalkCol = QColor(0x6c, 0x84, 0x30);
    // The colour is warmed toward the sun first and hazed last, so distance mutes even the lit
    // side.
    auto tone = [&](QColor c, double lit) {
        c = mix(c, light.sun, lit);
        return mix(c, light.haze, haze);
    };
    // The top leans up to 0.06 s to either side of the base.
    const double lean = s * rng.range(-0.06, 0.06);
    QPointF base(pl.x, pl.y), top(pl.x + lean, pl.y - s);
    // Linear point along the straight base-to-top line: f = 0 is the base, f = 1 the top, 0.5 the
    // midpoint.
    auto stalkAt = [&](double f) { return base + (top - base) * f; };

    // Plants under 7 get only a thick stroke and two leaves, then return early, with no shadow,
    // ear, leaves or tassel.
    if (s < 7) {
        p.setPen(QPen(tone(leafBase, 0.15), std::max(0.6, s * 0.18), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(base, top);
        p.setPen(QPen(tone(scaled(leafBase, 1.15), 0.3), std::max(0.5, s * 0.1), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(stalkAt(0.5), stalkAt(0.5) + QPointF(-s * 0.35, -s * 0.1));
        p.drawLine(stalkAt(0.6), stalkAt(0.6) + QPointF(s * 0.35, -s * 0.05));
        return;
    }
    // Shade on the ground at the foot of the plant.
    softBlob(p, base + QPointF(-light.fromLeft * s * 0.12, 0), s * 0.22, s * 0.05, withAlpha(light.shadow, 0.45), 0.2);

    p.setPen(QPen(tone(stalkCol, 0.1), std::max(0.8, s * 0.03), Qt::SolidLine, Qt::RoundCap));
    QPainterPath stalk(base);
    // The control point moves against the lean by 0.3 of it, so the stalk bows slightly.
    stalk.quadTo(stalkAt(0.5) + QPointF(-lean * 0.3, 0), top);
    // Without clearing the brush, the open curve would be filled.
    p.setBrush(Qt::NoBrush);
    p.drawPath(stalk);

    // An ear in its husk, with a tuft of silk.
    if (s > 22) {
        // The ear goes on a random side, 48% of the way up the stalk, turned 22 degrees toward
        // that side.
        double side = rng.chance(0.5) ? 1 : -1;
        QPointF at = stalkAt(0.48);
        p.save();
        p.translate(at);
        p.rotate(side * 22);
        QLinearGradient eg(QPointF(-s * 0.03, 0), QPointF(s * 0.03, 0));
        eg.setColorAt(0, tone(QColor(0x9a, 0xa8, 0x48), 0.2));
        eg.setColorAt(1, tone(QColor(0x5e, 0x74, 0x28), 0.0));
        p.setPen(Qt::NoPen);
        p.setBrush(eg);
        // The husk's centre sits 0.07 s up its own axis, so it hangs from the anchor point on the
        // stalk.
        p.drawEllipse(QPointF(side * s * 0.03, -s * 0.07), s * 0.032, s * 0.085);
        p.setPen(QPen(tone(QColor(0x9a, 0x5a, 0x2a), 0.2), std::max(0.5, s * 0.008)));
        // The silk tuft starts at the husk's tip, about 0.15 s up.
        p.drawLine(QPointF(side * s * 0.03, -s * 0.15), QPointF(side * s * 0.05, -s * 0.19));
        p.restore();
    }

    // Plants over 30 get eight leaves, others six.
    const int leaves = s > 30 ? 8 : 6;
    for (int i = 0; i < leaves; ++i) {
        // Leaves climb from f = 0.14 in steps of 0.72 / leaves. With six leaves f runs 0.14, 0.26,
        // and so on up to 0.74.
        double f = 0.14 + 0.72 * i / leaves;
        // Leaves alternate sides, and each has a 15% chance of being flipped to the other side.
        double side = (i % 2 == 0 ? 1 : -1) * (rng.chance(0.15) ? -1 : 1);
        // Higher leaves are shorter. At f = 0.74 the length is cut to about 0.74 of its base
        // value.
        double len = s * rng.range(0.34, 0.48) * (1.0 - 0.35 * f);
        QPointF a = stalkAt(f);
        QPointF c1 = a + QPointF(side * len * 0.3, -len * rng.range(0.3, 0.5));
        QPointF c2 = a + QPointF(side * len * 0.75, -len * rng.range(0.2, 0.4));
        QPointF b = a + QPointF(side * len, len * rng.range(0.0, 0.35));
        // A leaf on the side opposite in sign to light.fromLeft gets 0.32 more light, and leaves
        // higher up get up to about 0.15 more.
        double lit = clamp01(0.12 + (side * light.fromLeft < 0 ? 0.32 : 0.0) + f * 0.2 + rng.range(-0.05, 0.05));
        // Lower leaves are pulled further toward the dark green, by 0.4 × (1 − f). At f = 0.14
        // that is about 0.34.
        QColor c = tone(mix(leafBase, QColor(0x3a, 0x5a, 0x1c), 0.4 * (1 - f)), lit);
        // The outline is the fill colour darkened to 0.72.
        p.setPen(QPen(scaled(c, 0.72), std::max(0.25, s * 0.004)));
        p.setBrush(c);
        p.drawPolygon(ribbon(a, c1, c2, b, s * 0.042, 0.2));
    }
    // Tassel.
    if (s > 12) {
        QColor tc = tone(QColor(0xc8, 0xa2, 0x58), 0.35);
        p.setPen(QPen(tc, std::max(0.45, s * 0.012), Qt::SolidLine, Qt::RoundCap));
        // Five tassel branches spread from the top, from k = −2 to k = 2, each curving up and out
        // to its own random height.
        for (int k = -2; k <= 2; ++k) {
            QPointF t2 = top + QPointF(k * s * 0.035, -s * rng.range(0.07, 0.12));
            QPainterPath br(top);
            br.quadTo(top + QPointF(k * s * 0.01, -s * 0.06), t2 + QPointF(k * s * 0.02, s * 0.03));
            p.drawPath(br);
        }
    }
}

}  // namespace

void paintMorning(QPainter& p, int W, int H, int scale, Rng& rng, const Noise2& n) {
    const double horizon = 268;
    paintSky(p, W, horizon,
             {{0.0, QColor(0x6e, 0x8c, 0xc0)},
              {0.35, QColor(0xa6, 0xb4, 0xd4)},
              {0.62, QColor(0xe8, 0xc0, 0xc4)},
              {0.85, QColor(0xf8, 0xc8, 0xa0)},
              {1.0, QColor(0xfc, 0xdc, 0xa8)}});
    paintSunGlow(p, QPointF(128, 236), 15, QColor(0xff, 0xe8, 0xa8), QColor(0xff, 0xd8, 0x98, 150), 170);
    // The streaks, the tree belt and the plant rows all draw from the one rng in call order.
    // Reordering or adding a call changes everything drawn after it.
    paintStreak(p, rng, QPointF(420, 205), 260, 5, QColor(0xf4, 0xb8, 0xb0, 120));
    paintStreak(p, rng, QPointF(250, 228), 200, 4, QColor(0xff, 0xd0, 0xb0, 120));
    paintStreak(p, rng, QPointF(540, 150), 160, 5, QColor(0xe8, 0xc8, 0xd4, 90));
    paintStreak(p, rng, QPointF(90, 110), 140, 4, QColor(0xe4, 0xcc, 0xdc, 70));
    // Hazy hills and a tree belt beyond the field.
    paintRidge(p, n, W, scale, 256, 12, 0.006, 3, QColor(0xb8, 0xa8, 0xc0), QColor(0xd0, 0xb8, 0xb8), horizon + 2);
    // The belt runs 10 beyond each edge of the picture so that it has no visible ends.
    paintTreeBelt(p, rng, -10, W + 10, 266, 14, QColor(0x86, 0x84, 0x8c), QColor(0xd8, 0xb0, 0xa0), 1);
    const Light light{QColor(0xf0, 0xc0, 0xa8), QColor(0xc8, 0xb8, 0xa8), QColor(0xf8, 0xd0, 0x88),
                      QColor(0x20, 0x30, 0x18), 1};
    const Perspective ps{300, horizon, kGroundTop - horizon};
    // The gap and zFar go to the row ground, the far crop, the plant rows and paintCorn's haze, so
    // they must change together.
    const double gap = 0.34, zFar = 14;
    paintRowGround(p, W, ps, gap, QColor(0x90, 0x94, 0x60), QColor(0x6a, 0x58, 0x38), QColor(0x3a, 0x30, 0x20),
                   QColor(0xe0, 0xb0, 0x80));
    paintFarCrop(p, n, W, scale, ps, zFar, QColor(0x7c, 0x8c, 0x48), QColor(0xb8, 0xb0, 0x68), gap);
    // paintCorn uses only each plant's own Rng, so the ground strip's random draws do not depend
    // on how the corn is drawn.
    for (const Plant& pl : plantRows(rng, W, ps, gap, 0.16, 0.92, zFar, 0.06, 0.6)) paintCorn(p, pl, light, zFar);
    paintGroundStrip(p, rng, W, H, QColor(0x7a, 0x5e, 0x40), QColor(0xc0, 0x98, 0x70), QColor(0x3e, 0x2c, 0x1c),
                     QColor(0x6a, 0x8a, 0x38));
}

}  // namespace qm::gen::land
