// The midday field: ripe wheat under a high sun and heaped white clouds.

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

void paintWheat(QPainter& p, const Plant& pl, const Light& light, double zFar) {
    // The plant gets its own Rng from its start value, so drawing its stems never advances the
    // scene's rng, and the ground strip painted after the plants draws the same values however
    // many stems are drawn.
    Rng rng(pl.start);
    const double s = pl.s;
    // Raising the fade to the power 0.6 lifts small values: a fade of 0.25 becomes about 0.435,
    // and times 0.7 gives a haze of about 0.30.
    const double haze = std::pow(depthFade(pl.z, zFar), 0.6) * 0.7;
    // The colour is warmed toward the sun first and hazed last, so a distant plant fades even
    // where it is lit.
    auto tone = [&](QColor c, double lit) { return mix(mix(c, light.sun, lit), light.haze, haze); };
    // Small plants (s under 6) get three stems, all others six.
    const int stems = s < 6 ? 3 : 6;
    const QColor stemCol(0xb8, 0x96, 0x40);
    const QColor earCol = mix(QColor(0xd8, 0xa8, 0x40), QColor(0xe8, 0xc8, 0x68), rng.uniform());
    for (int i = 0; i < stems; ++i) {
        double dx = rng.range(-0.14, 0.14) * s;
        double h = s * rng.range(0.8, 1.05);
        // The base moves only 0.3 of the stem's offset, so the stems start from a tight clump and
        // fan out toward their heads.
        QPointF base(pl.x + dx * 0.3, pl.y);
        QPointF top(pl.x + dx + rng.range(-0.05, 0.05) * s, pl.y - h);
        // This gives a lit amount between 0.1 and 0.45.
        double lit = clamp01(0.1 + rng.range(0, 0.35));
        // The pen never gets thinner than 0.4: at s = 10 the width would be 0.2, so 0.4 is used.
        p.setPen(QPen(tone(scaled(stemCol, rng.range(0.8, 1.05)), lit), std::max(0.4, s * 0.02)));
        p.drawLine(base, top);
        // Unit vector from base to top. The floor on the length only matters when s is 0, because
        // the height is always at least 0.8 s.
        QPointF dir = (top - base) / std::max(1e-6, std::hypot(top.x() - base.x(), top.y() - base.y()));
        double earLen = s * 0.2;
        // The ear's centre sits 0.35 of its length back down the stem. Its half-length is 0.5 of
        // that length, so the ear overlaps the stem's top and runs 0.15 of its length past it.
        QPointF earC = top - dir * (earLen * 0.35);
        p.save();
        p.translate(earC);
        // After this turn local -y points from the base toward the tip, so the ellipse's long axis
        // lies along the stem and negative y reaches the tip.
        p.rotate(std::atan2(dir.y(), dir.x()) * 180 / kPi + 90);
        QLinearGradient eg(QPointF(-s * 0.05, 0), QPointF(s * 0.05, 0));
        eg.setColorAt(0, tone(scaled(earCol, 1.12), lit + 0.2));
        eg.setColorAt(1, tone(scaled(earCol, 0.78), lit));
        p.setPen(Qt::NoPen);
        p.setBrush(eg);
        // The minimum radii keep far ears visible as at least a small oval.
        p.drawEllipse(QPointF(0, 0), std::max(0.5, s * 0.04), std::max(0.8, earLen * 0.5));
        // Awns and grain rows are drawn only on plants larger than 10.
        if (s > 10) {
            // Awns.
            p.setPen(QPen(tone(QColor(0xe8, 0xd0, 0x88), lit + 0.2), std::max(0.3, s * 0.006)));
            // Three awns fan out from the upper part of the ear to a point 0.12 s beyond its
            // half-length.
            for (int k = -1; k <= 1; ++k)
                p.drawLine(QPointF(k * s * 0.02, -earLen * 0.3), QPointF(k * s * 0.05, -earLen * 0.5 - s * 0.12));
            // Grain rows.
            p.setPen(QPen(tone(scaled(earCol, 0.7), 0), std::max(0.3, s * 0.006)));
            // Five grain rows spaced 0.15 of the ear's length apart, each with a slight slope.
            for (int k = -2; k <= 2; ++k)
                p.drawLine(QPointF(-s * 0.035, k * earLen * 0.15), QPointF(s * 0.035, k * earLen * 0.15 - s * 0.01));
        }
        // This undoes the ear's translate and rotate before the next stem is drawn in scene
        // coordinates.
        p.restore();
    }
}

}  // namespace

