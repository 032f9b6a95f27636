// The landscape toolkit the four fields are painted with: perspective over flat
// ground, sky, clouds, distant land, rows of crop and the strip of bare ground
// in front. Each field's own file composes its scene from these.
#pragma once

#include "Canvas.h"

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QPolygonF>

#include <cstdint>
#include <utility>
#include <vector>

namespace qm::gen::land {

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

// The sky as a vertical gradient down to `bottom`, given as (position, colour) stops.
void paintSky(QPainter& p, int W, double bottom, const std::vector<std::pair<double, QColor>>& stops);

// The sun's disc of radius r and the glow around it, reaching out to glowR.
void paintSunGlow(QPainter& p, QPointF c, double r, const QColor& core, const QColor& glow, double glowR);

// A heaped cloud: billows along a dome, cut flat at the base, lit from above.
void paintCumulus(QPainter& p, Rng& rng, QPointF c, double w, double h, const QColor& lit, const QColor& shade,
                  double lightX);

// Long thin cloud bands, as in a morning or an evening sky.
void paintStreak(QPainter& p, Rng& rng, QPointF c, double w, double h, const QColor& col);

// A line of land against the sky: hills or a belt of distant trees. The outline
// is sampled every two output pixels, so a denser picture shows it finer.
void paintRidge(QPainter& p, const Noise2& n, int W, int scale, double base, double amp, double freq, double bumps,
                const QColor& top, const QColor& bottom, double bottomY);

// One distant tree crown: a cluster of leafy masses, lit from one side.
void paintDistantTree(QPainter& p, Rng& rng, QPointF foot, double r, const QColor& col, const QColor& lit,
                      double lightX);

// Distant trees standing in a row along the horizon.
void paintTreeBelt(QPainter& p, Rng& rng, double x0, double x1, double baseY, double height, const QColor& col,
                   const QColor& lit, double lightX);

// A hedge seen from afar: a dense, bumpy band of leaves with trees standing in it.
void paintHedge(QPainter& p, Rng& rng, const Noise2& n, QPointF a, QPointF b, double height, const QColor& col,
                const QColor& lit, double treeChance);

// Furrows and the colour of the ground between the rows, from the horizon down.
void paintRowGround(QPainter& p, int W, const Perspective& ps, double rowGap, const QColor& far, const QColor& near,
                    const QColor& furrow, const QColor& ridgeLit, double strength = 1.0);

// The plants of rows `rowGap` apart, from zMax towards zMin, `spacing` apart
// along a row, sorted far to near (the order they are painted in).
std::vector<Plant> plantRows(Rng& rng, int W, const Perspective& ps, double rowGap, double spacing, double zMin,
                             double zMax, double jitter, double heightWorld);

// A leaf or stalk: a band along the cubic curve a-c1-c2-b, w0 wide at a, w1 at b.
QPolygonF ribbon(QPointF a, QPointF c1, QPointF c2, QPointF b, double w0, double w1);

// The strip of bare ground at the bottom, with clods, stones and tufts of grass.
void paintGroundStrip(QPainter& p, Rng& rng, int W, int H, const QColor& soil, const QColor& lit, const QColor& dark,
                      const QColor& grass);

// Distant crop as a soft striped texture where single plants are too small to draw.
// Its cells are two output pixels by one, whatever the scale, so the texture
// samples the same noise more finely in a denser picture.
void paintFarCrop(QPainter& p, const Noise2& n, int W, int scale, const Perspective& ps, double zFrom, const QColor& a,
                  const QColor& b, double rowGap);

// 0 at the nearest row, 1 at zFar: how far the haze has taken a plant.
inline double depthFade(double z, double zFar) { return clamp01((z - 1.0) / (zFar - 1.0)); }

// The scenes, one file each. Everything random is drawn from `rng` and `n` in a
// fixed order, so a scene comes out the same at any scale.
void paintMorning(QPainter& p, int W, int H, int scale, Rng& rng, const Noise2& n);
void paintMidday(QPainter& p, int W, int H, int scale, Rng& rng, const Noise2& n);
void paintAfternoon(QPainter& p, int W, int H, int scale, Rng& rng, const Noise2& n);
void paintEngland(QPainter& p, int W, int H, int scale, Rng& rng, const Noise2& n);

}  // namespace qm::gen::land
