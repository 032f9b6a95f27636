// The title picture: doves crossing a sunset over the fields, a hunter on the
// rise below them with his gun up.

#include "Canvas.h"
#include "Draw.h"

#include <QLinearGradient>
#include <QPainterPathStroker>
#include <QRadialGradient>

#include <cmath>

namespace qm::gen {

namespace {

constexpr int kW = 318, kH = 238;
const QColor kNight(0x1c, 0x12, 0x1e);

// A dove as a dark shape against the bright sky, drawn at the output's density.
QImage doveSilhouette(DovePose pose, int size, const QColor& col, bool left, int scale) {
    QImage d = drawDove(pose, size, scale);
    if (left) d = d.mirrored(true, false);
    QPainter p(&d);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(d.rect(), col);
    p.end();
    // Placed by its design size whatever the pixels it holds.
    d.setDevicePixelRatio(scale);
    return d;
}

void paintHunter(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(kNight);
    auto stroke = [&](std::initializer_list<QPointF> pts, double w) {
        QPainterPath path;
        bool first = true;
        for (QPointF q : pts) {
            if (first) path.moveTo(q);
            else path.lineTo(q);
            first = false;
        }
        QPainterPathStroker st;
        st.setWidth(w);
        st.setCapStyle(Qt::RoundCap);
        st.setJoinStyle(Qt::RoundJoin);
        p.drawPath(st.createStroke(path));
    };
    // Legs braced apart, boots.
    stroke({{66, 170}, {60, 196}, {54, 221}}, 9);
    stroke({{70, 170}, {80, 196}, {84, 221}}, 9);
    p.drawRoundedRect(QRectF(46, 218, 14, 6), 2, 2);
    p.drawRoundedRect(QRectF(80, 218, 15, 6), 2, 2);
    // Hunting coat, flared at the hem.
    QPainterPath coat(QPointF(58, 132));
    coat.cubicTo(QPointF(66, 128), QPointF(76, 128), QPointF(80, 134));
    coat.lineTo(82, 176);
    coat.lineTo(56, 178);
    coat.closeSubpath();
    p.drawPath(coat);
    // Head and cap with its brim toward the birds.
    p.drawEllipse(QPointF(72, 121), 7, 7.5);
    QPainterPath cap(QPointF(64, 119));
    cap.cubicTo(QPointF(64, 109), QPointF(79, 108), QPointF(80, 116));
    cap.lineTo(88, 117);
    cap.lineTo(80, 120);
    cap.closeSubpath();
    p.drawPath(cap);
    // The shotgun shouldered, pointing up at the flock.
    stroke({{70, 138}, {152, 84}}, 3.0);
    stroke({{66, 141}, {84, 129}}, 6.5);
    stroke({{104, 116}, {118, 107}}, 4.8);
    // Arms: one on the grip, one reaching along the fore-end.
    stroke({{62, 136}, {70, 150}, {82, 134}}, 7);
    stroke({{76, 134}, {96, 128}, {110, 112}}, 7);
}

}  // namespace

QImage drawTitle(int scale) {
    Rng rng(seedFor("Picture1"));
    Noise2 noise(seedFor("Picture1 land"));
    QImage img = supersampledOpaque(
        kW, kH, 2, kNight,
        [&](QPainter& p) {
        QLinearGradient sky(QPointF(0, 0), QPointF(0, 190));
        sky.setColorAt(0.0, QColor(0x24, 0x22, 0x52));
        sky.setColorAt(0.35, QColor(0x6a, 0x3c, 0x72));
        sky.setColorAt(0.65, QColor(0xd8, 0x64, 0x52));
        sky.setColorAt(0.85, QColor(0xf8, 0xa4, 0x4c));
        sky.setColorAt(1.0, QColor(0xff, 0xd2, 0x7a));
        p.fillRect(QRectF(0, 0, kW, 192), sky);
        // First stars, high up where the sky has gone dark.
        for (int i = 0; i < 26; ++i) {
            QPointF s(rng.range(0, kW), rng.range(0, 55));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 250, 235, static_cast<int>(rng.range(90, 220))));
            double r = rng.range(0.35, 0.9);
            p.drawEllipse(s, r, r);
        }
        // The sun going down, and its glow.
        softBlob(p, QPointF(208, 178), 170, 90, QColor(0xff, 0xb0, 0x50, 150), 0.0);
        softBlob(p, QPointF(208, 178), 60, 40, QColor(0xff, 0xe0, 0x90, 200), 0.1);
        QRadialGradient sun(QPointF(208, 172), 30);
        sun.setColorAt(0, QColor(0xff, 0xfa, 0xd8));
        sun.setColorAt(0.85, QColor(0xff, 0xd8, 0x78));
        sun.setColorAt(1, QColor(0xff, 0xb8, 0x58, 0));
        p.setBrush(sun);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(208, 172), 30, 30);
        // Bands of cloud lit from below.
        for (int i = 0; i < 5; ++i) {
            double y = 120 + i * 13 + rng.range(-4, 4);
            double x = rng.range(20, 300), w = rng.range(70, 140);
            softBlob(p, QPointF(x, y), w, rng.range(2.5, 4.5), QColor(0x7a, 0x34, 0x5a, 170), 0.3);
            softBlob(p, QPointF(x + 4, y + 1.8), w * 0.8, 1.6, QColor(0xff, 0xb0, 0x80, 200), 0.3);
        }
        // Far tree line and the fields, dark against the light.
        // Sampled once per two output pixels, so a denser picture shows a finer outline.
        QPainterPath trees(QPointF(0, 196));
        for (int k = 0; k <= kW * scale; k += 2) {
            const double x = static_cast<double>(k) / scale;
            trees.lineTo(x, 186 - 7 * noise.fbm(x * 0.05, 1.0, 3) - 6 * std::pow(noise.at(x * 0.11, 7.0), 3));
        }
        trees.lineTo(kW, 196);
        trees.closeSubpath();
        p.setBrush(QColor(0x4a, 0x26, 0x3a));
        p.drawPath(trees);
        QLinearGradient land(QPointF(0, 188), QPointF(0, kH));
        land.setColorAt(0, QColor(0x5a, 0x30, 0x36));
        land.setColorAt(0.4, QColor(0x3a, 0x1e, 0x24));
        land.setColorAt(1, kNight);
        p.setBrush(land);
        p.drawRect(QRectF(0, 189, kW, kH - 189));
        // The sun's path glinting across the stubble.
        softBlob(p, QPointF(208, 192), 90, 6, QColor(0xff, 0xa0, 0x50, 120), 0.2);
        // The hunter's rise, and the crop heads along the bottom edge.
        QPainterPath rise(QPointF(0, kH));
        rise.lineTo(0, 214);
        rise.cubicTo(QPointF(40, 214), QPointF(110, 216), QPointF(170, 232));
        rise.lineTo(kW, 236);
        rise.lineTo(kW, kH);
        rise.closeSubpath();
        p.setBrush(kNight);
        p.drawPath(rise);
        p.setPen(QPen(kNight, 1.0, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 170; ++i) {
            double x = rng.range(0, kW);
            double base = kH + 2, h = rng.range(10, 30) * (x > 150 ? 1.0 : 0.6);
            QPointF top(x + rng.range(-4, 4), base - h);
            p.drawLine(QPointF(x, base), top);
            if (rng.chance(0.6)) {
                p.save();
                p.translate(top);
                p.rotate(rng.range(-30, 30));
                p.setPen(Qt::NoPen);
                p.setBrush(kNight);
                p.drawEllipse(QPointF(0, -2.5), 1.2, 3.4);
                p.restore();
                p.setPen(QPen(kNight, 1.0, Qt::SolidLine, Qt::RoundCap));
            }
        }
        paintHunter(p);
        // The flock, flying off toward the sunset.
        struct Bird {
            QPointF at;
            int size;
            DovePose pose;
        };
        const Bird flock[] = {
            {{150, 40}, 40, DovePose::WingsUp},     {{196, 70}, 34, DovePose::WingsDown},
            {{236, 30}, 30, DovePose::WingsMid},    {{258, 86}, 26, DovePose::WingsUp},
            {{120, 86}, 28, DovePose::WingsReturn}, {{276, 52}, 22, DovePose::WingsDown},
            {{212, 118}, 20, DovePose::WingsMid},
        };
        for (const Bird& b : flock) {
            QImage s = doveSilhouette(b.pose, b.size, kNight, false, scale);
            p.drawImage(QPointF(b.at.x() - b.size / 2.0, b.at.y() - b.size / 2.0), s);
        }
        },
        scale);
    addGrain(img, rng, 0.01);
    return img;
}

}  // namespace qm::gen