void paintMidday(QPainter& p, int W, int H, int scale, Rng& rng, const Noise2& n) {
    const double horizon = 270;
    paintSky(p, W, horizon,
             {{0.0, QColor(0x2c, 0x6c, 0xc4)},
              {0.5, QColor(0x5a, 0x98, 0xdc)},
              {0.85, QColor(0x9e, 0xc8, 0xec)},
              {1.0, QColor(0xd4, 0xe6, 0xf0)}});
    // The sun high overhead, just off the top of the picture.
    paintSunGlow(p, QPointF(520, -10), 26, QColor(0xff, 0xfc, 0xe8), QColor(0xff, 0xff, 0xf0, 150), 150);
    // Every cloud, streak and tree belt draws from the same rng that plantRows uses later.
    // Changing the order or the number of these calls changes every plant in the field.
    paintCumulus(p, rng, QPointF(110, 246), 170, 36, QColor(0xff, 0xff, 0xff), QColor(0xb8, 0xc8, 0xdc), 0.3);
    paintCumulus(p, rng, QPointF(470, 240), 210, 44, QColor(0xff, 0xff, 0xff), QColor(0xb4, 0xc4, 0xda), 0.3);
    paintCumulus(p, rng, QPointF(300, 256), 110, 22, QColor(0xfc, 0xfc, 0xff), QColor(0xc4, 0xd2, 0xe4), 0.3);
    paintCumulus(p, rng, QPointF(250, 168), 90, 16, QColor(0xfc, 0xfd, 0xff), QColor(0xa8, 0xc0, 0xe0), 0.3);
    paintStreak(p, rng, QPointF(200, 120), 180, 4, QColor(255, 255, 255, 60));
    paintRidge(p, n, W, scale, 260, 16, 0.005, 2, QColor(0x86, 0xa0, 0x9c), QColor(0x9c, 0xb0, 0x98), horizon + 2);
    paintTreeBelt(p, rng, 60, 250, 268, 10, QColor(0x4e, 0x6a, 0x44), QColor(0x8a, 0xa8, 0x6a), 0);
    paintTreeBelt(p, rng, 420, 560, 268, 9, QColor(0x52, 0x6c, 0x46), QColor(0x8a, 0xa8, 0x6a), 0);
    const Light light{QColor(0x9e, 0xc8, 0xec), QColor(0xd8, 0xcc, 0x98), QColor(0xff, 0xf0, 0xb0),
                      QColor(0x5a, 0x40, 0x10), 0};
    const Perspective ps{340, horizon, kGroundTop - horizon};
    // The same gap and zFar go to the row ground, the far crop, the plant rows and the wheat's
    // haze, so changing one without the others lets them disagree.
    const double gap = 0.2, zFar = 9;
    paintRowGround(p, W, ps, gap, QColor(0xd8, 0xbc, 0x70), QColor(0xb8, 0x90, 0x48), QColor(0x8a, 0x66, 0x2c),
                   QColor(0xf4, 0xdc, 0x90), 0.3);
    paintFarCrop(p, n, W, scale, ps, zFar, QColor(0xc8, 0xa2, 0x4c), QColor(0xec, 0xd2, 0x84), gap);
    // paintWheat takes no scene rng, so how much detail a plant gets has no effect on the random
    // draws that follow.
    for (const Plant& pl : plantRows(rng, W, ps, gap, 0.07, 0.92, zFar, 0.35, 0.36)) paintWheat(p, pl, light, zFar);
    paintGroundStrip(p, rng, W, H, QColor(0x9a, 0x76, 0x48), QColor(0xd8, 0xb8, 0x84), QColor(0x54, 0x3a, 0x20),
                     QColor(0xb8, 0xa0, 0x48));
}

}  // namespace qm::gen::land
