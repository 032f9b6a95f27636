// The mourning dove: grey-brown back, buff belly, black wing spots, small head,
// long pointed tail. Drawn facing right in a 32 x 32 box; left frames mirror it.

#include "Canvas.h"
#include "Draw.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>

namespace qm::gen {

namespace {

const QColor kInk(0x2c, 0x22, 0x1c);
const QColor kBack(0x8c, 0x79, 0x66);
const QColor kFlank(0xb0, 0x98, 0x80);
const QColor kBelly(0xe2, 0xca, 0xae);
const QColor kHead(0x94, 0x86, 0x7c);
const QColor kCrown(0x86, 0x88, 0x93);
const QColor kPrimary(0x55, 0x53, 0x5a);
const QColor kCovert(0xa3, 0x8e, 0x78);

// A wing outline made of two cubic curves. The leading edge runs from rootFront to tip through
// lead1 and lead2, and the trailing edge runs back from tip to rootRear through trail1 and trail2.
struct Wing {
    QPointF rootFront, rootRear, tip, lead1, lead2, trail1, trail2;
};

QPainterPath wingPath(const Wing& w) {
    QPainterPath p(w.rootFront);
    p.cubicTo(w.lead1, w.lead2, w.tip);
    p.cubicTo(w.trail1, w.trail2, w.rootRear);
    p.closeSubpath();
    return p;
}

// Moves both roots by rootShift and the tip by tipShift. Each control point gets an in-between
// shift, 0.4 or 0.8 of the way toward the tip shift depending on how near it sits to the tip, so
// the curves bend rather than shear. With WingsUp, rootShift (1.4, -0.6) and tipShift (4.6, 0.8),
// lead1 moves by (2.68, -0.04).
Wing offsetWing(Wing w, QPointF tipShift, QPointF rootShift) {
    w.rootFront += rootShift;
    w.rootRear += rootShift;
    w.lead1 += rootShift + (tipShift - rootShift) * 0.4;
    w.lead2 += rootShift + (tipShift - rootShift) * 0.8;
    w.trail1 += rootShift + (tipShift - rootShift) * 0.8;
    w.trail2 += rootShift + (tipShift - rootShift) * 0.4;
    w.tip += tipShift;
    return w;
}

// shade goes through scaled, so values below 1 darken and values above 1 lighten the
// covert-to-primary gradient, which runs from the root midpoint to the tip. Without detail, only
// the fill and the outline are drawn.
void paintWing(QPainter& p, const Wing& w, double outline, double shade, bool spots, bool detail) {
    QPainterPath path = wingPath(w);
    QPointF root = (w.rootFront + w.rootRear) / 2;
    QLinearGradient g(root, w.tip);
    g.setColorAt(0.0, scaled(kCovert, shade));
    g.setColorAt(0.45, scaled(mix(kCovert, kPrimary, 0.45), shade));
    g.setColorAt(0.75, scaled(kPrimary, shade));
    g.setColorAt(1.0, scaled(kPrimary, shade * 0.85));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(path);

    if (!detail) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kInk, outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
        return;
    }
    p.save();
    // The clip keeps the feather lines, light edge and spots inside the wing. It is undone before
    // the outline is drawn, so the outline shows its full stroke width and sits over the detail.
    p.setClipPath(path);
    // Primaries: a few darker feather edges fanning from the wrist to the trailing edge.
    QPointF wrist = root + (w.tip - root) * 0.45 + (w.lead2 - w.trail1) * 0.15;
    p.setPen(QPen(withAlpha(scaled(kPrimary, shade * 0.55), 0.75), 0.45, Qt::SolidLine, Qt::RoundCap));
    for (int i = 1; i <= 4; ++i) {
        double t = 0.55 + 0.1 * i;
        // The path runs from rootFront through the tip back to rootRear, so percents 0.61, 0.72,
        // 0.83 and 0.94 lie past the halfway mark of its length; the min caps them at 0.98. t
        // grows with i and pushes each feather's bend a little further down and right.
        QPointF edge = path.pointAtPercent(std::min(0.98, 0.5 + 0.11 * i));
        QPointF mid = wrist + (edge - wrist) * 0.5 + QPointF(0.3, 0.3) * t;
        QPainterPath f(wrist);
        f.quadTo(mid, edge);
        p.drawPath(f);
    }
    // Light edge along the leading side catches the sky.
    QPainterPath lead(w.rootFront);
    lead.cubicTo(w.lead1, w.lead2, w.tip);
    // The alpha follows shade, giving 0.55 at shade 1, and withAlpha clamps it to at most 1.
    p.setPen(QPen(withAlpha(QColor(0xe8, 0xdc, 0xcc), 0.55 * shade), 0.9));
    p.drawPath(lead);
    if (spots) {
        // The black wing spots of a mourning dove, on the coverts near the body.
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(QColor(0x1e, 0x18, 0x16), 0.9));
        for (double t : {0.18, 0.30, 0.42}) {
            // Spots sit at 0.18, 0.30 and 0.42 of the way from root to tip, nudged toward the rear
            // root. Only the first (t below 0.3) is pushed to one side across the wing; the other
            // two go to the opposite side.
            QPointF c = root + (w.tip - root) * t + (w.rootRear - w.rootFront) * 0.08;
            QPointF side = (w.trail2 - w.lead1) * 0.06 * (t < 0.3 ? 1 : -1);
            p.drawEllipse(c + side, 0.85, 0.6);
        }
    }
    p.restore();

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kInk, outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

// A closed body outline that starts at the breast near the head, goes over the back and round the
// vent, then returns along the belly. Coordinates are in the 32 x 32 design box.
QPainterPath bodyPath() {
    QPainterPath b(QPointF(23.0, 14.0));
    b.cubicTo(QPointF(19.0, 12.6), QPointF(14.0, 13.5), QPointF(10.6, 16.0));
    b.cubicTo(QPointF(10.0, 17.2), QPointF(11.0, 18.5), QPointF(12.6, 18.9));
    b.cubicTo(QPointF(15.6, 21.0), QPointF(21.0, 21.2), QPointF(24.0, 17.8));
    b.cubicTo(QPointF(25.2, 16.4), QPointF(24.8, 14.6), QPointF(23.0, 14.0));
    return b;
}

// A long wedge from the body, near x 12, to a point at x 1.6. It is painted before the body, whose
// outline then covers its root.
QPainterPath tailPath() {
    QPainterPath t(QPointF(12.4, 15.6));
    t.cubicTo(QPointF(8.5, 16.0), QPointF(5.0, 17.0), QPointF(1.6, 18.4));
    t.cubicTo(QPointF(5.0, 19.5), QPointF(8.8, 19.6), QPointF(12.6, 18.8));
    t.closeSubpath();
    return t;
}

void paintTail(QPainter& p, double outline) {
    QPainterPath t = tailPath();
    QLinearGradient g(QPointF(12, 17), QPointF(1.6, 18.4));
    g.setColorAt(0, kBack);
    g.setColorAt(0.6, scaled(kBack, 0.82));
    g.setColorAt(1, QColor(0x6c, 0x63, 0x60));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(t);
    p.save();
    // The clip keeps the dark bar and the white tips within the wedge, and it is undone before the
    // outline for the same reason as in paintWing.
    p.setClipPath(t);
    // Black bar and white tips on the outer tail feathers.
    p.setPen(QPen(QColor(0x22, 0x1c, 0x1a), 0.8));
    p.drawLine(QPointF(5.2, 16.4), QPointF(5.6, 20.0));
    p.setPen(QPen(QColor(0xf4, 0xf0, 0xea), 0.9));
    p.drawLine(QPointF(4.0, 16.8), QPointF(1.0, 18.3));
    p.drawLine(QPointF(4.2, 19.5), QPointF(1.0, 18.5));
    p.setPen(QPen(withAlpha(kInk, 0.35), 0.4));
    p.drawLine(QPointF(12, 17.3), QPointF(2.5, 18.4));
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kInk, outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(t);
}

// Each part is painted over the one before: body fill, clipped breast blush and outline, then
// beak, head, clipped throat blend, eye and cheek spot. eyeClosed replaces the eye with a small
// dark cross.
void paintBodyAndHead(QPainter& p, double outline, bool eyeClosed) {
    QPainterPath body = bodyPath();
    QLinearGradient g(QPointF(17, 13.2), QPointF(17.5, 20.6));
    g.setColorAt(0.0, kBack);
    g.setColorAt(0.45, kFlank);
    g.setColorAt(0.8, kBelly);
    g.setColorAt(1.0, scaled(kBelly, 0.93));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(body);
    // A rosy wash on the breast.
    p.save();
    p.setClipPath(body);
    softBlob(p, QPointF(21.5, 17.4), 3.6, 2.4, QColor(0xe6, 0xb8, 0xa2, 150));
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kInk, outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(body);

    // Head.
    QPointF hc(24.5, 13.3);
    QPainterPath head;
    head.addEllipse(hc, 2.6, 2.45);
    QRadialGradient hg(hc + QPointF(-0.6, -1.2), 3.6);
    hg.setColorAt(0, kCrown);
    hg.setColorAt(0.55, kHead);
    hg.setColorAt(1, mix(kHead, kBelly, 0.45));
    // Beak first so the head's outline overlaps its base.
    QPainterPath beak(QPointF(26.6, 12.8));
    beak.quadTo(QPointF(28.0, 13.1), QPointF(29.0, 13.9));
    beak.quadTo(QPointF(27.9, 14.2), QPointF(26.6, 14.3));
    beak.closeSubpath();
    p.setBrush(QColor(0x3a, 0x33, 0x30));
    p.setPen(QPen(kInk, outline * 0.7));
    p.drawPath(beak);
    p.setBrush(hg);
    p.setPen(QPen(kInk, outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(head);
    // Pale throat blends the head into the breast.
    p.save();
    p.setClipPath(head);
    softBlob(p, QPointF(25.0, 15.3), 2.0, 1.3, withAlpha(kBelly, 0.8));
    p.restore();

    // Eye with its pale blue ring, and the small black cheek spot.
    QPointF eye(25.2, 12.8);
    if (eyeClosed) {
        p.setPen(QPen(QColor(0x16, 0x12, 0x10), 0.55, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(eye + QPointF(-0.7, -0.7), eye + QPointF(0.7, 0.7));
        p.drawLine(eye + QPointF(-0.7, 0.7), eye + QPointF(0.7, -0.7));
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x9c, 0xc4, 0xd8));
        p.drawEllipse(eye, 0.95, 0.9);
        p.setBrush(QColor(0x10, 0x0c, 0x0a));
        p.drawEllipse(eye, 0.62, 0.62);
        p.setBrush(QColor(255, 255, 255, 220));
        p.drawEllipse(eye + QPointF(0.25, -0.28), 0.25, 0.25);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x20, 0x1a, 0x18, 200));
    p.drawEllipse(QPointF(25.0, 14.5), 0.5, 0.4);
}

// Gives the near-wing shape for each pose. Every pose except WingsDown shares the root points rf
// and rr; WingsDown hangs the wing from lower roots. Hit reuses the raised wing, and Fall1 and
// Fall2 reuse the glide wing, which paintDove then bends. The final return is reached only for a
// value outside the enum.
Wing wingFor(DovePose pose) {
    const QPointF rf(20.2, 14.6), rr(14.2, 15.3);
    switch (pose) {
        case DovePose::WingsUp:
        case DovePose::Hit: return {rf, rr, {11.2, 1.0}, {20.6, 9.4}, {15.6, 3.0}, {10.2, 6.6}, {12.0, 12.4}};
        case DovePose::WingsMid: return {rf, rr, {3.2, 7.4}, {17.8, 11.0}, {9.0, 6.6}, {5.8, 11.2}, {11.0, 14.4}};
        case DovePose::WingsDown:
            return {{20.4, 15.6}, {14.6, 16.6}, {9.4, 29.6}, {21.2, 19.6}, {14.2, 27.2}, {9.6, 25.0}, {12.2, 19.6}};
        case DovePose::WingsReturn: return {rf, rr, {4.0, 14.6}, {16.6, 12.2}, {9.0, 11.6}, {6.6, 16.2}, {11.4, 16.8}};
        case DovePose::Limp: return {rf, rr, {7.0, 17.2}, {17.0, 14.0}, {11.0, 14.6}, {8.6, 18.4}, {12.0, 17.6}};
        case DovePose::Glide:
        case DovePose::Fall1:
        case DovePose::Fall2: return {rf, rr, {4.4, 11.4}, {17.6, 12.0}, {9.6, 10.0}, {6.8, 13.8}, {11.6, 15.8}};
    }
    return {};
}

// The tip offset used to derive the far wing from a copy of the near wing. paintDove adds a fixed
// root shift of (1.4, -0.6).
QPointF farWingShift(DovePose pose) {
    switch (pose) {
        case DovePose::WingsUp: return {4.6, 0.8};
        case DovePose::Hit: return {-5.5, 2.5};
        case DovePose::WingsMid: return {3.6, -2.6};
        case DovePose::WingsDown: return {4.2, -1.6};
        case DovePose::WingsReturn: return {3.4, -2.4};
        default: return {3.2, -2.2};
    }
}

// Draws a loose feather of length len centred on c and turned by angleDeg. save and restore keep
// the rotation from leaking to the caller.
void paintFeather(QPainter& p, QPointF c, double len, double angleDeg, double outline) {
    p.save();
    p.translate(c);
    p.rotate(angleDeg);
    QPainterPath f(QPointF(-len / 2, 0));
    f.cubicTo(QPointF(-len / 4, -len * 0.32), QPointF(len / 3, -len * 0.26), QPointF(len / 2, 0));
    f.cubicTo(QPointF(len / 3, len * 0.2), QPointF(-len / 4, len * 0.24), QPointF(-len / 2, 0));
    p.setBrush(mix(kBelly, kCovert, 0.35));
    p.setPen(QPen(withAlpha(kInk, 0.8), outline * 0.6));
    p.drawPath(f);
    p.setPen(QPen(withAlpha(kInk, 0.6), 0.35));
    p.drawLine(QPointF(-len / 2 - 0.6, 0.15), QPointF(len / 2.4, -0.05));
    p.restore();
}

}  // namespace

// The paint order is the same in every pose: far wing in a darker shade, then tail, then body and
// head, then the near wing, so the near wing overlaps the body. The eye is drawn closed for the
// falling poses, Hit and Limp; WingsDown always keeps it open.
void paintDove(QPainter& p, DovePose pose, double outline, bool detail) {
    p.save();
    const QPointF centre(16, 16);
    bool falling = pose == DovePose::Fall1 || pose == DovePose::Fall2 || pose == DovePose::Hit;
    if (falling) {
        // Hit and falling birds tumble; shrink a touch so the turned bird stays inside the box.
        double angle = pose == DovePose::Hit ? -28 : (pose == DovePose::Fall1 ? 148 : 236);
        p.translate(centre);
        p.rotate(angle);
        p.scale(0.88, 0.88);
        p.translate(-centre);
    }
    Wing near = wingFor(pose);
    Wing far = offsetWing(near, farWingShift(pose), QPointF(1.4, -0.6));
    if (pose == DovePose::Hit) {
        // Wings flung apart by the shot.
        far = {{19.6, 14.2}, {14.4, 14.8}, {2.6, 3.6}, {15.6, 9.6}, {7.0, 4.0}, {4.2, 8.6}, {10.4, 13.0}};
    }
    // The falling frames bend the glide wing by hand. Fall1 drops the near tip and lifts the far
    // tip; Fall2 drops the near wing further.
    if (pose == DovePose::Fall1) {
        near.tip += QPointF(1.5, 4.0);
        near.trail1 += QPointF(1.0, 3.0);
        far.tip += QPointF(-2.0, -5.0);
    }
    if (pose == DovePose::Fall2) {
        near.tip += QPointF(3.0, 6.5);
        near.lead2 += QPointF(1.0, 3.0);
        near.trail1 += QPointF(2.0, 4.0);
    }

    paintWing(p, far, outline, detail ? 0.78 : 0.9, false, detail);
    paintTail(p, outline);
    bool nearWingOverBody = pose != DovePose::WingsDown;
    if (!nearWingOverBody) paintBodyAndHead(p, outline, false);
    if (pose == DovePose::WingsDown) paintWing(p, near, outline, detail ? 1.0 : 1.15, detail, detail);
    if (nearWingOverBody) {
        paintBodyAndHead(p, outline, falling || pose == DovePose::Limp);
        paintWing(p, near, outline, detail ? 1.0 : 1.15, detail, detail);
    }
    p.restore();

    // Loose feathers drift in screen space, not with the tumbling bird.
    if (pose == DovePose::Hit) {
        paintFeather(p, {4.5, 26.5}, 4.2, -30, outline);
        paintFeather(p, {27.5, 4.5}, 3.6, 40, outline);
        paintFeather(p, {28.0, 25.5}, 3.8, 110, outline);
        paintFeather(p, {7.0, 5.0}, 3.2, -70, outline);
        // A puff where the shot struck.
        for (int i = 0; i < 6; ++i) {
            // Six strokes 1.047 radians apart go once round the circle. Each is a short ray from
            // radius 9.5 to radius 12 around (17, 17).
            double a = i * 1.047 + 0.3;
            QPointF d(std::cos(a), std::sin(a));
            p.setPen(QPen(withAlpha(QColor(0xfa, 0xf4, 0xe8), 0.9), 0.9, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(17, 17) + d * 9.5, QPointF(17, 17) + d * 12.0);
        }
    } else if (pose == DovePose::Fall1) {
        paintFeather(p, {6.0, 4.5}, 3.8, 20, outline);
        paintFeather(p, {26.0, 3.0}, 3.2, -50, outline);
    } else if (pose == DovePose::Fall2) {
        paintFeather(p, {9.5, 2.8}, 3.4, 75, outline);
    }
}

QImage drawDove(DovePose pose, int size, int scale) {
    // Below 32 pixels the bird gets a thicker outline (1.25 instead of 0.9) and no feather detail.
    // The painter is scaled by size / 32 so the 32 x 32 design fills the box. At size 24 and scale
    // 2 the output is 48 x 48, drawn on a 384 x 384 canvas with an overall factor of 12.
    const bool small = size < 32;
    return supersampled(
        size, size, 8,
        [&](QPainter& p) {
        p.scale(size / 32.0, size / 32.0);
        paintDove(p, pose, small ? 1.25 : 0.9, !small);
        },
        scale);
}

}  // namespace qm::gen
