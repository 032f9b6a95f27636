// The English field: stubble and round bales under an overcast sky, a patchwork
// of hedged fields on the hills behind.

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

// Draws one stubble tuft, seeded by the plant's own start value. Unlike the millet, it only fades
// toward light.haze and gets no sunlit tint.
void paintStubble(QPainter& p, const Plant& pl, const Light& light, double zFar) {
    Rng rng(pl.start);
    const double s = pl.s;
    const double haze = std::pow(depthFade(pl.z, zFar), 0.6) * 0.6;
    auto tone = [&](QColor c) { return mix(c, light.haze, haze); };
    // Green weeds come up between the cut stalks.
    if (rng.chance(0.55)) {
        // The weed patch appears in 55 % of tufts. It is drawn first, so the stalks stand over it.
        QColor g = tone(mix(QColor(0x4a, 0x7a, 0x32), QColor(0x7a, 0x9a, 0x40), rng.uniform()));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(QPointF(pl.x + rng.range(-1, 1) * s * 0.8, pl.y), s * rng.range(0.4, 0.9), s * 0.25);
    }
    // Tufts below size 4 get two stalks and larger ones five. A darker half-height line beside
    // each stalk is added only above size 5.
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

// Soft overcast: broad, low-contrast cloud masses with a brighter thin patch.
void paintOvercast(QPainter& p, int W, Rng& rng) {
    // Draws 26 translucent blobs, each grey or pale with even odds. x ranges up to 40 past both
    // edges, so the cloud cover reaches the sides. The bright patch is drawn last, so it sits on
    // top.
    for (int i = 0; i < 26; ++i) {
        QPointF c(rng.range(-40, W + 40), rng.range(10, 240));
        double w = rng.range(60, 150);
        QColor col = rng.chance(0.5) ? QColor(0x9a, 0xa2, 0xae, 70) : QColor(0xe8, 0xea, 0xec, 80);
        softBlob(p, c, w, w * rng.range(0.18, 0.3), col, 0.3);
    }
    softBlob(p, QPointF(420, 120), 120, 40, QColor(0xf4, 0xf2, 0xea, 110), 0.2);
}

// A church tower on the far hill.
void paintChurch(QPainter& p, Rng& rng, const Noise2& n) {
    // The base y reuses 224, 30 and 0.0035, the values paintEngland passes to paintRidge, and
    // evaluates the noise at the tower's x with 4 octaves; the +3 lowers the foot. paintEngland
    // calls this after the ridge, so the tower is painted over it.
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

// Three bands of fields on the hills, each field bounded by its hedge.
void paintPatchwork(QPainter& p, int W, Rng& rng, const Noise2& n) {
    const QColor patch[] = {QColor(0x7e, 0x9c, 0x5e), QColor(0x98, 0xac, 0x64), QColor(0xc4, 0xb8, 0x74),
                            QColor(0x6c, 0x90, 0x50), QColor(0xa4, 0xb2, 0x6a), QColor(0xb8, 0xae, 0x6c)};
    // Consecutive edges bound three rows of fields, from far (bI 0) to near (bI 2).
    const double bands[] = {226, 236, 247, 263};
    for (int bI = 0; bI < 3; ++bI) {
        double y0 = bands[bI], y1 = bands[bI + 1];
        // Nearer bands get less haze (0.5, 0.34, 0.18), wider fields (factor 1 + 0.5 bI) and
        // steeper sides (factor 1 + bI). At bI 2 a field is 90 to 240 wide, with a slant of up to
        // 60 either way.
        const double haze = 0.5 - 0.16 * bI;
        // Fields start 20 to 60 left of the picture and are laid edge to edge until x passes W +
        // 20, so no gap shows at either side.
        double x = -20 - rng.range(0, 40);
        while (x < W + 20) {
            double w = rng.range(45, 120) * (1 + bI * 0.5);
            double slant = rng.range(-20, 20) * (1 + bI);
            QPolygonF f;
            // The bottom edge reaches 1 below y1, so each band overlaps the next and no seam
            // shows.
            f << QPointF(x, y0) << QPointF(x + w, y0) << QPointF(x + w + slant, y1 + 1) << QPointF(x + slant, y1 + 1);
            QColor c = patch[rng.below(6)];
            QLinearGradient fg(QPointF(0, y0), QPointF(0, y1));
            // The top of each field takes 0.1 more haze than its bottom, so the field fades with
            // distance.
            fg.setColorAt(0, mix(c, QColor(0xa8, 0xb4, 0xa8), haze + 0.1));
            fg.setColorAt(1, mix(c, QColor(0xa8, 0xb4, 0xa8), haze - 0.1));
            p.setPen(Qt::NoPen);
            p.setBrush(fg);
            p.drawPolygon(f);
            QColor hc = mix(QColor(0x34, 0x4a, 0x2c), QColor(0x8c, 0x9c, 0x88), haze);
            p.setPen(QPen(hc, 0.9 + bI * 0.6, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(x + w, y0), QPointF(x + w + slant, y1));
            // Up to 2 + bI trees, each placed with even odds, stand at random points along the
            // slanted boundary just drawn.
            for (int k = 0; k < 2 + bI; ++k)
                if (rng.chance(0.5)) {
                    double t = rng.uniform();
                    paintDistantTree(p, rng, QPointF(x + w + slant * t, y0 + (y1 - y0) * t), 2.5 + bI * 1.5, hc,
                                     QColor(0x9c, 0xb0, 0x80), 0.3);
                }
            x += w;
        }
        // The band's closing hedge is drawn after all its fields, so it covers their lower edges.
        QColor hc = mix(QColor(0x34, 0x4a, 0x2c), QColor(0x8c, 0x9c, 0x88), haze);
        paintHedge(p, rng, n, QPointF(-10, y1 + 0.5), QPointF(W + 10, y1 + 0.5), 1.4 + bI * 0.9, hc,
                   QColor(0x9c, 0xb0, 0x80), 0.02 + 0.015 * bI);
    }
}

// Green pasture before the stubble, with sheep, closed by a thick hedge with its trees.
void paintPasture(QPainter& p, int W, Rng& rng, const Noise2& n) {
    QLinearGradient pasture(QPointF(0, 262), QPointF(0, 280));
    pasture.setColorAt(0, QColor(0x72, 0x98, 0x50));
    pasture.setColorAt(1, QColor(0x5a, 0x86, 0x3c));
    p.fillRect(QRectF(0, 263, W, 18), pasture);
    // Sheep grazing the pasture.
    for (int i = 0; i < 9; ++i) {
        QPointF c(rng.range(20, W - 20), rng.range(267, 275));
        // Sheep grow toward the viewer: r is 1.78 at y 267 and 2.5 at y 275. The shadow, head and
        // legs come first and the fleece last, covering the tops of the legs.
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
    // The hedge runs from y 280 on the left to 278 on the right. It is the last thing painted in
    // the pasture, so it lies over any tree or sheep it reaches.
    paintHedge(p, rng, n, QPointF(-10, 280), QPointF(W + 10, 278), 7, QColor(0x36, 0x4c, 0x2a),
               QColor(0x86, 0x9e, 0x62), 0.0);
}

// A round bale of radius r with its face centred on c, its foot at y.
void paintBale(QPainter& p, QPointF c, double y, double r) {
    // The ground shadow goes first, offset right of the face. Next comes the rolled side, a
    // rounded box reaching 1.1 r right of c, then the face ellipse, 0.8 r wide, over it, so the
    // side shows only on the right. The rings use k = 0.25, 0.47, 0.69 and 0.91, four in all.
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

}  // namespace

// Paints back to front: sky and overcast, ridge, church, patchwork and pasture, then the row
// ground, far crop, stubble with bales, and the ground strip.
void paintEngland(QPainter& p, int W, int H, int scale, Rng& rng, const Noise2& n) {
    const double horizon = 262;
    paintSky(p, W, horizon,
             {{0.0, QColor(0x8c, 0x98, 0xa8)},
              {0.4, QColor(0xb4, 0xbc, 0xc6)},
              {0.8, QColor(0xd6, 0xda, 0xdc)},
              {1.0, QColor(0xe4, 0xe4, 0xe0)}});
    paintOvercast(p, W, rng);
    // Rolling hills under a patchwork of fields, each bounded by its hedge.
    paintRidge(p, n, W, scale, 224, 30, 0.0035, 1, QColor(0x84, 0x98, 0x88), QColor(0x88, 0x9c, 0x80), horizon + 2);
    paintChurch(p, rng, n);
    paintPatchwork(p, W, rng, n);
    paintPasture(p, W, rng, n);
    const Light light{QColor(0xd6, 0xda, 0xdc), QColor(0xb4, 0xb8, 0x9c), QColor(0xe8, 0xe8, 0xe0),
                      QColor(0x30, 0x38, 0x24), 0};
    // The rows use their own horizon at y 276, below the sky's 262; the patchwork and pasture
    // above them are already painted.
    const Perspective ps{330, 276, kGroundTop - 276};
    const double gap = 0.16, zFar = 12;
    paintRowGround(p, W, ps, gap, QColor(0xa8, 0xa4, 0x70), QColor(0x8c, 0x84, 0x58), QColor(0x5a, 0x5a, 0x34),
                   QColor(0xd8, 0xd0, 0x9c));
    paintFarCrop(p, n, W, scale, ps, zFar, QColor(0xa4, 0xa0, 0x6c), QColor(0xc8, 0xc0, 0x88), gap);
    std::vector<Plant> stubble = plantRows(rng, W, ps, gap, 0.05, 0.92, zFar, 0.25, 0.07);
    // Round bales left on the stubble after the harvest, standing among the rows.
    const std::pair<double, double> bales[] = {{-1.6, 5.5}, {-1.35, 5.9}, {1.1, 3.2}, {2.2, 7.0}, {-0.5, 9.0}};
    // Bales are merged into the stubble by y. Before each bale, every remaining plant whose foot
    // lies above the bale's foot is painted, so those plants end up behind it. next carries over
    // between bales, so each plant is painted once, and the rest follow the last bale. The
    // interleave is correct only when plants arrive in increasing y.
    size_t next = 0;
    for (auto [X, z] : bales) {
        double y = ps.y(z);
        while (next < stubble.size() && stubble[next].y < y) paintStubble(p, stubble[next++], light, zFar);
        // The radius is 0.3 of ps.px at the bale's depth. The face centre is raised by r, so the
        // bottom of the face sits on the ground line y.
        const double r = 0.3 * ps.px(z);
        const QPointF c(ps.x(X, z), y - r);
        paintBale(p, c, y, r);
    }
    while (next < stubble.size()) paintStubble(p, stubble[next++], light, zFar);
    paintGroundStrip(p, rng, W, H, QColor(0x6e, 0x58, 0x40), QColor(0xa8, 0x94, 0x74), QColor(0x38, 0x2c, 0x20),
                     QColor(0x5a, 0x86, 0x3a));
}

}  // namespace qm::gen::land
