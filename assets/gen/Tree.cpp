// The tree standing in the field: a broad, leafy crown on a stout trunk. It is
// drawn over every field, so its light comes from above rather than any one sun.

#include "Canvas.h"
#include "Draw.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <vector>

namespace qm::gen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kW = 256, kH = 423;

const QColor kBark(0x5a, 0x46, 0x36);
const QColor kBarkLit(0x9a, 0x84, 0x6a);
const QColor kBarkDark(0x2a, 0x1e, 0x16);
const QColor kLeafDeep(0x1f, 0x3c, 0x18);
const QColor kLeafShade(0x33, 0x5c, 0x22);
const QColor kLeafMid(0x5a, 0x8a, 0x32);
const QColor kLeafLit(0x9c, 0xc4, 0x52);
const QColor kLeafSun(0xd0, 0xe4, 0x80);

// A limb from a to b, tapering from w0 to w1, shaded as a round branch lit from the left.
void paintLimb(QPainter& p, QPointF a, QPointF c, QPointF b, double w0, double w1) {
    const int n = 16;
    QPolygonF left, right;
    for (int i = 0; i <= n; ++i) {
        double t = static_cast<double>(i) / n, u = 1 - t;
        QPointF pt = a * (u * u) + c * (2 * u * t) + b * (t * t);
        QPointF d = (c - a) * (2 * u) + (b - c) * (2 * t);
        double len = std::max(1e-6, std::hypot(d.x(), d.y()));
        QPointF nrm(-d.y() / len, d.x() / len);
        double w = lerp(w0, w1, t) * 0.5;
        left << pt + nrm * w;
        right << pt - nrm * w;
    }
    QPolygonF poly = left;
    for (int i = right.size() - 1; i >= 0; --i) poly << right[i];
    QPointF mid = (a + b) / 2;
    QPointF across = left[n / 2] - right[n / 2];
    QLinearGradient g(mid + across * 0.6, mid - across * 0.6);
    g.setColorAt(0.0, kBarkDark);
    g.setColorAt(0.2, kBark);
    g.setColorAt(0.7, kBarkLit);
    g.setColorAt(1.0, mix(kBarkLit, kBark, 0.5));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPolygon(poly);
    // Outline the sides only, and only once the limb is clear of what it grows
    // from, so it seems to grow out of it rather than be stuck on.
    p.setPen(QPen(kBarkDark, 0.8, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(left.mid(n / 4));
    p.drawPolyline(right.mid(n / 4));
    p.drawLine(left.last(), right.last());
}

struct Cluster {
    QPointF c;
    double r;
    double depth;  // 0 at the back of the crown, 1 at the front
};

}  // namespace

QImage drawTree(int scale) {
    Rng rng(seedFor("imgTree"));
    Noise2 noise(seedFor("imgTree bark"));
    const QPointF foot(128, 421);

    // The crown's outline: a few big lobes, wider than tall, open near the bottom.
    const std::vector<std::pair<QPointF, double>> lobes = {
        {{128, 120}, 105}, {{62, 165}, 62}, {{196, 160}, 60}, {{92, 70}, 62},
        {{170, 72}, 64},   {{128, 40}, 50}, {{52, 192}, 38},  {{208, 190}, 36},
    };
    auto insideCrown = [&](QPointF q) {
        for (auto& [c, r] : lobes)
            if (std::hypot(q.x() - c.x(), (q.y() - c.y()) * 1.1) < r) return true;
        return false;
    };

    std::vector<Cluster> clusters;
    for (int tries = 0; clusters.size() < 70 && tries < 5000; ++tries) {
        QPointF q(rng.range(14, kW - 14), rng.range(14, 250));
        if (!insideCrown(q)) continue;
        double r = rng.range(20, 34);
        // Keep every cluster whole inside the picture so the crown never ends on a cut edge.
        r = std::min({r, q.x() - 6, kW - 6 - q.x(), q.y() - 5});
        if (r < 14) continue;
        // Clusters lower and further in sit deeper in the crown's shade.
        double depth = clamp01(0.25 + rng.range(-0.25, 0.75));
        clusters.push_back({q, r, depth});
    }
    std::sort(clusters.begin(), clusters.end(), [](const Cluster& a, const Cluster& b) { return a.depth < b.depth; });

    return supersampled(
        kW, kH, 2,
        [&](QPainter& p) {
        // Soft shade on the ground at the foot of the trunk.
        softBlob(p, foot + QPointF(0, -1), 70, 7, QColor(0x14, 0x20, 0x0c, 120), 0.3);

        // Trunk and limbs: the parts showing between the leaves and below the crown.
        paintLimb(p, foot + QPointF(0, 4), QPointF(124, 330), QPointF(123, 250), 40, 22);
        // Root flare.
        for (double dx : {-1.0, 1.0}) {
            QPainterPath root(foot + QPointF(dx * 8, -30));
            root.quadTo(foot + QPointF(dx * 12, -6), foot + QPointF(dx * 30, 2));
            root.lineTo(foot + QPointF(dx * 4, 2));
            root.closeSubpath();
            p.setPen(QPen(kBarkDark, 0.8));
            p.setBrush(dx < 0 ? kBarkLit : kBark);
            p.drawPath(root);
        }
        // Limbs grow out of the trunk well below the fork so they blend into it.
        paintLimb(p, QPointF(119, 262), QPointF(104, 222), QPointF(52, 184), 17, 6);
        paintLimb(p, QPointF(127, 262), QPointF(146, 220), QPointF(204, 172), 17, 6);
        paintLimb(p, QPointF(121, 262), QPointF(116, 170), QPointF(98, 100), 16, 5);
        paintLimb(p, QPointF(125, 262), QPointF(144, 170), QPointF(162, 96), 15, 5);
        paintLimb(p, QPointF(110, 190), QPointF(76, 150), QPointF(60, 120), 9, 3);
        paintLimb(p, QPointF(140, 196), QPointF(184, 150), QPointF(206, 132), 9, 3);
        // Bark furrows.
        p.setPen(QPen(withAlpha(kBarkDark, 0.6), 1.0, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 16; ++i) {
            double x = 110 + rng.range(0, 26);
            double y0 = rng.range(250, 390), len = rng.range(14, 40);
            QPainterPath f(QPointF(x, y0));
            f.cubicTo(QPointF(x + rng.range(-3, 3), y0 + len * 0.3), QPointF(x + rng.range(-3, 3), y0 + len * 0.7),
                      QPointF(x + rng.range(-2, 2), y0 + len));
            p.drawPath(f);
        }
        p.setPen(QPen(withAlpha(kBarkLit, 0.5), 0.8));
        for (int i = 0; i < 8; ++i) {
            double x = 108 + rng.range(0, 10), y0 = rng.range(260, 400);
            p.drawLine(QPointF(x, y0), QPointF(x + rng.range(-1, 1), y0 + rng.range(8, 20)));
        }
        // A knot hole.
        p.setPen(QPen(kBarkDark, 1.0));
        p.setBrush(QColor(0x20, 0x16, 0x10));
        p.drawEllipse(QPointF(132, 318), 3.2, 5);

        // The crown, from the shaded back to the lit front, dab by dab.
        for (const Cluster& cl : clusters) {
            double height = clamp01((250 - cl.c.y()) / 240);  // higher is brighter
            double shadeLevel = 0.25 + 0.45 * cl.depth + 0.3 * height;
            // Dark core so gaps inside a cluster read as shade, not holes.
            softBlob(p, cl.c + QPointF(2, 4), cl.r * 0.9, cl.r * 0.75,
                     withAlpha(mix(kLeafDeep, kLeafShade, cl.depth), 0.95), 0.55);
            const int dabs = static_cast<int>(cl.r * cl.r * 0.18);
            for (int i = 0; i < dabs; ++i) {
                double a = rng.range(0, 2 * kPi);
                double d = cl.r * std::sqrt(rng.uniform());
                QPointF q = cl.c + QPointF(std::cos(a) * d, std::sin(a) * d * 0.85);
                // Light from above and a little left: the upper-left of each cluster catches it.
                QPointF rel = (q - cl.c) / cl.r;
                double lit = clamp01(0.5 - 0.45 * rel.y() - 0.25 * rel.x()) * shadeLevel + rng.range(-0.08, 0.08);
                QColor col;
                if (lit < 0.3) col = mix(kLeafDeep, kLeafShade, lit / 0.3);
                else if (lit < 0.6) col = mix(kLeafShade, kLeafMid, (lit - 0.3) / 0.3);
                else if (lit < 0.85) col = mix(kLeafMid, kLeafLit, (lit - 0.6) / 0.25);
                else col = mix(kLeafLit, kLeafSun, (lit - 0.85) / 0.15);
                p.save();
                p.translate(q);
                p.rotate(rng.range(0, 180));
                p.setPen(Qt::NoPen);
                p.setBrush(jitter(col, rng, 0.03));
                double len = rng.range(2.4, 4.2);
                p.drawEllipse(QPointF(0, 0), len, len * 0.55);
                p.restore();
            }
        }
        // Loose leaves at the crown's edge break its outline.
        for (int i = 0; i < 500; ++i) {
            const auto& cl = clusters[rng.below(static_cast<int>(clusters.size()))];
            double a = rng.range(0, 2 * kPi);
            QPointF q = cl.c + QPointF(std::cos(a), std::sin(a) * 0.85) * cl.r * rng.range(0.95, 1.18);
            if (q.x() < 3 || q.x() > kW - 3 || q.y() < 3) continue;
            double lit = clamp01(0.55 - 0.4 * std::sin(a)) * (0.5 + 0.5 * cl.depth);
            p.setPen(Qt::NoPen);
            p.setBrush(mix(kLeafShade, kLeafLit, lit));
            p.drawEllipse(q, rng.range(1.6, 2.8), rng.range(1.0, 1.6));
        }
        },
        scale);
}

}  // namespace qm::gen
