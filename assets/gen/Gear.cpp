// The hunter's gear: the pump shotgun in its nine aims, the muzzle smoke and the
// shells (spent and tumbling, and loaded on the button face).

#include "Canvas.h"
#include "Draw.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>
#include <functional>

namespace qm::gen {

namespace {

constexpr double kPi = 3.14159265358979323846;

const QColor kGunInk(0x1a, 0x14, 0x10);
const QColor kWalnut(0x8a, 0x4e, 0x24);
const QColor kWalnutLight(0xc4, 0x80, 0x45);
const QColor kWalnutDark(0x4a, 0x26, 0x10);
const QColor kSteel(0x3a, 0x40, 0x4a);
const QColor kSteelLight(0x9a, 0xa6, 0xb4);
const QColor kSteelDark(0x14, 0x17, 0x1c);

// A tube-like part along +x whose half-width at x is halfWidth(x); shaded as a
// cylinder lit from the side `lightSide` (+1 or -1 in local y).
void paintPart(QPainter& p, double x0, double x1, const std::function<double(double)>& halfWidth, const QColor& base,
               const QColor& light, const QColor& dark, double lightSide, double outline) {
    QPainterPath path;
    const int steps = 24;
    for (int i = 0; i <= steps; ++i) {
        double x = x0 + (x1 - x0) * i / steps;
        QPointF pt(x, -halfWidth(x));
        if (i == 0) path.moveTo(pt);
        else path.lineTo(pt);
    }
    for (int i = steps; i >= 0; --i) {
        double x = x0 + (x1 - x0) * i / steps;
        path.lineTo(x, halfWidth(x));
    }
    path.closeSubpath();
    double w = std::max(halfWidth(x0), halfWidth(x1));
    QLinearGradient g(QPointF(0, -w * lightSide), QPointF(0, w * lightSide));
    g.setColorAt(0.0, mix(base, light, 0.35));
    g.setColorAt(0.22, light);
    g.setColorAt(0.45, base);
    g.setColorAt(0.85, dark);
    g.setColorAt(1.0, mix(dark, base, 0.3));
    p.setBrush(g);
    p.setPen(QPen(kGunInk, outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

}  // namespace

void paintShotgunSide(QPainter& p, double len, double taper) {
    // Perspective: the butt is near the eye, the muzzle far away.
    auto persp = [len, taper](double x) { return 1.0 / (1.0 + taper * x / len); };
    const double lightSide = -1.0;
    const double ol = 0.7;
    auto L = [len](double f) { return f * len; };

    // Magazine tube under the barrel, then the barrel itself.
    paintPart(
        p, L(0.49), L(0.88), [&](double x) { return 2.1 * persp(x); }, kSteel, kSteelLight, kSteelDark, lightSide, ol);
    paintPart(
        p, L(0.49), L(1.0), [&](double x) { return 1.75 * persp(x); }, kSteel, kSteelLight, kSteelDark, lightSide, ol);
    // Vent rib along the top of the barrel.
    p.setPen(QPen(withAlpha(kSteelLight, 0.8), 0.45));
    p.drawLine(QPointF(L(0.52), -0.15), QPointF(L(0.985), -0.1));
    // Muzzle ring and brass bead.
    p.setPen(QPen(kGunInk, 0.5));
    p.setBrush(kSteelDark);
    p.drawEllipse(QPointF(L(1.0) - 0.2, 0), 0.55, 1.75 * persp(L(1.0)));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf0, 0xc8, 0x60));
    p.drawEllipse(QPointF(L(0.975), -0.05), 0.6, 0.6);

    // Receiver: blued steel block with the ejection port.
    paintPart(
        p, L(0.32), L(0.52),
        [&](double x) {
        double t = (x - L(0.32)) / L(0.20);
        double round = std::sqrt(std::max(0.0, 1.0 - std::pow(2 * t - 1, 8)));
        return std::max(0.3, 3.3 * persp(x) * round);
        },
        kSteel, kSteelLight, kSteelDark, lightSide, ol);
    p.setPen(QPen(withAlpha(kSteelDark, 0.9), 0.4));
    p.setBrush(QColor(0x6a, 0x74, 0x80));
    p.drawRoundedRect(QRectF(L(0.37), 0.4, L(0.09), 1.5 * persp(L(0.4))), 0.4, 0.4);

    // Pump fore-end: ribbed walnut around the magazine tube.
    paintPart(
        p, L(0.58), L(0.77),
        [&](double x) {
        double t = (x - L(0.58)) / L(0.19);
        double round = std::sqrt(std::max(0.0, 1.0 - std::pow(2 * t - 1, 6)));
        return std::max(0.3, 3.5 * persp(x) * round);
        },
        kWalnut, kWalnutLight, kWalnutDark, lightSide, ol);
    p.setPen(QPen(withAlpha(kWalnutDark, 0.85), 0.45));
    for (int i = 1; i < 7; ++i) {
        double x = L(0.58 + 0.19 * i / 7.0);
        double hw = 3.2 * persp(x);
        p.drawLine(QPointF(x, -hw * 0.85), QPointF(x, hw * 0.85));
    }

    // Trigger guard, a steel loop under the receiver.
    p.setPen(QPen(kGunInk, 1.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(L(0.35), 1.6, L(0.065), 3.0), 180 * 16, 180 * 16);
    p.setPen(QPen(kSteelLight, 0.5, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(L(0.35), 1.6, L(0.065), 3.0), 200 * 16, 100 * 16);

    // Stock: a broad butt near the eye sweeping in to a slim wrist.
    paintPart(
        p, L(0.03), L(0.345),
        [&](double x) {
        double t = (x - L(0.03)) / L(0.315);
        double w = 2.3 + 3.9 * std::pow(1.0 - t, 1.7);
        return w * persp(x);
        },
        kWalnut, kWalnutLight, kWalnutDark, lightSide, ol);
    // Grain of the walnut, following the stock's sweep.
    p.setPen(QPen(withAlpha(kWalnutDark, 0.5), 0.35));
    for (int i = -2; i <= 2; ++i) {
        QPainterPath g(QPointF(L(0.05), i * 1.9));
        g.cubicTo(QPointF(L(0.12), i * 1.5 + 0.5), QPointF(L(0.2), i * 0.8 - 0.3), QPointF(L(0.32), i * 0.35));
        p.drawPath(g);
    }
    // Rubber butt pad.
    paintPart(
        p, L(0.0), L(0.035), [&](double x) { return 6.1 * persp(x); }, QColor(0x2a, 0x24, 0x22),
        QColor(0x5a, 0x52, 0x4e), QColor(0x10, 0x0c, 0x0a), lightSide, ol);
}

QImage drawShotgun(int aim, int scale) {
    // Sizes and muzzle corners follow where the field places each picture: the butt
    // sits at one pivot near the bottom middle of the field for every aim.
    struct Pose {
        int w, h;
        QPointF butt, muzzle;
    };
    static const Pose poses[5] = {
        {84, 77, {76.0, 72.0}, {4.5, 4.5}},   {67, 93, {61.0, 88.5}, {4.5, 4.0}},    {54, 99, {46.5, 94.5}, {5.0, 3.5}},
        {46, 104, {35.0, 99.5}, {10.0, 3.0}}, {29, 108, {14.5, 103.0}, {14.5, 3.0}},
    };
    const bool mirrored = aim > 4;
    const Pose& pose = poses[mirrored ? 8 - aim : aim];
    QImage img = supersampled(
        pose.w, pose.h, 6,
        [&](QPainter& p) {
        QPointF d = pose.muzzle - pose.butt;
        double len = std::hypot(d.x(), d.y());
        p.translate(pose.butt);
        p.rotate(std::atan2(d.y(), d.x()) * 180.0 / kPi);
        paintShotgunSide(p, len);
        },
        scale);
    return mirrored ? img.mirrored(true, false) : img;
}

QImage drawSmoke(int stage, int scale) {
    // Each stage grows, drifts up and breaks apart; the cores stay solid so the
    // puff reads as smoke rather than a smear over any sky.
    const bool last = stage == 4;
    const int w = last ? 29 : 40, h = last ? 22 : 30;
    Rng rng(seedFor("smoke") + static_cast<std::uint64_t>(stage));
    struct Puff {
        QPointF c;
        double r;
    };
    std::vector<Puff> puffs;
    const QPointF centre = last ? QPointF(14.5, 11) : QPointF(20, 16);
    const int count = stage == 1 ? 8 : (stage == 2 ? 10 : (stage == 3 ? 12 : 7));
    const double spread = stage == 1 ? 6.5 : (stage == 2 ? 9.0 : (stage == 3 ? 12.0 : 7.5));
    const double radius = stage == 1 ? 5.6 : (stage == 2 ? 6.0 : (stage == 3 ? 5.8 : 3.6));
    for (int i = 0; i < count; ++i) {
        double a = rng.range(0, 2 * kPi);
        double d = spread * std::sqrt(rng.uniform());
        QPointF c = centre + QPointF(std::cos(a) * d, std::sin(a) * d * 0.6 - (stage - 1) * 0.8);
        double r = radius * rng.range(0.7, 1.15) * (1.0 - 0.35 * d / spread);
        puffs.push_back({c, r});
    }
    if (last) {
        // A thinning wisp: puffs strung along a curl.
        puffs.clear();
        const double radii[] = {3.8, 3.0, 3.4, 2.4, 2.8, 1.9, 1.5};
        for (int i = 0; i < 7; ++i) {
            double t = i / 6.0;
            QPointF c(5 + 19 * t + rng.range(-0.8, 0.8), 15 - 8 * std::sin(t * kPi * 1.1) + 3 * t + rng.range(-1, 1));
            puffs.push_back({c, radii[i]});
        }
    }
    const QColor shadow = stage == 1 ? QColor(0xa8, 0xa2, 0x9a) : QColor(0xb6, 0xb2, 0xae);
    const QColor body = stage == 1 ? QColor(0xee, 0xea, 0xe2) : QColor(0xe6, 0xe4, 0xe0);
    const QColor light(0xfc, 0xfb, 0xf8);
    const double core = stage == 1 ? 0.55 : (stage == 4 ? 0.35 : 0.45);
    return supersampled(
        w, h, 4,
        [&](QPainter& p) {
        for (const auto& pf : puffs) softBlob(p, pf.c + QPointF(0.9, 1.1), pf.r * 1.1, pf.r * 1.05, shadow, core);
        for (const auto& pf : puffs) softBlob(p, pf.c, pf.r, pf.r * 0.95, body, core);
        for (const auto& pf : puffs)
            softBlob(p, pf.c + QPointF(-pf.r * 0.3, -pf.r * 0.35), pf.r * 0.55, pf.r * 0.5, light, 0.2);
        if (stage == 1) {
            // The last of the muzzle flash glowing inside the first puff.
            softBlob(p, centre + QPointF(0, 1), 4.0, 3.2, QColor(0xff, 0xd8, 0x8a, 230), 0.2);
            softBlob(p, centre + QPointF(0, 1), 2.0, 1.6, QColor(0xff, 0xf6, 0xd8), 0.3);
        }
        },
        scale);
}

void paintShell(QPainter& p, double len, bool spent) {
    const double r = len * 0.19;
    const double head = len * 0.3;
    const QColor ink(0x24, 0x10, 0x0c);
    // Hull: red plastic with a cylinder highlight.
    QLinearGradient hull(QPointF(0, -r), QPointF(0, r));
    hull.setColorAt(0.0, QColor(0xa0, 0x18, 0x18));
    hull.setColorAt(0.22, QColor(0xf2, 0x6a, 0x5a));
    hull.setColorAt(0.45, QColor(0xd0, 0x22, 0x22));
    hull.setColorAt(1.0, QColor(0x6c, 0x0a, 0x0e));
    QPainterPath body;
    if (spent) {
        // The opened crimp flares a little at the mouth.
        body.moveTo(head - 0.5, -r);
        body.lineTo(len - 1.2, -r * 1.02);
        body.lineTo(len, -r * 1.16);
        body.lineTo(len, r * 1.16);
        body.lineTo(len - 1.2, r * 1.02);
        body.lineTo(head - 0.5, r);
        body.closeSubpath();
    } else {
        body.addRoundedRect(QRectF(head - 0.5, -r, len - head + 0.5, 2 * r), r * 0.35, r * 0.35);
    }
    p.setBrush(hull);
    p.setPen(QPen(ink, len * 0.045, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(body);
    // Faint ribs of the hull.
    p.setPen(QPen(withAlpha(QColor(0x70, 0x08, 0x0a), 0.5), len * 0.025));
    for (double y : {-0.5, 0.1, 0.6}) p.drawLine(QPointF(head + 0.6, y * r), QPointF(len - 1.5, y * r));
    if (spent) {
        // The dark open mouth.
        p.setPen(QPen(ink, len * 0.035));
        p.setBrush(QColor(0x30, 0x0c, 0x0a));
        p.drawEllipse(QPointF(len, 0), len * 0.05, r * 1.05);
    } else {
        // Star crimp on the closed end.
        p.setPen(QPen(withAlpha(QColor(0x5a, 0x06, 0x0a), 0.9), len * 0.03));
        for (double y : {-0.6, 0.0, 0.6}) p.drawLine(QPointF(len - 1.6, y * r), QPointF(len - 0.2, y * r * 0.4));
    }
    // Brass head and its rim.
    QLinearGradient brass(QPointF(0, -r * 1.15), QPointF(0, r * 1.15));
    brass.setColorAt(0.0, QColor(0x9a, 0x70, 0x26));
    brass.setColorAt(0.22, QColor(0xff, 0xea, 0xa0));
    brass.setColorAt(0.5, QColor(0xd8, 0xa8, 0x44));
    brass.setColorAt(1.0, QColor(0x6a, 0x48, 0x12));
    p.setBrush(brass);
    p.setPen(QPen(ink, len * 0.045, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawRoundedRect(QRectF(len * 0.04, -r, head - len * 0.04, 2 * r), r * 0.2, r * 0.2);
    p.drawRoundedRect(QRectF(0, -r * 1.16, len * 0.06, 2.32 * r), len * 0.02, len * 0.02);
}

QImage drawSpentShell(int frame, int scale) {
    // Frame 0 is never shown, only its height is used, so it repeats frame 1.
    const int step = frame <= 1 ? 0 : frame - 1;
    const double angle = -18.0 + step * 41.0;
    // The shell turns end over end as well, so it shortens when it points at us.
    const double foreshorten = 0.78 + 0.22 * std::abs(std::cos(step * 0.9));
    return supersampled(
        32, 32, 8,
        [&](QPainter& p) {
        p.translate(16, 16);
        p.rotate(angle);
        p.scale(foreshorten, 1.0);
        const double len = 17.0;
        p.translate(-len / 2, 0);
        paintShell(p, len, true);
        },
        scale);
}

QImage drawLoadedShell(int scale) {
    return supersampledOpaque(
        20, 20, 8, QColor(0xd4, 0xd0, 0xc8),
        [](QPainter& p) {
        QLinearGradient face(QPointF(0, 0), QPointF(0, 20));
        face.setColorAt(0, QColor(0xe2, 0xdf, 0xd8));
        face.setColorAt(1, QColor(0xc8, 0xc4, 0xbc));
        p.fillRect(QRectF(0, 0, 20, 20), face);
        // Soft shadow so the shell sits on the face.
        p.save();
        p.translate(10.8, 11.2);
        p.rotate(-52);
        softBlob(p, QPointF(0, 0), 9.0, 3.2, QColor(0, 0, 0, 70), 0.4);
        p.restore();
        p.translate(10, 10);
        p.rotate(-52);
        p.translate(-8.6, 0);
        paintShell(p, 17.2, false);
        },
        scale);
}

}  // namespace qm::gen
