/*
 * Paints the pieces of a field scene onto a caller's QPainter: a sky gradient, sun glow, clouds,
 * ridges, distant trees and hedges, furrowed ground, a far crop texture and the bare ground strip
 * at the bottom. It also builds the sorted plant placement list and the leaf ribbon polygon. Every
 * random choice is drawn from the passed Rng or Noise2 in call order, so changing how many values
 * a function draws changes everything painted after it. Most functions set the painter's pen and
 * brush without restoring them, so a caller must set its own before drawing.
 */
#include "Landscape.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace qm::gen::land {

void paintSky(QPainter& p, int W, double bottom, const std::vector<std::pair<double, QColor>>& stops) {
    QLinearGradient g(QPointF(0, 0), QPointF(0, bottom));
    for (auto& [t, c] : stops) g.setColorAt(t, c);
    // The gradient ends at `bottom`, but the fill runs two pixels further so no gap shows where
    // the next layer starts; the extra rows take the last stop's colour.
    p.fillRect(QRectF(0, 0, W, bottom + 2), g);
}

void paintSunGlow(QPainter& p, QPointF c, double r, const QColor& core, const QColor& glow, double glowR) {
    // The wide halo is drawn first, then a tighter one whose alpha is raised 1.6 times and capped
    // at 1: a glow alpha of 0.5 becomes 0.8.
    softBlob(p, c, glowR, glowR * 0.8, glow, 0.0);
    softBlob(p, c, glowR * 0.45, glowR * 0.4, withAlpha(glow, std::min(1.0, glow.alphaF() * 1.6)), 0.0);
    // The disc goes from near white at the centre to `core` at 0.7 of r, then fades to transparent
    // at r, so it has no hard rim.
    QRadialGradient g(c, r);
    g.setColorAt(0, QColor(255, 255, 250));
    g.setColorAt(0.7, core);
    g.setColorAt(1.0, withAlpha(core, 0.0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
}

void paintCumulus(QPainter& p, Rng& rng, QPointF c, double w, double h, const QColor& lit, const QColor& shade,
                  double lightX) {
    QPainterPath shape;
    shape.setFillRule(Qt::WindingFill);
    std::vector<std::pair<QPointF, double>> billows;
    // The billow count grows with width and is never below 4, so n - 1 is never zero: w = 60 gives
    // 5 + 4 = 9 billows.
    const int n = static_cast<int>(w / 12) + 4;
    for (int i = 0; i < n; ++i) {
        // t runs from about -0.5 to 0.5 across the cloud, jittered by up to 0.3 of a step, and
        // dome traces a half circle that is 1 at the centre and 0 at the ends. The max keeps sqrt
        // from seeing a negative value when jitter pushes t past the end.
        double t = (i + rng.range(-0.3, 0.3)) / (n - 1) - 0.5;
        double dome = std::sqrt(std::max(0.0, 1.0 - 4 * t * t));
        double r = h * (0.28 + 0.32 * dome) * rng.range(0.8, 1.15);
        // Centre billows are larger and sit higher. Moving each one down by 0.6 r pushes its lower
        // edge below c.y(), so the cut at the base stays flat.
        QPointF q(c.x() + t * w, c.y() - h * 0.75 * dome + r * 0.6);
        billows.push_back({q, r});
        shape.addEllipse(q, r * 1.15, r);
    }
    // A second tier of billows makes the top cauliflower-like.
    for (int i = 0; i < n / 2; ++i) {
        // This tier is kept within the middle 60% of the width, where it heaps up the crown.
        double t = rng.range(-0.3, 0.3);
        double dome = std::sqrt(std::max(0.0, 1.0 - 4 * t * t));
        double r = h * 0.3 * rng.range(0.7, 1.1);
        QPointF q(c.x() + t * w, c.y() - h * 0.85 * dome);
        billows.push_back({q, r});
        shape.addEllipse(q, r * 1.1, r);
    }
    QPainterPath base;
    // The box ends at c.y(), so intersecting with it cuts the cloud flat at its base. simplified()
    // merges the overlapping ellipses into one outline, so the pen traces only the outer edge.
    base.addRect(QRectF(c.x() - w, c.y() - h * 3, w * 2, h * 3));
    shape = shape.simplified().intersected(base);

    QLinearGradient g(QPointF(0, c.y() - h * 1.2), QPointF(0, c.y()));
    g.setColorAt(0, lit);
    g.setColorAt(0.55, mix(lit, shade, 0.35));
    g.setColorAt(1, shade);
    p.setPen(QPen(withAlpha(mix(lit, shade, 0.3), 0.5), 1.2));
    p.setBrush(g);
    p.drawPath(shape);
    // The clip keeps the shading blobs inside the outline. Shade is pushed down and to the right,
    // and light is pushed up toward the lightX side; restore removes the clip.
    p.save();
    p.setClipPath(shape);
    for (auto& [q, r] : billows) {
        softBlob(p, q + QPointF(r * 0.25, r * 0.45), r * 0.9, r * 0.6, withAlpha(shade, 0.3), 0.1);
        softBlob(p, q + QPointF(lightX * r * 0.3, -r * 0.35), r * 0.75, r * 0.6, withAlpha(lit, 0.9), 0.25);
    }
    p.restore();
}

void paintStreak(QPainter& p, Rng& rng, QPointF c, double w, double h, const QColor& col) {
    // w = 70 gives 5 + 3 = 8 blobs.
    int n = static_cast<int>(w / 14) + 3;
    for (int i = 0; i < n; ++i) {
        double t = rng.range(-0.5, 0.5);
        // The (1 - |t|) factor narrows the blobs toward the ends of the streak; at t = ±0.5 they
        // are half width.
        double rw = w * rng.range(0.12, 0.3) * (1.0 - std::abs(t));
        softBlob(p, c + QPointF(t * w, rng.range(-h, h) * 0.4), rw, h * rng.range(0.4, 0.9), col, 0.2);
    }
}

void paintRidge(QPainter& p, const Noise2& n, int W, int scale, double base, double amp, double freq, double bumps,
                const QColor& top, const QColor& bottom, double bottomY) {
    // The outline starts and ends at bottomY, so the closed path fills everything under the ridge
    // line.
    QPainterPath path(QPointF(-2, bottomY));
    // k counts steps of 1/scale pixel in steps of 2. For scale 2 and W = 100, k runs from -4 to
    // 204 and x from -2 to 102 in steps of 1.
    for (int k = -2 * scale; k <= (W + 2) * scale; k += 2) {
        const double x = static_cast<double>(k) / scale;
        // Smaller y is higher on screen. The fbm term raises the hills, and squaring the second
        // noise makes that term non-negative, so the bumps only lift the outline.
        double y = base - amp * n.fbm(x * freq, 3.7, 4) - bumps * std::pow(n.at(x * freq * 9, 11.3), 2.0);
        path.lineTo(x, y);
    }
    path.lineTo(W + 2, bottomY);
    path.closeSubpath();
    // The gradient starts at base - amp - bumps, the top the outline reaches when both noise terms
    // are 1.
    QLinearGradient g(QPointF(0, base - amp - bumps), QPointF(0, bottomY));
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(path);
}

void paintDistantTree(QPainter& p, Rng& rng, QPointF foot, double r, const QColor& col, const QColor& lit,
                      double lightX) {
    p.setPen(Qt::NoPen);
    // Crowns of radius 5 or less get no trunk. The trunk is drawn first so the crown covers its
    // top.
    if (r > 5) {
        p.setBrush(scaled(col, 0.6));
        p.drawRect(QRectF(foot.x() - r * 0.08, foot.y() - r * 0.9, r * 0.16, r * 0.9));
    }
    const QPointF c = foot + QPointF(0, -r * 1.25);
    const int n = 7;
    for (int i = 0; i < n; ++i) {
        double a = rng.range(0, 2 * kPi);
        // Taking the sqrt of the uniform value spreads the masses evenly over the disc's area
        // instead of bunching them at the centre; the 0.8 factor squashes the cluster vertically.
        double d = r * 0.45 * std::sqrt(rng.uniform());
        QPointF q = c + QPointF(std::cos(a) * d, std::sin(a) * d * 0.8);
        // below is 0 at r/2 above the centre and 1 at r/2 below it, so lower masses shade toward
        // the darker colour by up to 0.8, plus a little noise.
        double below = clamp01((q.y() - c.y()) / r + 0.5);
        p.setBrush(mix(col, scaled(col, 0.7), below * 0.8 + rng.range(0, 0.15)));
        p.drawEllipse(q, r * rng.range(0.45, 0.6), r * rng.range(0.4, 0.55));
    }
    // The four highlight masses lean toward the lightX side and sit above the centre, so the crown
    // looks lit from that side and from above.
    for (int i = 0; i < 4; ++i) {
        QPointF q = c + QPointF(lightX * r * rng.range(0.05, 0.35), -r * rng.range(0.15, 0.45));
        p.setBrush(mix(col, lit, rng.range(0.25, 0.5)));
        p.drawEllipse(q, r * rng.range(0.18, 0.3), r * rng.range(0.15, 0.25));
    }
}

void paintTreeBelt(QPainter& p, Rng& rng, double x0, double x1, double baseY, double height, const QColor& col,
                   const QColor& lit, double lightX) {
    p.setPen(Qt::NoPen);
    p.setBrush(scaled(col, 0.85));
    // A ragged dark underlayer is sampled every 3 px and closed 1 px below baseY. It fills any
    // gaps between the separate crowns drawn on top.
    QPainterPath under(QPointF(x0, baseY + 1));
    for (double x = x0; x <= x1; x += 3) under.lineTo(x, baseY - height * rng.range(0.25, 0.45));
    under.lineTo(x1, baseY + 1);
    p.drawPath(under);
    // Trees are placed at random steps of 4 to 9 px; each one adds its own draws from rng.
    for (double x = x0; x < x1; x += rng.range(4.0, 9.0)) {
        double r = height * rng.range(0.35, 0.6);
        if (rng.chance(0.1)) r *= 1.6;  // a taller tree now and then
        paintDistantTree(p, rng, QPointF(x, baseY), r, mix(col, lit, rng.range(0, 0.12)), lit, lightX);
    }
}

void paintHedge(QPainter& p, Rng& rng, const Noise2& n, QPointF a, QPointF b, double height, const QColor& col,
                const QColor& lit, double treeChance) {
    const double len = b.x() - a.x();
    QPainterPath path(a + QPointF(0, 1));
    // At least 8 segments, otherwise one every 2 px: len = 40 gives 20 segments and 21 top points.
    // len is taken from x alone, so b is expected to lie right of a.
    const int steps = std::max(8, static_cast<int>(len / 2));
    std::vector<QPointF> top;
    for (int i = 0; i <= steps; ++i) {
        double t = static_cast<double>(i) / steps;
        QPointF q = a + (b - a) * t;
        // The hedge's top rises between 0.6 and 1.15 times `height` while fbm is between 0 and 1.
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
        // Each top point gets one leaf ellipse, pushed down into the band. Its radius is never
        // below 0.6 px, so a very low hedge still shows texture.
        double r = std::max(0.6, height * 0.22);
        p.setBrush(mix(col, lit, rng.range(0.2, 0.55)));
        p.drawEllipse(top[i] + QPointF(rng.range(-1, 1), r * rng.range(0.4, 1.2)), r, r * 0.8);
    }
    // Each top point may grow a tree with probability treeChance. The tree's foot is 0.6 height
    // below the top so its trunk is hidden in the hedge, and its light always comes from lightX
    // 0.3.
    for (size_t i = 0; i < top.size(); ++i)
        if (rng.chance(treeChance))
            paintDistantTree(p, rng, top[i] + QPointF(0, height * 0.6), height * rng.range(1.1, 2.0), col, lit, 0.3);
}

void paintRowGround(QPainter& p, int W, const Perspective& ps, double rowGap, const QColor& far, const QColor& near,
                    const QColor& furrow, const QColor& ridgeLit, double strength) {
    QLinearGradient g(QPointF(0, ps.horizon), QPointF(0, kGroundTop));
    g.setColorAt(0, far);
    g.setColorAt(1, near);
    // The base colour runs from the horizon to kGroundTop, plus a 2 px overlap.
    p.fillRect(QRectF(0, ps.horizon, W, kGroundTop - ps.horizon + 2), g);
    // Each row is a wedge from the vanishing point; alternate furrow and ridge.
    const double zNear = 0.8;
    // zNear = 0.8 is nearer than the first row, so the wedges reach past it. The world X range
    // visible there is widened by one row each side, so wedges only partly on screen are still
    // drawn.
    double xMin = (0 - ps.vx) / ps.px(zNear) - rowGap, xMax = (W - ps.vx) / ps.px(zNear) + rowGap;
    // Both strips of a row fade in from the horizon; `from` and `to` are
    // fractions of the row's width at the near edge.
    auto strip = [&](double X, double from, double to, const QLinearGradient& fill) {
        QPainterPath path(QPointF(ps.vx, ps.horizon));
        path.lineTo(ps.x(X + rowGap * from, zNear), ps.y(zNear));
        path.lineTo(ps.x(X + rowGap * to, zNear), ps.y(zNear));
        path.closeSubpath();
        p.setBrush(fill);
        p.drawPath(path);
    };
    p.setPen(Qt::NoPen);
    // X starts on a multiple of rowGap, so the furrows keep fixed world positions whatever W is.
    // Each row gets a furrow over 0.18 to 0.55 of its width and a lit ridge over 0.62 to 0.78.
    // Both start transparent at the horizon and have their alpha scaled by strength.
    for (double X = std::floor(xMin / rowGap) * rowGap; X < xMax; X += rowGap) {
        QLinearGradient fg(QPointF(0, ps.horizon), QPointF(0, ps.y(zNear)));
        fg.setColorAt(0, withAlpha(furrow, 0.0));
        fg.setColorAt(0.25, withAlpha(furrow, 0.5 * strength));
        fg.setColorAt(1, withAlpha(furrow, 0.85 * strength));
        strip(X, 0.18, 0.55, fg);
        QLinearGradient rg(QPointF(0, ps.horizon), QPointF(0, ps.y(zNear)));
        rg.setColorAt(0, withAlpha(ridgeLit, 0.0));
        rg.setColorAt(1, withAlpha(ridgeLit, 0.35 * strength));
        strip(X, 0.62, 0.78, rg);
    }
}

std::vector<Plant> plantRows(Rng& rng, int W, const Perspective& ps, double rowGap, double spacing, double zMin,
                             double zMax, double jitter, double heightWorld) {
    std::vector<Plant> plants;
    // The step between depths shrinks for nearer rows: with spacing 0.5 and zMax 10, the step is
    // 0.5 at z = 10 and 0.38 at z = 2.
    for (double z = zMax; z >= zMin; z -= spacing * (0.7 + 0.3 * z / zMax)) {
        // The range covers 40 px beyond each edge, so plants that lean in from off screen are
        // still included.
        double xMin = (-40 - ps.vx) / ps.px(z), xMax = (W + 40 - ps.vx) / ps.px(z);
        for (double X = std::floor(xMin / rowGap) * rowGap; X < xMax; X += rowGap) {
            double zz = z + rng.range(-spacing, spacing) * 0.5;
            double xx = X + rng.range(-jitter, jitter) * rowGap;
            double s = heightWorld * ps.px(zz) * rng.range(0.85, 1.12);
            // Each plant keeps its own rng.next() value in `start`, so per-plant detail can be
            // drawn later without depending on the sort order.
            plants.push_back({ps.x(xx, zz), ps.y(zz), s, zz, rng.next()});
        }
    }
    // Ascending y puts the far plants first, so the nearer ones are painted over them. std::sort
    // is not stable, so plants on the same y may come out in any order.
    std::sort(plants.begin(), plants.end(), [](const Plant& a, const Plant& b) { return a.y < b.y; });
    return plants;
}

QPolygonF ribbon(QPointF a, QPointF c1, QPointF c2, QPointF b, double w0, double w1) {
    // The curve is sampled at 10 points, t = 0, 1/9, …, 1.
    const int n = 9;
    std::vector<QPointF> pts, nor;
    for (int i = 0; i <= n; ++i) {
        double t = static_cast<double>(i) / n, u = 1 - t;
        QPointF pt = a * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + b * (t * t * t);
        // This is the cubic's derivative. Its length is floored at 1e-6, so coinciding control
        // points do not divide by zero.
        QPointF d = (c1 - a) * (3 * u * u) + (c2 - c1) * (6 * u * t) + (b - c2) * (3 * t * t);
        double len = std::max(1e-6, std::hypot(d.x(), d.y()));
        pts.push_back(pt);
        // Rotating the unit tangent by 90° gives the normal used to offset both edges.
        nor.push_back(QPointF(-d.y() / len, d.x() / len));
    }
    QPolygonF poly;
    // One edge is walked forward and the other backward, so the points outline a closed band. The
    // half width goes from w0/2 to w1/2, and w1 = 0 gives a pointed tip.
    for (int i = 0; i <= n; ++i) poly << pts[i] + nor[i] * (lerp(w0, w1, static_cast<double>(i) / n) * 0.5);
    for (int i = n; i >= 0; --i) poly << pts[i] - nor[i] * (lerp(w0, w1, static_cast<double>(i) / n) * 0.5);
    return poly;
}

void paintGroundStrip(QPainter& p, Rng& rng, int W, int H, const QColor& soil, const QColor& lit, const QColor& dark,
                      const QColor& grass) {
    QLinearGradient g(QPointF(0, kGroundTop - 4), QPointF(0, H));
    g.setColorAt(0, mix(soil, dark, 0.3));
    g.setColorAt(0.3, soil);
    g.setColorAt(1, mix(soil, dark, 0.35));
    QPainterPath edge(QPointF(-2, H + 2));
    // The top edge is jittered by ±1.5 px every 3 px around kGroundTop - 1, so it overlaps the
    // crop above it.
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
    // Each stone gets a dark shadow 0.5 px right and 0.6 px down, drawn before the stone itself.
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

void paintFarCrop(QPainter& p, const Noise2& n, int W, int scale, const Perspective& ps, double zFrom, const QColor& a,
                  const QColor& b, double rowGap) {
    const double y0 = ps.horizon, y1 = ps.y(zFrom) + 2;
    const double cellW = 2.0 / scale, cellH = 1.0 / scale;
    // Rows are counted in 1/scale pixel steps. The bounds are truncated to whole pixels before
    // scaling, so with scale 2 and y0 = 200.7 the first row is 400.
    for (int row = static_cast<int>(y0) * scale; row < static_cast<int>(y1) * scale; ++row) {
        const double y = static_cast<double>(row) / scale;
        // This inverts ps.y at the cell's centre, z = F / (y - horizon), with the distance floored
        // at 0.5 so cells on the horizon do not divide by zero. With F = 50 and y 10 below the
        // horizon, z is about 5.
        double z = ps.F / std::max(0.5, y + 0.5 * cellH - ps.horizon);
        for (int col = 0; col < W * scale; col += 2) {
            const double x = static_cast<double>(col) / scale;
            double X = (x - ps.vx) / ps.px(z);
            // rowPhase is 1 on a row's centre line and 0 halfway between rows.
            double rowPhase = 0.5 + 0.5 * std::cos(2 * kPi * X / rowGap);
            // The stripe weight 0.3 fades with distance through clamp01(6/z): it is full up to z =
            // 6 and half at z = 12.
            double v = n.fbm(x * 0.05, y * 0.35, 3) * 0.7 + rowPhase * 0.3 * clamp01(6.0 / z);
            p.fillRect(QRectF(x, y, cellW, cellH), mix(a, b, v));
        }
    }
}

}  // namespace qm::gen::land
