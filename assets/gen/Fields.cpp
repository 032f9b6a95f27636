// The four fields the hunter can choose. Each is one scene painted at the size it
// is asked for: sky and light of its time of day, a horizon with distant land, the
// crop in rows running away in perspective, and a strip of ground at the bottom
// where the shotgun stands. Doves fly across the upper part, so the sky stays calm.

#include "Canvas.h"
#include "Draw.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace qm::gen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kGroundTop = 424.0;  // where the crop ends and the bare strip begins

// Looking over flat ground from a little above the crop: a point at distance z
// (1 = the nearest row) and sideways offset X lands at (vx + F X / z, horizon + F / z).
struct Perspective {
    double vx, horizon, F;
    double y(double z) const { return horizon + F / z; }
    double x(double X, double z) const { return vx + F * X / z; }
    double px(double z) const { return F / z; }  // pixels per world unit at depth z
};

struct Plant {
    double x, y, s, z;
    std::uint64_t start;
};

struct Light {
    QColor sky, haze, sun, shadow;
    double fromLeft;  // +1 sun on the left, -1 on the right, 0 overhead or overcast
};

void paintSky(QPainter& p, int W, double bottom, const std::vector<std::pair<double, QColor>>& stops) {
    QLinearGradient g(QPointF(0, 0), QPointF(0, bottom));
    for (auto& [t, c] : stops) g.setColorAt(t, c);
    p.fillRect(QRectF(0, 0, W, bottom + 2), g);
}

