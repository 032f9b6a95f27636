// Small drawing toolkit shared by every picture of the generator.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>

#include <cstdint>
#include <functional>
#include <string_view>

namespace qm::gen {

// splitmix64: tiny, fast and the same on every platform, so the pictures are too.
class Rng {
  public:
    explicit Rng(std::uint64_t start) : s_(start) {}
    std::uint64_t next();
    double uniform();  // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    double normal();  // mean 0, deviation 1
    int below(int n) { return static_cast<int>(uniform() * n); }
    bool chance(double p) { return uniform() < p; }

  private:
    std::uint64_t s_;
};

std::uint64_t seedFor(std::string_view name);

QColor mix(const QColor& a, const QColor& b, double t);
QColor withAlpha(QColor c, double alpha);
QColor scaled(const QColor& c, double factor);  // darker below 1, lighter above
QColor jitter(const QColor& c, Rng& rng, double amount);

inline double clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline double lerp(double a, double b, double t) { return a + (b - a) * t; }
double smoothstep(double e0, double e1, double x);

// Draws at ss times the size into a transparent canvas and averages down, which
// gives small sprites cleaner edges than drawing them at their own size.
// `scale` is the output's pixels per design unit: the picture comes out at
// scale times w x h while `draw` keeps working in the w x h design coordinates.
using DrawFn = std::function<void(QPainter&)>;
QImage supersampled(int w, int h, int ss, const DrawFn& draw, int scale);

// Same, onto an opaque canvas that starts filled with `ground`.
QImage supersampledOpaque(int w, int h, int ss, const QColor& ground, const DrawFn& draw, int scale);

// Film-grain style noise that breaks up gradient banding; leaves alpha alone.
void addGrain(QImage& img, Rng& rng, double amount);

// Value noise in [0, 1], smooth, tileable enough for texture work.
class Noise2 {
  public:
    explicit Noise2(std::uint64_t start);
    double at(double x, double y) const;
    double fbm(double x, double y, int octaves) const;

  private:
    double lattice(int x, int y) const;
    std::uint64_t start_;
};

// A soft elliptical blob with a radial gradient from `centre` colour to transparent.
void softBlob(QPainter& p, QPointF c, double rx, double ry, const QColor& centre, double core = 0.0);

}  // namespace qm::gen
