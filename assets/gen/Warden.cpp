// The game warden who catches the hunter: campaign hat with badge, khaki shirt,
// green trousers, a stern moustache. One picture has him holding up the doves
// shot over the limit, the other with the unplugged shotgun and its pile of shells.

#include "Canvas.h"
#include "Draw.h"

#include <QLinearGradient>
#include <QPainterPathStroker>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <vector>

namespace qm::gen {

namespace {

// Design size of both warden pictures in painter units; every coordinate below is in these units,
// and the backdrop is stretched over exactly this rectangle.
constexpr int kW = 261, kH = 319;
constexpr double kPi = 3.14159265358979323846;

const QColor kInk(0x2e, 0x1e, 0x14);
const QColor kSkin(0xee, 0xbc, 0x96);
const QColor kSkinShade(0xc8, 0x8a, 0x68);
const QColor kKhaki(0xcc, 0xb4, 0x7c);
const QColor kKhakiShade(0x94, 0x7c, 0x4a);
const QColor kKhakiLit(0xe8, 0xd8, 0xa8);
const QColor kGreen(0x3e, 0x58, 0x34);
const QColor kGreenDark(0x24, 0x36, 0x1e);
const QColor kHat(0xb8, 0x90, 0x58);
const QColor kHatShade(0x7e, 0x5c, 0x30);
const QColor kMoustache(0x6a, 0x48, 0x2e);

// Outline pen for most shapes, 1.6 wide by default, with round caps and joins so the corners of
// stroked outlines stay soft.
QPen inkPen(double w = 1.6) { return QPen(kInk, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// A blurred piece of the midday field behind him, so he stands in the same world.
// The blur is the same at every scale: it shrinks to the same few pixels first.
void paintBackdrop(QPainter& p, Field field, int scale) {
    // The field is rendered at the output scale, so the crop rectangle is given in design units
    // times scale; at scale 2 it copies the 680×580 pixels from (300, 300).
    QImage scene = drawField(field, field == Field::Midday ? 640 : 639, field == Field::Midday ? 440 : 441, scale);
    QImage part = scene.copy(QRect(150 * scale, 150 * scale, 340 * scale, 290 * scale));
    // Shrinking by 5×scale always lands on the same 68×58 image (340/5, 290/5), whatever the
    // scale, before it is blown up to kW×kH×scale pixels; that shared small size is what keeps the
    // blur identical at every density.
    QImage soft = part.scaled(part.width() / (5 * scale), part.height() / (5 * scale), Qt::IgnoreAspectRatio,
                              Qt::SmoothTransformation)
                      .scaled(kW * scale, kH * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The soft image holds scale pixels per unit, and drawing it into the kW×kH design rectangle
    // maps it back one to one.
    p.drawImage(QRectF(0, 0, kW, kH), soft);
    // Gentle vignette keeps the eye on the warden.
    QRadialGradient v(QPointF(kW / 2.0, kH * 0.42), kW * 0.85);
    v.setColorAt(0.55, QColor(0, 0, 0, 0));
    v.setColorAt(1.0, QColor(0x20, 0x18, 0x10, 120));
    p.fillRect(QRectF(0, 0, kW, kH), v);
}

// A thick limb from a list of joints, filled with a cloth or skin gradient.
QPainterPath limb(const std::vector<QPointF>& joints, double width) {
    QPainterPath spine(joints[0]);
    for (size_t i = 1; i < joints.size(); ++i) spine.lineTo(joints[i]);
    QPainterPathStroker st;
    st.setWidth(width);
    st.setCapStyle(Qt::RoundCap);
    st.setJoinStyle(Qt::RoundJoin);
    return st.createStroke(spine).simplified();
}

// The gradient runs lit at `from`, base at 45% of the way, shade at `to`; only the direction of
// from→to matters, which is why several callers pass y = 0. Pen and brush stay set on the painter
// afterwards.
void fillCloth(QPainter& p, const QPainterPath& shape, const QColor& base, const QColor& lit, const QColor& shade,
               QPointF from, QPointF to) {
    QLinearGradient g(from, to);
    g.setColorAt(0, lit);
    g.setColorAt(0.45, base);
    g.setColorAt(1, shade);
    p.setPen(inkPen());
    p.setBrush(g);
    p.drawPath(shape);
}

// The fist is drawn in a frame centred on c and turned by angleDeg; save/restore keeps that
// transform from leaking into later parts. The body is 1.1·size wide and size tall; with size 20
// the three knuckle lines sit at y = −5, 0 and 5, running from x = 2.4 to 10.4.
void paintFist(QPainter& p, QPointF c, double angleDeg, double size) {
    p.save();
    p.translate(c);
    p.rotate(angleDeg);
    QRadialGradient g(QPointF(-size * 0.2, -size * 0.3), size * 1.2);
    g.setColorAt(0, scaled(kSkin, 1.06));
    g.setColorAt(1, kSkinShade);
    p.setPen(inkPen(1.4));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(-size * 0.55, -size * 0.5, size * 1.1, size), size * 0.4, size * 0.4);
    // Knuckles and the thumb across them.
    p.setPen(QPen(withAlpha(kInk, 0.7), 1.0, Qt::SolidLine, Qt::RoundCap));
    // i runs 1..3, so the lines fall at a quarter, half and three quarters of the fist's height.
    for (int i = 1; i < 4; ++i) {
        double y = -size * 0.5 + size * i / 4.0;
        p.drawLine(QPointF(size * 0.12, y), QPointF(size * 0.52, y));
    }
    p.setPen(inkPen(1.2));
    p.setBrush(scaled(kSkin, 1.03));
    p.drawRoundedRect(QRectF(-size * 0.45, -size * 0.58, size * 0.6, size * 0.34), size * 0.17, size * 0.17);
    p.restore();
}

// The shield is four cubics, top point (0, −s) round through the right side to (0, s) and back up
// the left, mirrored so both halves match.
void paintBadge(QPainter& p, QPointF c, double s) {
    QPainterPath shield(c + QPointF(0, -s));
    shield.cubicTo(c + QPointF(s * 0.4, -s * 0.75), c + QPointF(s * 0.8, -s * 0.8), c + QPointF(s * 0.85, -s * 0.75));
    shield.cubicTo(c + QPointF(s * 0.9, s * 0.2), c + QPointF(s * 0.5, s * 0.7), c + QPointF(0, s));
    shield.cubicTo(c + QPointF(-s * 0.5, s * 0.7), c + QPointF(-s * 0.9, s * 0.2), c + QPointF(-s * 0.85, -s * 0.75));
    shield.cubicTo(c + QPointF(-s * 0.8, -s * 0.8), c + QPointF(-s * 0.4, -s * 0.75), c + QPointF(0, -s));
    QLinearGradient gold(c + QPointF(-s, -s), c + QPointF(s, s));
    gold.setColorAt(0, QColor(0xff, 0xf2, 0xa8));
    gold.setColorAt(0.5, QColor(0xe4, 0xae, 0x34));
    gold.setColorAt(1, QColor(0x96, 0x62, 0x0c));
    p.setPen(inkPen(1.1));
    p.setBrush(gold);
    p.drawPath(shield);
    QPainterPath star;
    // Ten points alternating between 0.5·s and 0.21·s, 36° apart, starting straight up, give a
    // five-pointed star; with s = 11 the tips reach 5.5 and the notches 2.31, lifted 0.55 units.
    for (int i = 0; i < 10; ++i) {
        double a = -kPi / 2 + i * kPi / 5;
        double r = (i % 2 == 0 ? 0.5 : 0.21) * s;
        QPointF q = c + QPointF(r * std::cos(a), r * std::sin(a) - s * 0.05);
        if (i == 0) star.moveTo(q);
        else star.lineTo(q);
    }
    star.closeSubpath();
    p.setPen(QPen(QColor(0x6a, 0x40, 0x06), 0.7));
    p.setBrush(QColor(0xfc, 0xd6, 0x5a));
    p.drawPath(star);
}

// Painted in overlap order: trousers, shirt, details clipped to the shirt, then belt, tie, collar,
// badge and name plate on top.
void paintTorso(QPainter& p) {
    // Trousers and belt first; the shirt tucks into them.
    QPainterPath legs;
    legs.addRect(QRectF(70, 286, 122, 40));
    // A horizontal gradient from x 70 to 192, so the trousers are lit on the left, as the rest of
    // him is.
    fillCloth(p, legs, kGreen, scaled(kGreen, 1.25), kGreenDark, QPointF(70, 0), QPointF(192, 0));

    QPainterPath shirt(QPointF(104, 146));
    shirt.cubicTo(QPointF(84, 152), QPointF(60, 156), QPointF(52, 176));
    shirt.cubicTo(QPointF(50, 220), QPointF(64, 262), QPointF(70, 292));
    shirt.lineTo(192, 292);
    shirt.cubicTo(QPointF(198, 262), QPointF(212, 220), QPointF(210, 176));
    shirt.cubicTo(QPointF(202, 156), QPointF(178, 152), QPointF(158, 146));
    shirt.closeSubpath();
    fillCloth(p, shirt, kKhaki, kKhakiLit, kKhakiShade, QPointF(60, 160), QPointF(210, 260));

    // Clipping to the shirt keeps the placket, folds, buttons and pockets inside its outline; the
    // clip is dropped before the belt, which has to cross the shirt's bottom edge.
    p.save();
    p.setClipPath(shirt);
    // Button placket and the folds of the cloth.
    p.setPen(QPen(withAlpha(kKhakiShade, 0.9), 1.2));
    p.drawLine(QPointF(131, 150), QPointF(131, 292));
    p.setPen(QPen(withAlpha(kKhakiShade, 0.6), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(84, 270), QPointF(104, 248));
    p.drawLine(QPointF(180, 272), QPointF(162, 252));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf0, 0xe8, 0xd0));
    for (double y : {200.0, 232.0, 264.0}) p.drawEllipse(QPointF(131, y), 1.8, 1.8);
    // Pockets with buttoned flaps.
    for (double x : {96.0, 166.0}) {
        // The flap, drawn after the pocket, covers its top from y 194 to 210, hiding the pocket's
        // upper corners.
        QRectF pocket(x - 17, 196, 34, 36);
        p.setPen(inkPen(1.2));
        p.setBrush(scaled(kKhaki, 0.96));
        p.drawRoundedRect(pocket, 3, 3);
        QPainterPath flap(QPointF(x - 18, 194));
        flap.lineTo(x + 18, 194);
        flap.lineTo(x + 18, 204);
        flap.lineTo(x, 210);
        flap.lineTo(x - 18, 204);
        flap.closeSubpath();
        p.setBrush(scaled(kKhaki, 1.04));
        p.drawPath(flap);
        p.setBrush(QColor(0x8a, 0x6a, 0x3a));
        p.drawEllipse(QPointF(x, 205), 1.6, 1.6);
    }
    p.restore();

    // Belt and buckle.
    QLinearGradient belt(QPointF(0, 284), QPointF(0, 296));
    belt.setColorAt(0, QColor(0x6a, 0x44, 0x24));
    belt.setColorAt(1, QColor(0x3a, 0x22, 0x10));
    p.setPen(inkPen(1.2));
    p.setBrush(belt);
    // The belt spans y 284–295, covering both the shirt's straight bottom at 292 and the trousers'
    // top at 286, so their join never shows.
    p.drawRect(QRectF(68, 284, 126, 11));
    QLinearGradient brass(QPointF(121, 282), QPointF(141, 298));
    brass.setColorAt(0, QColor(0xff, 0xe8, 0x90));
    brass.setColorAt(1, QColor(0xa0, 0x6c, 0x10));
    p.setBrush(brass);
    p.drawRoundedRect(QRectF(121, 282, 20, 15), 2, 2);
    p.setBrush(QColor(0x4a, 0x2c, 0x10));
    p.drawRect(QRectF(126, 286.5, 10, 6));

    // Collar, tie and the badge on his chest.
    QPainterPath tie(QPointF(127, 150));
    tie.lineTo(135, 150);
    tie.lineTo(138, 178);
    tie.lineTo(131, 188);
    tie.lineTo(124, 178);
    tie.closeSubpath();
    QLinearGradient tg(QPointF(124, 0), QPointF(138, 0));
    tg.setColorAt(0, scaled(kGreen, 1.2));
    tg.setColorAt(1, kGreenDark);
    p.setPen(inkPen(1.2));
    p.setBrush(tg);
    p.drawPath(tie);
    // side mirrors each collar point about the centre line x = 131; the left half gets the lit
    // khaki because the light comes from the left.
    for (double side : {-1.0, 1.0}) {
        QPainterPath collar(QPointF(131, 152));
        collar.lineTo(131 + side * 22, 140);
        collar.lineTo(131 + side * 26, 160);
        collar.lineTo(131 + side * 6, 166);
        collar.closeSubpath();
        p.setBrush(side < 0 ? kKhakiLit : kKhaki);
        p.drawPath(collar);
    }
    // With s = 11 the badge runs from y 170 to 192, just above the right pocket's flap at 194.
    paintBadge(p, QPointF(166, 181), 11);
    // Name plate over the other pocket.
    p.setPen(inkPen(0.9));
    p.setBrush(QColor(0x2a, 0x2e, 0x28));
    p.drawRect(QRectF(84, 184, 24, 6));
    p.setPen(QPen(QColor(0xf0, 0xe8, 0xd0), 0.9));
    p.drawLine(QPointF(88, 187), QPointF(104, 187));
}

// Drawn in a frame turned by angle, so callers tilt the patch to match each shoulder's slope.
void paintShoulderPatch(QPainter& p, QPointF c, double angle) {
    p.save();
    p.translate(c);
    p.rotate(angle);
    p.setPen(inkPen(1.0));
    p.setBrush(kGreen);
    p.drawRoundedRect(QRectF(-8, -10, 16, 20), 6, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xe8, 0xc0, 0x50));
    p.drawEllipse(QPointF(0, -1), 4, 4);
    p.setBrush(kGreenDark);
    QPolygonF tree;
    tree << QPointF(0, -4) << QPointF(2.5, 1) << QPointF(-2.5, 1);
    p.drawPolygon(tree);
    p.restore();
}

// The neck rectangle runs from y 124 to 152; being first in the head, the face drawn next covers
// its top edge.
void paintNeck(QPainter& p) {
    QPainterPath neck;
    neck.addRect(QRectF(116, 124, 30, 28));
    QLinearGradient ng(QPointF(116, 0), QPointF(146, 0));
    ng.setColorAt(0, kSkinShade);
    ng.setColorAt(1, scaled(kSkinShade, 0.85));
    p.setPen(inkPen(1.4));
    p.setBrush(ng);
    p.drawPath(neck);
}

void paintEars(QPainter& p) {
    for (double side : {-1.0, 1.0}) {
        p.setPen(inkPen(1.4));
        p.setBrush(kSkin);
        // Ears sit at x 102 and 160, on the face's edges, so the face drawn after them hides their
        // inner halves.
        p.drawEllipse(QPointF(131 + side * 29, 102), 6.5, 9.5);
        p.setPen(QPen(withAlpha(kSkinShade, 0.9), 1.4));
        // Arc angles are in sixteenths of a degree: the left ear's fold covers the half starting
        // at 90°, the right one the half starting at −90°, so each fold lies on the outer side.
        p.drawArc(QRectF(131 + side * 29 - 3, 97, 6, 10), side < 0 ? 90 * 16 : -90 * 16, 180 * 16);
    }
}

// Face: broad jaw, lit from the upper left.
void paintFace(QPainter& p) {
    // The top edge closes as a straight line at y 80, which the hat brim (down to about y 92)
    // covers.
    QPainterPath face(QPointF(103, 80));
    face.cubicTo(QPointF(102, 104), QPointF(104, 124), QPointF(116, 134));
    face.cubicTo(QPointF(124, 141), QPointF(138, 141), QPointF(146, 134));
    face.cubicTo(QPointF(158, 124), QPointF(160, 104), QPointF(159, 80));
    face.closeSubpath();
    QRadialGradient fg(QPointF(120, 96), 48);
    fg.setColorAt(0, scaled(kSkin, 1.05));
    fg.setColorAt(0.6, kSkin);
    fg.setColorAt(1, kSkinShade);
    p.setPen(inkPen());
    p.setBrush(fg);
    p.drawPath(face);
    // Weathered cheeks.
    p.save();
    // Clipping keeps the cheek flush and the brim's shadow on the skin instead of spilling onto
    // the ears and backdrop.
    p.setClipPath(face);
    softBlob(p, QPointF(113, 114), 8, 5, QColor(0xe0, 0x78, 0x60, 110), 0.1);
    softBlob(p, QPointF(149, 114), 8, 5, QColor(0xe0, 0x78, 0x60, 110), 0.1);
    // Shade under the hat brim.
    softBlob(p, QPointF(131, 80), 34, 9, QColor(0x80, 0x40, 0x28, 120), 0.4);
    p.restore();
}

// Stern eyes under knitted brows.
void paintEyes(QPainter& p) {
    for (double side : {-1.0, 1.0}) {
        QPointF e(131 + side * 13, 99);
        QPainterPath white(e + QPointF(-6, 0));
        white.cubicTo(e + QPointF(-3, -4), e + QPointF(3, -4), e + QPointF(6, 0));
        white.cubicTo(e + QPointF(3, 3), e + QPointF(-3, 3), e + QPointF(-6, 0));
        p.setPen(inkPen(1.0));
        p.setBrush(QColor(0xfa, 0xf6, 0xee));
        p.drawPath(white);
        // The iris and pupil are clipped to the eye white so the lids cut them off; the −side·0.8
        // offset moves both irises toward the nose.
        p.save();
        p.setClipPath(white);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x4a, 0x6a, 0x8a));
        p.drawEllipse(e + QPointF(-side * 0.8, 0.2), 3.0, 3.0);
        p.setBrush(QColor(0x12, 0x10, 0x10));
        p.drawEllipse(e + QPointF(-side * 0.8, 0.2), 1.6, 1.6);
        p.restore();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 230));
        p.drawEllipse(e + QPointF(-side * 0.8 - 0.9, -0.9), 0.8, 0.8);
        // Brow slanting down toward the nose.
        QPainterPath brow(e + QPointF(-side * 9.5, -8.5));
        brow.quadTo(e + QPointF(0, -9.5), e + QPointF(side * 7.5, -3.5));
        brow.quadTo(e + QPointF(0, -6.0), e + QPointF(-side * 9.5, -8.5));
        brow.closeSubpath();
        p.setPen(QPen(QColor(0x4a, 0x30, 0x1e), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(0x4a, 0x30, 0x1e));
        p.drawPath(brow);
    }
    // Frown crease.
    p.setPen(QPen(withAlpha(kSkinShade, 0.9), 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(129, 90), QPointF(130, 95));
    p.drawLine(QPointF(133, 90), QPointF(132, 95));
}