void paintSunGlow(QPainter& p, QPointF c, double r, const QColor& core, const QColor& glow, double glowR) {
    softBlob(p, c, glowR, glowR * 0.8, glow, 0.0);
    softBlob(p, c, glowR * 0.45, glowR * 0.4, withAlpha(glow, std::min(1.0, glow.alphaF() * 1.6)), 0.0);
    QRadialGradient g(c, r);
    g.setColorAt(0, QColor(255, 255, 250));
    g.setColorAt(0.7, core);
    g.setColorAt(1.0, withAlpha(core, 0.0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
}

// A heaped cloud: billows along a dome, cut flat at the base, lit from above.
void paintCumulus(QPainter& p, Rng& rng, QPointF c, double w, double h, const QColor& lit, const QColor& shade,
                  double lightX) {
    QPainterPath shape;
    shape.setFillRule(Qt::WindingFill);
    std::vector<std::pair<QPointF, double>> billows;
    const int n = static_cast<int>(w / 12) + 4;
    for (int i = 0; i < n; ++i) {
        double t = (i + rng.range(-0.3, 0.3)) / (n - 1) - 0.5;
        double dome = std::sqrt(std::max(0.0, 1.0 - 4 * t * t));
        double r = h * (0.28 + 0.32 * dome) * rng.range(0.8, 1.15);
        QPointF q(c.x() + t * w, c.y() - h * 0.75 * dome + r * 0.6);
        billows.push_back({q, r});
        shape.addEllipse(q, r * 1.15, r);
    }
    // A second tier of billows makes the top cauliflower-like.
    for (int i = 0; i < n / 2; ++i) {
        double t = rng.range(-0.3, 0.3);
        double dome = std::sqrt(std::max(0.0, 1.0 - 4 * t * t));
        double r = h * 0.3 * rng.range(0.7, 1.1);
        QPointF q(c.x() + t * w, c.y() - h * 0.85 * dome);
        billows.push_back({q, r});
        shape.addEllipse(q, r * 1.1, r);
    }
    QPainterPath base;
    base.addRect(QRectF(c.x() - w, c.y() - h * 3, w * 2, h * 3));
    shape = shape.simplified().intersected(base);

    QLinearGradient g(QPointF(0, c.y() - h * 1.2), QPointF(0, c.y()));
    g.setColorAt(0, lit);
    g.setColorAt(0.55, mix(lit, shade, 0.35));
    g.setColorAt(1, shade);
    p.setPen(QPen(withAlpha(mix(lit, shade, 0.3), 0.5), 1.2));
    p.setBrush(g);
    p.drawPath(shape);
    p.save();
    p.setClipPath(shape);
    for (auto& [q, r] : billows) {
        softBlob(p, q + QPointF(r * 0.25, r * 0.45), r * 0.9, r * 0.6, withAlpha(shade, 0.3), 0.1);
        softBlob(p, q + QPointF(lightX * r * 0.3, -r * 0.35), r * 0.75, r * 0.6, withAlpha(lit, 0.9), 0.25);
    }
    p.restore();
}

// Long thin cloud bands, as in a morning or an evening sky.
void paintStreak(QPainter& p, Rng& rng, QPointF c, double w, double h, const QColor& col) {
    int n = static_cast<int>(w / 14) + 3;
    for (int i = 0; i < n; ++i) {
        double t = rng.range(-0.5, 0.5);
        double rw = w * rng.range(0.12, 0.3) * (1.0 - std::abs(t));
        softBlob(p, c + QPointF(t * w, rng.range(-h, h) * 0.4), rw, h * rng.range(0.4, 0.9), col, 0.2);
    }
}

// A line of land against the sky: hills or a belt of distant trees. The outline
// is sampled every two output pixels, so a denser picture shows it finer.
void paintRidge(QPainter& p, const Noise2& n, int W, int scale, double base, double amp, double freq, double bumps,
                const QColor& top, const QColor& bottom, double bottomY) {
    QPainterPath path(QPointF(-2, bottomY));
    for (int k = -2 * scale; k <= (W + 2) * scale; k += 2) {
        const double x = static_cast<double>(k) / scale;
        double y = base - amp * n.fbm(x * freq, 3.7, 4) - bumps * std::pow(n.at(x * freq * 9, 11.3), 2.0);
        path.lineTo(x, y);
    }
    path.lineTo(W + 2, bottomY);
    path.closeSubpath();
    QLinearGradient g(QPointF(0, base - amp - bumps), QPointF(0, bottomY));
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(path);
}

// One distant tree crown: a cluster of leafy masses, lit from one side.
void paintDistantTree(QPainter& p, Rng& rng, QPointF foot, double r, const QColor& col, const QColor& lit,
                      double lightX) {
    p.setPen(Qt::NoPen);
    if (r > 5) {
        p.setBrush(scaled(col, 0.6));
        p.drawRect(QRectF(foot.x() - r * 0.08, foot.y() - r * 0.9, r * 0.16, r * 0.9));
    }
    const QPointF c = foot + QPointF(0, -r * 1.25);
    const int n = 7;
    for (int i = 0; i < n; ++i) {
        double a = rng.range(0, 2 * kPi);
        double d = r * 0.45 * std::sqrt(rng.uniform());
        QPointF q = c + QPointF(std::cos(a) * d, std::sin(a) * d * 0.8);
        double below = clamp01((q.y() - c.y()) / r + 0.5);
        p.setBrush(mix(col, scaled(col, 0.7), below * 0.8 + rng.range(0, 0.15)));
        p.drawEllipse(q, r * rng.range(0.45, 0.6), r * rng.range(0.4, 0.55));
    }
    for (int i = 0; i < 4; ++i) {
        QPointF q = c + QPointF(lightX * r * rng.range(0.05, 0.35), -r * rng.range(0.15, 0.45));
        p.setBrush(mix(col, lit, rng.range(0.25, 0.5)));
        p.drawEllipse(q, r * rng.range(0.18, 0.3), r * rng.range(0.15, 0.25));
    }
}

// Distant trees standing in a row along the horizon.
void paintTreeBelt(QPainter& p, Rng& rng, double x0, double x1, double baseY, double height, const QColor& col,
                   const QColor& lit, double lightX) {
    p.setPen(Qt::NoPen);
    p.setBrush(scaled(col, 0.85));
    QPainterPath under(QPointF(x0, baseY + 1));
    for (double x = x0; x <= x1; x += 3) under.lineTo(x, baseY - height * rng.range(0.25, 0.45));
    under.lineTo(x1, baseY + 1);
    p.drawPath(under);
    for (double x = x0; x < x1; x += rng.range(4.0, 9.0)) {
        double r = height * rng.range(0.35, 0.6);
        if (rng.chance(0.1)) r *= 1.6;  // a taller tree now and then
        paintDistantTree(p, rng, QPointF(x, baseY), r, mix(col, lit, rng.range(0, 0.12)), lit, lightX);
    }
}

// A hedge seen from afar: a dense, bumpy band of leaves with trees standing in it.
void paintHedge(QPainter& p, Rng& rng, const Noise2& n, QPointF a, QPointF b, double height, const QColor& col,
                const QColor& lit, double treeChance) {
    const double len = b.x() - a.x();
    QPainterPath path(a + QPointF(0, 1));
    const int steps = std::max(8, static_cast<int>(len / 2));
    std::vector<QPointF> top;
    for (int i = 0; i <= steps; ++i) {
        double t = static_cast<double>(i) / steps;
        QPointF q = a + (b - a) * t;
        double bump = height * (0.6 + 0.55 * n.fbm(q.x() * 0.08, q.y() * 0.3, 3));
        top.push_back(q - QPointF(0, bump));
        path.lineTo(top.back());
    }
    path.lineTo(b + QPointF(0, 1));
    path.closeSubpath();
    QLinearGradient g(QPointF(0, a.y() - height * 1.2), QPointF(0, a.y()));
    g.setColorAt(0, mix(col, lit, 0.35));
    g.setColorAt(1, scaled(col, 0.7));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(path);
    // Leafy texture along the top.
    for (size_t i = 0; i < top.size(); i += 1) {
        double r = std::max(0.6, height * 0.22);
        p.setBrush(mix(col, lit, rng.range(0.2, 0.55)));
        p.drawEllipse(top[i] + QPointF(rng.range(-1, 1), r * rng.range(0.4, 1.2)), r, r * 0.8);
    }
    for (size_t i = 0; i < top.size(); ++i)
        if (rng.chance(treeChance))
            paintDistantTree(p, rng, top[i] + QPointF(0, height * 0.6), height * rng.range(1.1, 2.0), col, lit, 0.3);
}

// Furrows and the colour of the ground between the rows, from the horizon down.
void paintRowGround(QPainter& p, int W, const Perspective& ps, double rowGap, const QColor& far, const QColor& near,
                    const QColor& furrow, const QColor& ridgeLit, double strength = 1.0) {
    QLinearGradient g(QPointF(0, ps.horizon), QPointF(0, kGroundTop));
    g.setColorAt(0, far);
    g.setColorAt(1, near);
    p.fillRect(QRectF(0, ps.horizon, W, kGroundTop - ps.horizon + 2), g);
    // Each row is a wedge from the vanishing point; alternate furrow and ridge.
    const double zNear = 0.8;
    double xMin = (0 - ps.vx) / ps.px(zNear) - rowGap, xMax = (W - ps.vx) / ps.px(zNear) + rowGap;
    for (double X = std::floor(xMin / rowGap) * rowGap; X < xMax; X += rowGap) {
        QPainterPath wedge(QPointF(ps.vx, ps.horizon));
        wedge.lineTo(ps.x(X + rowGap * 0.18, zNear), ps.y(zNear));
        wedge.lineTo(ps.x(X + rowGap * 0.55, zNear), ps.y(zNear));
        wedge.closeSubpath();
        QLinearGradient fg(QPointF(0, ps.horizon), QPointF(0, ps.y(zNear)));
        fg.setColorAt(0, withAlpha(furrow, 0.0));
        fg.setColorAt(0.25, withAlpha(furrow, 0.5 * strength));
        fg.setColorAt(1, withAlpha(furrow, 0.85 * strength));
        p.setPen(Qt::NoPen);
        p.setBrush(fg);
        p.drawPath(wedge);
        QPainterPath ridge(QPointF(ps.vx, ps.horizon));
        ridge.lineTo(ps.x(X + rowGap * 0.62, zNear), ps.y(zNear));
        ridge.lineTo(ps.x(X + rowGap * 0.78, zNear), ps.y(zNear));
        ridge.closeSubpath();
        QLinearGradient rg(QPointF(0, ps.horizon), QPointF(0, ps.y(zNear)));
        rg.setColorAt(0, withAlpha(ridgeLit, 0.0));
        rg.setColorAt(1, withAlpha(ridgeLit, 0.35 * strength));
        p.setBrush(rg);
        p.drawPath(ridge);
    }
}

std::vector<Plant> plantRows(Rng& rng, int W, const Perspective& ps, double rowGap, double spacing, double zMin,
                             double zMax, double jitter, double heightWorld) {
    std::vector<Plant> plants;
    for (double z = zMax; z >= zMin; z -= spacing * (0.7 + 0.3 * z / zMax)) {
        double xMin = (-40 - ps.vx) / ps.px(z), xMax = (W + 40 - ps.vx) / ps.px(z);
        for (double X = std::floor(xMin / rowGap) * rowGap; X < xMax; X += rowGap) {
            double zz = z + rng.range(-spacing, spacing) * 0.5;
            double xx = X + rng.range(-jitter, jitter) * rowGap;
            double s = heightWorld * ps.px(zz) * rng.range(0.85, 1.12);
            plants.push_back({ps.x(xx, zz), ps.y(zz), s, zz, rng.next()});
        }
    }
    std::sort(plants.begin(), plants.end(), [](const Plant& a, const Plant& b) { return a.y < b.y; });
    return plants;
}

QPolygonF ribbon(QPointF a, QPointF c1, QPointF c2, QPointF b, double w0, double w1) {
    const int n = 9;
    std::vector<QPointF> pts, nor;
    for (int i = 0; i <= n; ++i) {
        double t = static_cast<double>(i) / n, u = 1 - t;
        QPointF pt = a * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + b * (t * t * t);
        QPointF d = (c1 - a) * (3 * u * u) + (c2 - c1) * (6 * u * t) + (b - c2) * (3 * t * t);
        double len = std::max(1e-6, std::hypot(d.x(), d.y()));
        pts.push_back(pt);
        nor.push_back(QPointF(-d.y() / len, d.x() / len));
    }
    QPolygonF poly;
    for (int i = 0; i <= n; ++i) poly << pts[i] + nor[i] * (lerp(w0, w1, static_cast<double>(i) / n) * 0.5);
    for (int i = n; i >= 0; --i) poly << pts[i] - nor[i] * (lerp(w0, w1, static_cast<double>(i) / n) * 0.5);
    return poly;
}

double depthFade(double z, double zFar) { return clamp01((z - 1.0) / (zFar - 1.0)); }

// ---------------------------------------------------------------- corn

void paintCorn(QPainter& p, const Plant& pl, const Light& light, double zFar) {
    Rng rng(pl.start);
    const double s = pl.s;
    const double haze = std::pow(depthFade(pl.z, zFar), 0.6) * 0.75;
    QColor leafBase = mix(QColor(0x4e, 0x7a, 0x26), QColor(0x8e, 0xa0, 0x38), rng.uniform() * 0.6);
    QColor stalkCol = QColor(0x6c, 0x84, 0x30);
    auto tone = [&](QColor c, double lit) {
        c = mix(c, light.sun, lit);
        return mix(c, light.haze, haze);
    };
    const double lean = s * rng.range(-0.06, 0.06);
    QPointF base(pl.x, pl.y), top(pl.x + lean, pl.y - s);
    auto stalkAt = [&](double f) { return base + (top - base) * f; };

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
    stalk.quadTo(stalkAt(0.5) + QPointF(-lean * 0.3, 0), top);
    p.setBrush(Qt::NoBrush);
    p.drawPath(stalk);

    // An ear in its husk, with a tuft of silk.
    if (s > 22) {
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
        p.drawEllipse(QPointF(side * s * 0.03, -s * 0.07), s * 0.032, s * 0.085);
        p.setPen(QPen(tone(QColor(0x9a, 0x5a, 0x2a), 0.2), std::max(0.5, s * 0.008)));
        p.drawLine(QPointF(side * s * 0.03, -s * 0.15), QPointF(side * s * 0.05, -s * 0.19));
        p.restore();
    }

    const int leaves = s > 30 ? 8 : 6;
    for (int i = 0; i < leaves; ++i) {
        double f = 0.14 + 0.72 * i / leaves;
        double side = (i % 2 == 0 ? 1 : -1) * (rng.chance(0.15) ? -1 : 1);
        double len = s * rng.range(0.34, 0.48) * (1.0 - 0.35 * f);
        QPointF a = stalkAt(f);
        QPointF c1 = a + QPointF(side * len * 0.3, -len * rng.range(0.3, 0.5));
        QPointF c2 = a + QPointF(side * len * 0.75, -len * rng.range(0.2, 0.4));
        QPointF b = a + QPointF(side * len, len * rng.range(0.0, 0.35));
        double lit = clamp01(0.12 + (side * light.fromLeft < 0 ? 0.32 : 0.0) + f * 0.2 + rng.range(-0.05, 0.05));
        QColor c = tone(mix(leafBase, QColor(0x3a, 0x5a, 0x1c), 0.4 * (1 - f)), lit);
        p.setPen(QPen(scaled(c, 0.72), std::max(0.25, s * 0.004)));
        p.setBrush(c);
        p.drawPolygon(ribbon(a, c1, c2, b, s * 0.042, 0.2));
    }
    // Tassel.
    if (s > 12) {
        QColor tc = tone(QColor(0xc8, 0xa2, 0x58), 0.35);
        p.setPen(QPen(tc, std::max(0.45, s * 0.012), Qt::SolidLine, Qt::RoundCap));
        for (int k = -2; k <= 2; ++k) {
            QPointF t2 = top + QPointF(k * s * 0.035, -s * rng.range(0.07, 0.12));
            QPainterPath br(top);
            br.quadTo(top + QPointF(k * s * 0.01, -s * 0.06), t2 + QPointF(k * s * 0.02, s * 0.03));
            p.drawPath(br);
        }
    }
}

// ---------------------------------------------------------------- wheat

void paintWheat(QPainter& p, const Plant& pl, const Light& light, double zFar) {
    Rng rng(pl.start);
    const double s = pl.s;
    const double haze = std::pow(depthFade(pl.z, zFar), 0.6) * 0.7;
    auto tone = [&](QColor c, double lit) { return mix(mix(c, light.sun, lit), light.haze, haze); };
    const int stems = s < 6 ? 3 : 6;
    const QColor stemCol(0xb8, 0x96, 0x40);
    const QColor earCol = mix(QColor(0xd8, 0xa8, 0x40), QColor(0xe8, 0xc8, 0x68), rng.uniform());
    for (int i = 0; i < stems; ++i) {
        double dx = rng.range(-0.14, 0.14) * s;
        double h = s * rng.range(0.8, 1.05);
        QPointF base(pl.x + dx * 0.3, pl.y);
        QPointF top(pl.x + dx + rng.range(-0.05, 0.05) * s, pl.y - h);
        double lit = clamp01(0.1 + rng.range(0, 0.35));
        p.setPen(QPen(tone(scaled(stemCol, rng.range(0.8, 1.05)), lit), std::max(0.4, s * 0.02)));
        p.drawLine(base, top);
        QPointF dir = (top - base) / std::max(1e-6, std::hypot(top.x() - base.x(), top.y() - base.y()));
        double earLen = s * 0.2;
        QPointF earC = top - dir * (earLen * 0.35);
        p.save();
        p.translate(earC);
        p.rotate(std::atan2(dir.y(), dir.x()) * 180 / kPi + 90);
        QLinearGradient eg(QPointF(-s * 0.05, 0), QPointF(s * 0.05, 0));
        eg.setColorAt(0, tone(scaled(earCol, 1.12), lit + 0.2));
        eg.setColorAt(1, tone(scaled(earCol, 0.78), lit));
        p.setPen(Qt::NoPen);
        p.setBrush(eg);
        p.drawEllipse(QPointF(0, 0), std::max(0.5, s * 0.04), std::max(0.8, earLen * 0.5));
        if (s > 10) {
            // Awns.
            p.setPen(QPen(tone(QColor(0xe8, 0xd0, 0x88), lit + 0.2), std::max(0.3, s * 0.006)));
            for (int k = -1; k <= 1; ++k)
                p.drawLine(QPointF(k * s * 0.02, -earLen * 0.3),
                           QPointF(k * s * 0.05, -earLen * 0.5 - s * 0.12));
            // Grain rows.
            p.setPen(QPen(tone(scaled(earCol, 0.7), 0), std::max(0.3, s * 0.006)));
            for (int k = -2; k <= 2; ++k)
                p.drawLine(QPointF(-s * 0.035, k * earLen * 0.15), QPointF(s * 0.035, k * earLen * 0.15 - s * 0.01));
        }
        p.restore();
    }
}

// ---------------------------------------------------------------- millet

void paintMillet(QPainter& p, const Plant& pl, const Light& light, double zFar) {
    Rng rng(pl.start);
    const double s = pl.s;
    const double haze = std::pow(depthFade(pl.z, zFar), 0.6) * 0.7;
    auto tone = [&](QColor c, double lit) { return mix(mix(c, light.sun, lit), light.haze, haze); };
    // Long shadow thrown toward the viewer and away from the low sun.
    if (s > 4) {
        QPolygonF sh;
        double dir = -light.fromLeft;
        sh << QPointF(pl.x - s * 0.06, pl.y) << QPointF(pl.x + s * 0.06, pl.y)
           << QPointF(pl.x + dir * s * 1.9 + s * 0.16, pl.y + s * 0.2)
           << QPointF(pl.x + dir * s * 1.9 - s * 0.16, pl.y + s * 0.17);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(light.shadow, 0.34));
        p.drawPolygon(sh);
    }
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
        for (int k = 0; k < 16; ++k) {
            QPointF q = hp.pointAtPercent(rng.uniform());
            double a = rng.range(0, 2 * kPi);
            p.drawLine(q, q + QPointF(std::cos(a), std::sin(a)) * s * 0.06);
        }
    }
}