void paintNose(QPainter& p) {
    QPainterPath nose(QPointF(128, 100));
    nose.cubicTo(QPointF(126, 108), QPointF(121, 112), QPointF(124, 116));
    nose.cubicTo(QPointF(127, 119), QPointF(135, 119), QPointF(138, 116));
    nose.cubicTo(QPointF(141, 112), QPointF(136, 108), QPointF(134, 100));
    // The nose path is left open: the fill closes it implicitly, but the ink outline draws only
    // the sides and tip, with no line across the top at y 100.
    QRadialGradient nsg(QPointF(128, 110), 10);
    nsg.setColorAt(0, scaled(kSkin, 1.08));
    nsg.setColorAt(1, QColor(0xd8, 0x90, 0x70));
    p.setPen(inkPen(1.2));
    p.setBrush(nsg);
    p.drawPath(nose);
}

// Frowning mouth below a big moustache.
void paintMouth(QPainter& p) {
    p.setPen(QPen(kInk, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // The mouth is drawn before the moustache, whose lower edge (y 124–127) overlaps its corners.
    QPainterPath mouth(QPointF(122, 131));
    mouth.quadTo(QPointF(131, 127), QPointF(140, 131));
    p.drawPath(mouth);
    QPainterPath tache(QPointF(131, 117));
    tache.cubicTo(QPointF(140, 114), QPointF(152, 118), QPointF(155, 127));
    tache.cubicTo(QPointF(148, 124), QPointF(140, 126), QPointF(131, 124));
    tache.cubicTo(QPointF(122, 126), QPointF(114, 124), QPointF(107, 127));
    tache.cubicTo(QPointF(110, 118), QPointF(122, 114), QPointF(131, 117));
    QLinearGradient tg(QPointF(0, 115), QPointF(0, 127));
    tg.setColorAt(0, QColor(0x8a, 0x64, 0x42));
    tg.setColorAt(1, kMoustache);
    p.setPen(inkPen(1.3));
    p.setBrush(tg);
    p.drawPath(tache);
    p.setPen(QPen(withAlpha(QColor(0xb0, 0x8a, 0x60), 0.8), 0.8));
    // Six strokes, skipping i = 0; the lower ends spread wider than the upper ones (i = 3 runs
    // from x 140.6 to 143.6), so the hairs fan outward.
    for (int i = -3; i <= 3; ++i) {
        if (i == 0) continue;
        p.drawLine(QPointF(131 + i * 3.2, 118.5), QPointF(131 + i * 4.2, 123));
    }
}

// Grey sideburns.
void paintSideburns(QPainter& p) {
    for (double side : {-1.0, 1.0}) {
        // An open path again: the outline skips the top edge at y 80, which the brim hides anyway.
        QPainterPath sb(QPointF(131 + side * 28, 80));
        sb.lineTo(131 + side * 28, 100);
        sb.lineTo(131 + side * 24.5, 98);
        sb.lineTo(131 + side * 24, 80);
        p.setPen(inkPen(1.0));
        p.setBrush(QColor(0x8a, 0x7a, 0x6a));
        p.drawPath(sb);
    }
}

// Campaign hat: wide flat brim, pinched crown, dark band and badge.
void paintHat(QPainter& p) {
    QPainterPath brim;
    brim.addEllipse(QPointF(131, 78), 70, 14);
    QRadialGradient bg(QPointF(118, 72), 80);
    bg.setColorAt(0, scaled(kHat, 1.1));
    bg.setColorAt(0.7, kHat);
    bg.setColorAt(1, kHatShade);
    p.setPen(inkPen());
    p.setBrush(bg);
    p.drawPath(brim);
    p.setPen(QPen(withAlpha(kHatShade, 0.8), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(131, 78), 64, 11);
    // The crown's bottom curve dips to about y 79, over the brim, so the crown appears to sit in
    // it rather than behind it.
    QPainterPath crown(QPointF(99, 76));
    crown.cubicTo(QPointF(99, 56), QPointF(104, 38), QPointF(116, 26));
    crown.quadTo(QPointF(123, 30), QPointF(131, 33));
    crown.quadTo(QPointF(139, 30), QPointF(146, 26));
    crown.cubicTo(QPointF(158, 38), QPointF(163, 56), QPointF(163, 76));
    crown.cubicTo(QPointF(150, 81), QPointF(112, 81), QPointF(99, 76));
    QLinearGradient cg(QPointF(99, 0), QPointF(163, 0));
    cg.setColorAt(0, scaled(kHat, 1.12));
    cg.setColorAt(0.5, kHat);
    cg.setColorAt(1, kHatShade);
    p.setPen(inkPen());
    p.setBrush(cg);
    p.drawPath(crown);
    // The pinches of the crown.
    p.setPen(QPen(withAlpha(kHatShade, 0.9), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(131, 35), QPointF(131, 52));
    p.drawLine(QPointF(112, 40), QPointF(118, 56));
    p.drawLine(QPointF(150, 40), QPointF(144, 56));
    // The band's lower edge repeats the crown's bottom curve exactly, so the two line up with no
    // gap.
    QPainterPath band(QPointF(99.5, 66));
    band.cubicTo(QPointF(112, 71), QPointF(150, 71), QPointF(162.5, 66));
    band.lineTo(163, 76);
    band.cubicTo(QPointF(150, 81), QPointF(112, 81), QPointF(99, 76));
    band.closeSubpath();
    p.setPen(inkPen(1.2));
    p.setBrush(QColor(0x4a, 0x30, 0x1a));
    p.drawPath(band);
    paintBadge(p, QPointF(131, 60), 8);
}

// The head, painted back to front: each part overlaps the one before.
void paintHead(QPainter& p) {
    // The hat comes last so its brim covers the top of the face and the sideburns.
    paintNeck(p);
    paintEars(p);
    paintFace(p);
    paintEyes(p);
    paintNose(p);
    paintMouth(p);
    paintSideburns(p);
    paintHat(p);
}

void paintArmRaised(QPainter& p, QPointF shoulder, QPointF elbow, QPointF hand) {
    // The sleeve stops 20% of the way back from the hand toward the elbow, leaving the hand itself
    // for the fist drawn later.
    QPainterPath arm = limb({shoulder, elbow, hand + (elbow - hand) * 0.2}, 27);
    fillCloth(p, arm, kKhaki, kKhakiLit, kKhakiShade, shoulder + QPointF(-20, 0), shoulder + QPointF(20, 20));
    QPointF cuffC = hand + (elbow - hand) * 0.22;
    // dir is the unit vector from hand to elbow; the cuff line crosses the sleeve at 22%, 12 units
    // each side of its centre line.
    QPointF dir = (elbow - hand) / std::hypot(elbow.x() - hand.x(), elbow.y() - hand.y());
    QPointF nrm(-dir.y(), dir.x());
    p.setPen(QPen(withAlpha(kKhakiShade, 0.95), 2.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(cuffC + nrm * 12, cuffC - nrm * 12);
}

// A fixed seed gives the same pile every run. For each bird t is drawn from [−1, 1]; it sets the
// horizontal position and caps the height at (1 − t²)·0.7·height, so with a height of 76 a bird in
// the middle may rise 53 units, and one at either end stays on the bottom line.
void paintDovePile(QPainter& p, std::uint64_t start, QRectF area, int count, double scale) {
    Rng rng(start);
    struct Bird {
        QPointF at;
        double angle;
        bool flip;
        DovePose pose;
    };
    std::vector<Bird> birds;
    for (int i = 0; i < count; ++i) {
        // A mound: birds pile higher in the middle.
        double t = rng.range(-1, 1);
        double h = (1 - t * t) * area.height() * 0.7;
        QPointF at(area.center().x() + t * area.width() * 0.5, area.bottom() - rng.range(0, h) - 6);
        DovePose pose = DovePose::Limp;
        // About 30% of the birds are turned upside down; the flip flag mirrors half of them.
        birds.push_back({at, rng.range(-40, 40) + (rng.chance(0.3) ? 180 : 0), rng.chance(0.5), pose});
    }
    // Sorted by y so the higher birds are painted first and the lower, nearer ones overlap them.
    std::sort(birds.begin(), birds.end(), [](const Bird& a, const Bird& b) { return a.at.y() < b.at.y(); });
    for (const Bird& b : birds) {
        p.save();
        p.translate(b.at);
        p.rotate(b.angle);
        // A negative x scale mirrors the bird; the shift by 16 afterwards makes it turn and scale
        // about that point of its drawing.
        p.scale(b.flip ? -scale : scale, scale);
        p.translate(-16, -16);
        paintDove(p, b.pose, 0.8);
        p.restore();
    }
}

// Built like the dove pile, but the mound reaches 0.8 of the area's height and each shell may
// point any way.
void paintShellPile(QPainter& p, std::uint64_t start, QRectF area, int count, double len) {
    Rng rng(start);
    struct Shell {
        QPointF at;
        double angle;
    };
    std::vector<Shell> shells;
    for (int i = 0; i < count; ++i) {
        double t = rng.range(-1, 1);
        double h = (1 - t * t) * area.height() * 0.8;
        shells.push_back({QPointF(area.center().x() + t * area.width() * 0.5, area.bottom() - rng.range(0, h) - 4),
                          rng.range(-180, 180)});
    }
    std::sort(shells.begin(), shells.end(), [](const Shell& a, const Shell& b) { return a.at.y() < b.at.y(); });
    for (const Shell& s : shells) {
        p.save();
        p.translate(s.at);
        p.rotate(s.angle);
        // The shadow is drawn in the shell's own rotated frame, so it stays under the shell
        // whichever way the shell points.
        softBlob(p, QPointF(len * 0.05, len * 0.25), len * 0.55, len * 0.2, QColor(0, 0, 0, 60), 0.3);
        // Shifting by half the length centres each shell on its point.
        p.translate(-len / 2, 0);
        paintShell(p, len, false);
        p.restore();
    }
}

}  // namespace

// The lambda captures scale because the backdrop re-renders the field at the output density.
QImage drawWardenDoves(int scale) {
    return supersampledOpaque(
        kW, kH, 2, Qt::white,
        [scale](QPainter& p) {
        paintBackdrop(p, Field::Midday, scale);
        // Left arm on his hip.
        QPainterPath hipArm = limb({{204, 176}, {232, 236}, {196, 272}}, 26);
        fillCloth(p, hipArm, kKhaki, kKhakiLit, kKhakiShade, QPointF(200, 170), QPointF(240, 260));
        paintTorso(p);
        paintShoulderPatch(p, QPointF(210, 188), -20);
        paintFist(p, QPointF(192, 274), 100, 20);
        paintHead(p);
        // Right arm: elbow down, fist up at his shoulder, a brace of doves hanging from it.
        const QPointF hand(34, 128);
        paintArmRaised(p, QPointF(66, 174), QPointF(40, 224), hand);
        paintShoulderPatch(p, QPointF(58, 184), 30);
        // The doves hang head down by their feet, gathered in his hand.
        const double rot[] = {104, 84, 96, 76, 90};
        const double dx[] = {-16, -5, 7, 18, 1};
        // rot close to 90° hangs each bird head down; flipping the y scale on every other bird
        // mirrors alternate ones, and dx spreads them 34 units across under the hand.
        for (int i = 0; i < 5; ++i) {
            p.save();
            p.translate(hand.x() + dx[i], hand.y() + 6);
            p.rotate(rot[i]);
            p.scale(2.3, i % 2 == 0 ? 2.3 : -2.3);
            p.translate(-1.5, -16.5);
            paintDove(p, DovePose::Limp, 0.75);
            p.restore();
        }
        // The fist is drawn after the doves so the grip covers their feet.
        paintFist(p, hand + QPointF(0, 2), -10, 22);
        // And the pile of birds at his feet.
        paintDovePile(p, seedFor("pile of doves"), QRectF(-6, 246, 273, 76), 26, 2.0);
        },
        scale);
}

QImage drawWardenShells(int scale) {
    return supersampledOpaque(
        kW, kH, 2, Qt::white,
        [scale](QPainter& p) {
        paintBackdrop(p, Field::Morning, scale);
        paintTorso(p);
        paintHead(p);
        // The confiscated shotgun held across his chest.
        const QPointF butt(52, 300), muzzle(236, 116);
        // d = (184, −184), so the gun is turned −45° and about 260 units long.
        QPointF d = muzzle - butt;
        p.save();
        p.translate(butt);
        p.rotate(std::atan2(d.y(), d.x()) * 180.0 / kPi);
        // Scaling after the rotation acts along the gun's own axes: only its thickness grows, by
        // 1.9, not its length.
        p.scale(1, 1.9);
        paintShotgunSide(p, std::hypot(d.x(), d.y()), 0.0);
        p.restore();
        // Arms: one hand on the grip, one on the pump.
        QPainterPath lower = limb({{66, 178}, {62, 236}, {104, 248}}, 27);
        fillCloth(p, lower, kKhaki, kKhakiLit, kKhakiShade, QPointF(50, 180), QPointF(100, 260));
        paintShoulderPatch(p, QPointF(58, 186), 15);
        paintFist(p, QPointF(110, 243), -40, 21);
        QPainterPath upper = limb({{200, 176}, {214, 214}, {176, 184}}, 26);
        fillCloth(p, upper, kKhaki, kKhakiLit, kKhakiShade, QPointF(190, 170), QPointF(230, 220));
        paintShoulderPatch(p, QPointF(206, 186), -15);
        paintFist(p, QPointF(176, 177), -40, 20);
        // The shells he found on the hunter: far more than a plugged gun may hold.
        paintShellPile(p, seedFor("pile of shells"), QRectF(8, 262, 245, 56), 34, 30);
        },
        scale);
}

}  // namespace qm::gen