// ---------------------------------------------------------------- stubble (England)

void paintStubble(QPainter& p, const Plant& pl, const Light& light, double zFar) {
    Rng rng(pl.start);
    const double s = pl.s;
    const double haze = std::pow(depthFade(pl.z, zFar), 0.6) * 0.6;
    auto tone = [&](QColor c) { return mix(c, light.haze, haze); };
    // Green weeds come up between the cut stalks.
    if (rng.chance(0.55)) {
        QColor g = tone(mix(QColor(0x4a, 0x7a, 0x32), QColor(0x7a, 0x9a, 0x40), rng.uniform()));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(QPointF(pl.x + rng.range(-1, 1) * s * 0.8, pl.y), s * rng.range(0.4, 0.9), s * 0.25);
    }
    int stalks = s < 4 ? 2 : 5;
    for (int i = 0; i < stalks; ++i) {
        double dx = rng.range(-0.6, 0.6) * s;
        double h = s * rng.range(0.6, 1.0);
        QColor c = tone(mix(QColor(0xc8, 0xb4, 0x78), QColor(0xe4, 0xd4, 0x9c), rng.uniform()));
        p.setPen(QPen(c, std::max(0.45, s * 0.09), Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(pl.x + dx, pl.y), QPointF(pl.x + dx + rng.range(-0.15, 0.15) * s, pl.y - h));
        if (s > 5) {
            p.setPen(QPen(tone(QColor(0x8a, 0x78, 0x48)), std::max(0.3, s * 0.05)));
            p.drawLine(QPointF(pl.x + dx + s * 0.05, pl.y), QPointF(pl.x + dx + s * 0.05, pl.y - h * 0.5));
        }
    }
}

// ---------------------------------------------------------------- ground strip

void paintGroundStrip(QPainter& p, Rng& rng, int W, int H, const QColor& soil, const QColor& lit, const QColor& dark,
                      const QColor& grass) {
    QLinearGradient g(QPointF(0, kGroundTop - 4), QPointF(0, H));
    g.setColorAt(0, mix(soil, dark, 0.3));
    g.setColorAt(0.3, soil);
    g.setColorAt(1, mix(soil, dark, 0.35));
    QPainterPath edge(QPointF(-2, H + 2));
    for (int x = -2; x <= W + 2; x += 3) edge.lineTo(x, kGroundTop - 1 + rng.range(-1.5, 1.5));
    edge.lineTo(W + 2, H + 2);
    edge.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(edge);
    // Clods and pebbles.
    for (int i = 0; i < W * 3; ++i) {
        double x = rng.range(0, W), y = rng.range(kGroundTop + 1, H);
        double r = rng.range(0.4, 1.6);
        p.setBrush(withAlpha(rng.chance(0.5) ? lit : dark, rng.range(0.25, 0.7)));
        p.drawEllipse(QPointF(x, y), r * 1.3, r * 0.8);
    }
    for (int i = 0; i < W / 9; ++i) {
        double x = rng.range(0, W), y = rng.range(kGroundTop + 3, H - 2);
        double r = rng.range(1.0, 2.2);
        p.setBrush(withAlpha(dark, 0.55));
        p.drawEllipse(QPointF(x + 0.5, y + 0.6), r * 1.2, r * 0.75);
        p.setBrush(mix(lit, soil, rng.uniform() * 0.5));
        p.drawEllipse(QPointF(x, y), r * 1.1, r * 0.7);
    }
    // Tufts of grass along the edge of the crop.
    for (int i = 0; i < W / 4; ++i) {
        double x = rng.range(-4, W + 4);
        double y = kGroundTop + rng.range(-1, 4);
        QColor c = mix(grass, lit, rng.uniform() * 0.3);
        p.setPen(QPen(c, 0.8, Qt::SolidLine, Qt::RoundCap));
        for (int k = 0; k < 4; ++k) {
            double h = rng.range(2, 6);
            p.drawLine(QPointF(x + k * 0.8, y), QPointF(x + k * 0.8 + rng.range(-2.5, 2.5), y - h));
        }
    }
}

// Distant crop as a soft striped texture where single plants are too small to draw.
// Its cells are two output pixels by one, whatever the scale, so the texture
// samples the same noise more finely in a denser picture.
void paintFarCrop(QPainter& p, const Noise2& n, int W, int scale, const Perspective& ps, double zFrom,
                  const QColor& a, const QColor& b, double rowGap) {
    const double y0 = ps.horizon, y1 = ps.y(zFrom) + 2;
    const double cellW = 2.0 / scale, cellH = 1.0 / scale;
    for (int row = static_cast<int>(y0) * scale; row < static_cast<int>(y1) * scale; ++row) {
        const double y = static_cast<double>(row) / scale;
        double z = ps.F / std::max(0.5, y + 0.5 * cellH - ps.horizon);
        for (int col = 0; col < W * scale; col += 2) {
            const double x = static_cast<double>(col) / scale;
            double X = (x - ps.vx) / ps.px(z);
            double rowPhase = 0.5 + 0.5 * std::cos(2 * kPi * X / rowGap);
            double v = n.fbm(x * 0.05, y * 0.35, 3) * 0.7 + rowPhase * 0.3 * clamp01(6.0 / z);
            p.fillRect(QRectF(x, y, cellW, cellH), mix(a, b, v));
        }
    }
}

// ---------------------------------------------------------------- scenes

void paintMorning(QPainter& p, int W, int H, int scale, Rng& rng, const Noise2& n) {
    const double horizon = 268;
    paintSky(p, W, horizon,
             {{0.0, QColor(0x6e, 0x8c, 0xc0)}, {0.35, QColor(0xa6, 0xb4, 0xd4)}, {0.62, QColor(0xe8, 0xc0, 0xc4)},
              {0.85, QColor(0xf8, 0xc8, 0xa0)}, {1.0, QColor(0xfc, 0xdc, 0xa8)}});
    paintSunGlow(p, QPointF(128, 236), 15, QColor(0xff, 0xe8, 0xa8), QColor(0xff, 0xd8, 0x98, 150), 170);
    paintStreak(p, rng, QPointF(420, 205), 260, 5, QColor(0xf4, 0xb8, 0xb0, 120));
    paintStreak(p, rng, QPointF(250, 228), 200, 4, QColor(0xff, 0xd0, 0xb0, 120));
    paintStreak(p, rng, QPointF(540, 150), 160, 5, QColor(0xe8, 0xc8, 0xd4, 90));
    paintStreak(p, rng, QPointF(90, 110), 140, 4, QColor(0xe4, 0xcc, 0xdc, 70));
    // Hazy hills and a tree belt beyond the field.
    paintRidge(p, n, W, scale, 256, 12, 0.006, 3, QColor(0xb8, 0xa8, 0xc0), QColor(0xd0, 0xb8, 0xb8), horizon + 2);
    paintTreeBelt(p, rng, -10, W + 10, 266, 14, QColor(0x86, 0x84, 0x8c), QColor(0xd8, 0xb0, 0xa0), 1);
    const Light light{QColor(0xf0, 0xc0, 0xa8), QColor(0xc8, 0xb8, 0xa8), QColor(0xf8, 0xd0, 0x88),
                      QColor(0x20, 0x30, 0x18), 1};
    const Perspective ps{300, horizon, kGroundTop - horizon};
    const double gap = 0.34, zFar = 14;
    paintRowGround(p, W, ps, gap, QColor(0x90, 0x94, 0x60), QColor(0x6a, 0x58, 0x38), QColor(0x3a, 0x30, 0x20),
                   QColor(0xe0, 0xb0, 0x80));
    paintFarCrop(p, n, W, scale, ps, zFar, QColor(0x7c, 0x8c, 0x48), QColor(0xb8, 0xb0, 0x68), gap);
    for (const Plant& pl : plantRows(rng, W, ps, gap, 0.16, 0.92, zFar, 0.06, 0.6)) paintCorn(p, pl, light, zFar);
    paintGroundStrip(p, rng, W, H, QColor(0x7a, 0x5e, 0x40), QColor(0xc0, 0x98, 0x70), QColor(0x3e, 0x2c, 0x1c),
                     QColor(0x6a, 0x8a, 0x38));
}

void paintMidday(QPainter& p, int W, int H, int scale, Rng& rng, const Noise2& n) {
    const double horizon = 270;
    paintSky(p, W, horizon,
             {{0.0, QColor(0x2c, 0x6c, 0xc4)}, {0.5, QColor(0x5a, 0x98, 0xdc)}, {0.85, QColor(0x9e, 0xc8, 0xec)},
              {1.0, QColor(0xd4, 0xe6, 0xf0)}});
    // The sun high overhead, just off the top of the picture.
    paintSunGlow(p, QPointF(520, -10), 26, QColor(0xff, 0xfc, 0xe8), QColor(0xff, 0xff, 0xf0, 150), 150);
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
    const double gap = 0.2, zFar = 9;
    paintRowGround(p, W, ps, gap, QColor(0xd8, 0xbc, 0x70), QColor(0xb8, 0x90, 0x48), QColor(0x8a, 0x66, 0x2c),
                   QColor(0xf4, 0xdc, 0x90), 0.3);
    paintFarCrop(p, n, W, scale, ps, zFar, QColor(0xc8, 0xa2, 0x4c), QColor(0xec, 0xd2, 0x84), gap);
    for (const Plant& pl : plantRows(rng, W, ps, gap, 0.07, 0.92, zFar, 0.35, 0.36)) paintWheat(p, pl, light, zFar);
    paintGroundStrip(p, rng, W, H, QColor(0x9a, 0x76, 0x48), QColor(0xd8, 0xb8, 0x84), QColor(0x54, 0x3a, 0x20),
                     QColor(0xb8, 0xa0, 0x48));
}

void paintAfternoon(QPainter& p, int W, int H, int scale, Rng& rng, const Noise2& n) {
    const double horizon = 266;
    paintSky(p, W, horizon,
             {{0.0, QColor(0x5a, 0x84, 0xb4)}, {0.45, QColor(0xa8, 0xb4, 0xb8)}, {0.75, QColor(0xec, 0xc4, 0x8c)},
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

void paintEngland(QPainter& p, int W, int H, int scale, Rng& rng, const Noise2& n) {
    const double horizon = 262;
    paintSky(p, W, horizon,
             {{0.0, QColor(0x8c, 0x98, 0xa8)}, {0.4, QColor(0xb4, 0xbc, 0xc6)}, {0.8, QColor(0xd6, 0xda, 0xdc)},
              {1.0, QColor(0xe4, 0xe4, 0xe0)}});
    // Soft overcast: broad, low-contrast cloud masses with a brighter thin patch.
    for (int i = 0; i < 26; ++i) {
        QPointF c(rng.range(-40, W + 40), rng.range(10, 240));
        double w = rng.range(60, 150);
        QColor col = rng.chance(0.5) ? QColor(0x9a, 0xa2, 0xae, 70) : QColor(0xe8, 0xea, 0xec, 80);
        softBlob(p, c, w, w * rng.range(0.18, 0.3), col, 0.3);
    }
    softBlob(p, QPointF(420, 120), 120, 40, QColor(0xf4, 0xf2, 0xea, 110), 0.2);
    // Rolling hills under a patchwork of fields, each bounded by its hedge.
    paintRidge(p, n, W, scale, 224, 30, 0.0035, 1, QColor(0x84, 0x98, 0x88), QColor(0x88, 0x9c, 0x80), horizon + 2);
    {
        // A church tower on the far hill.
        const double cx = 212, base = 224 - 30 * n.fbm(cx * 0.0035, 3.7, 4) + 3;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x8c, 0x90, 0x94));
        p.drawRect(QRectF(cx, base - 13, 5, 13));
        QPolygonF spire;
        spire << QPointF(cx - 0.3, base - 13) << QPointF(cx + 2.5, base - 22) << QPointF(cx + 5.3, base - 13);
        p.drawPolygon(spire);
        p.setBrush(QColor(0x9a, 0x9a, 0x98));
        p.drawRect(QRectF(cx + 5, base - 7, 11, 7));
        paintDistantTree(p, rng, QPointF(cx - 6, base), 5, QColor(0x6a, 0x80, 0x68), QColor(0x9c, 0xac, 0x90), 0);
        paintDistantTree(p, rng, QPointF(cx + 19, base + 1), 6, QColor(0x66, 0x7c, 0x62), QColor(0x9c, 0xac, 0x90), 0);
    }
    const QColor patch[] = {QColor(0x7e, 0x9c, 0x5e), QColor(0x98, 0xac, 0x64), QColor(0xc4, 0xb8, 0x74),
                            QColor(0x6c, 0x90, 0x50), QColor(0xa4, 0xb2, 0x6a), QColor(0xb8, 0xae, 0x6c)};
    const double bands[] = {226, 236, 247, 263};
    for (int bI = 0; bI < 3; ++bI) {
        double y0 = bands[bI], y1 = bands[bI + 1];
        const double haze = 0.5 - 0.16 * bI;
        double x = -20 - rng.range(0, 40);
        while (x < W + 20) {
            double w = rng.range(45, 120) * (1 + bI * 0.5);
            double slant = rng.range(-20, 20) * (1 + bI);
            QPolygonF f;
            f << QPointF(x, y0) << QPointF(x + w, y0) << QPointF(x + w + slant, y1 + 1) << QPointF(x + slant, y1 + 1);
            QColor c = patch[rng.below(6)];
            QLinearGradient fg(QPointF(0, y0), QPointF(0, y1));
            fg.setColorAt(0, mix(c, QColor(0xa8, 0xb4, 0xa8), haze + 0.1));
            fg.setColorAt(1, mix(c, QColor(0xa8, 0xb4, 0xa8), haze - 0.1));
            p.setPen(Qt::NoPen);
            p.setBrush(fg);
            p.drawPolygon(f);
            QColor hc = mix(QColor(0x34, 0x4a, 0x2c), QColor(0x8c, 0x9c, 0x88), haze);
            p.setPen(QPen(hc, 0.9 + bI * 0.6, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(x + w, y0), QPointF(x + w + slant, y1));
            for (int k = 0; k < 2 + bI; ++k)
                if (rng.chance(0.5)) {
                    double t = rng.uniform();
                    paintDistantTree(p, rng, QPointF(x + w + slant * t, y0 + (y1 - y0) * t), 2.5 + bI * 1.5, hc,
                                     QColor(0x9c, 0xb0, 0x80), 0.3);
                }
            x += w;
        }
        QColor hc = mix(QColor(0x34, 0x4a, 0x2c), QColor(0x8c, 0x9c, 0x88), haze);
        paintHedge(p, rng, n, QPointF(-10, y1 + 0.5), QPointF(W + 10, y1 + 0.5), 1.4 + bI * 0.9, hc,
                   QColor(0x9c, 0xb0, 0x80), 0.02 + 0.015 * bI);
    }
    // Green pasture before the stubble, closed by a thick hedge with its trees.
    QLinearGradient pasture(QPointF(0, 262), QPointF(0, 280));
    pasture.setColorAt(0, QColor(0x72, 0x98, 0x50));
    pasture.setColorAt(1, QColor(0x5a, 0x86, 0x3c));
    p.fillRect(QRectF(0, 263, W, 18), pasture);
    // Sheep grazing the pasture.
    for (int i = 0; i < 9; ++i) {
        QPointF c(rng.range(20, W - 20), rng.range(267, 275));
        double r = 1.6 + (c.y() - 265) * 0.09;
        double dir = rng.chance(0.5) ? 1 : -1;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x4a, 0x52, 0x38, 120));
        p.drawEllipse(c + QPointF(0, r * 0.8), r * 1.5, r * 0.35);
        p.setBrush(QColor(0x2a, 0x26, 0x22));
        p.drawEllipse(c + QPointF(dir * r * 1.25, r * 0.15), r * 0.45, r * 0.38);
        p.drawRect(QRectF(c.x() - r * 0.7, c.y() + r * 0.3, r * 0.25, r * 0.6));
        p.drawRect(QRectF(c.x() + r * 0.45, c.y() + r * 0.3, r * 0.25, r * 0.6));
        p.setBrush(QColor(0xf0, 0xee, 0xe4));
        p.drawEllipse(c, r * 1.1, r * 0.7);
    }
    paintDistantTree(p, rng, QPointF(118, 276), 15, QColor(0x3e, 0x56, 0x30), QColor(0x90, 0xa8, 0x6c), 0.2);
    paintDistantTree(p, rng, QPointF(505, 276), 19, QColor(0x3a, 0x52, 0x2c), QColor(0x8c, 0xa4, 0x68), 0.2);
    paintDistantTree(p, rng, QPointF(532, 277), 13, QColor(0x44, 0x5c, 0x34), QColor(0x90, 0xa8, 0x6c), 0.2);
    paintHedge(p, rng, n, QPointF(-10, 280), QPointF(W + 10, 278), 7, QColor(0x36, 0x4c, 0x2a),
               QColor(0x86, 0x9e, 0x62), 0.0);
    const Light light{QColor(0xd6, 0xda, 0xdc), QColor(0xb4, 0xb8, 0x9c), QColor(0xe8, 0xe8, 0xe0),
                      QColor(0x30, 0x38, 0x24), 0};
    const Perspective ps{330, 276, kGroundTop - 276};
    const double gap = 0.16, zFar = 12;
    paintRowGround(p, W, ps, gap, QColor(0xa8, 0xa4, 0x70), QColor(0x8c, 0x84, 0x58), QColor(0x5a, 0x5a, 0x34),
                   QColor(0xd8, 0xd0, 0x9c));
    paintFarCrop(p, n, W, scale, ps, zFar, QColor(0xa4, 0xa0, 0x6c), QColor(0xc8, 0xc0, 0x88), gap);
    std::vector<Plant> stubble = plantRows(rng, W, ps, gap, 0.05, 0.92, zFar, 0.25, 0.07);
    // Round bales left on the stubble after the harvest, standing among the rows.
    const std::pair<double, double> bales[] = {{-1.6, 5.5}, {-1.35, 5.9}, {1.1, 3.2}, {2.2, 7.0}, {-0.5, 9.0}};
    size_t next = 0;
    for (auto [X, z] : bales) {
        double y = ps.y(z);
        while (next < stubble.size() && stubble[next].y < y) paintStubble(p, stubble[next++], light, zFar);
        const double r = 0.3 * ps.px(z);
        const QPointF c(ps.x(X, z), y - r);
        softBlob(p, QPointF(c.x() + r * 0.4, y), r * 1.8, r * 0.35, QColor(0x30, 0x34, 0x20, 130), 0.3);
        // The rolled side, then the spiral face turned toward us.
        QLinearGradient side(QPointF(0, c.y() - r), QPointF(0, c.y() + r));
        side.setColorAt(0, QColor(0xe0, 0xcc, 0x88));
        side.setColorAt(1, QColor(0x9c, 0x84, 0x4c));
        p.setPen(QPen(QColor(0x6a, 0x58, 0x30), std::max(0.5, r * 0.05)));
        p.setBrush(side);
        p.drawRoundedRect(QRectF(c.x() - r * 0.2, c.y() - r, r * 1.3, r * 2), r * 0.3, r * 0.3);
        QRadialGradient face(c + QPointF(-r * 0.2, -r * 0.2), r);
        face.setColorAt(0, QColor(0xec, 0xd8, 0x98));
        face.setColorAt(1, QColor(0xbc, 0xa0, 0x5c));
        p.setBrush(face);
        p.drawEllipse(c, r * 0.8, r);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0x8a, 0x72, 0x40, 200), std::max(0.4, r * 0.05)));
        for (double k = 0.25; k < 0.95; k += 0.22) p.drawEllipse(c, r * 0.8 * k, r * k);
    }
    while (next < stubble.size()) paintStubble(p, stubble[next++], light, zFar);
    paintGroundStrip(p, rng, W, H, QColor(0x6e, 0x58, 0x40), QColor(0xa8, 0x94, 0x74), QColor(0x38, 0x2c, 0x20),
                     QColor(0x5a, 0x86, 0x3a));
}

// The scene is laid out in w x h design pixels and painted at `scale` output
// pixels to each. Everything random is drawn in the same order at any scale, so
// a denser picture shows the same plants, clouds and clods; only the grain,
// added last, is drawn per output pixel.
QImage paintField(Field field, int w, int h, int scale) {
    const char* names[] = {"morning", "midday", "afternoon", "england"};
    const int idx = static_cast<int>(field);
    Rng rng(seedFor(names[idx]));
    Noise2 noise(seedFor(names[idx]) ^ 0x5bd1e995);
    QImage img(w * scale, h * scale, QImage::Format_RGB32);
    img.fill(Qt::black);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        if (scale != 1) p.scale(scale, scale);
        switch (field) {
            case Field::Morning: paintMorning(p, w, h, scale, rng, noise); break;
            case Field::Midday: paintMidday(p, w, h, scale, rng, noise); break;
            case Field::Afternoon: paintAfternoon(p, w, h, scale, rng, noise); break;
            case Field::England: paintEngland(p, w, h, scale, rng, noise); break;
        }
    }
    addGrain(img, rng, 0.012);
    return img;
}

}  // namespace

QImage drawField(Field field, int w, int h, int scale) {
    static std::map<std::tuple<int, int, int, int>, QImage> drawn;
    auto key = std::make_tuple(static_cast<int>(field), w, h, scale);
    auto it = drawn.find(key);
    if (it == drawn.end()) it = drawn.emplace(key, paintField(field, w, h, scale)).first;
    return it->second;
}

QImage drawFieldPreview(Field field, int w, int h, int scale) {
    // The chooser shows the very scene the hunt will open on, shrunk.
    const bool midday = field == Field::Midday;
    return drawField(field, midday ? 640 : 639, midday ? 440 : 441, scale)
        .scaled(w * scale, h * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace qm::gen
