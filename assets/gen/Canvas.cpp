/*
 * Shared helpers for every generated picture: a seeded splitmix64 generator with a name hash to
 * seed it, colour blending, supersampled rendering, film grain and value noise. A picture usually
 * seeds an Rng from its name with seedFor and draws through supersampled or supersampledOpaque in
 * design coordinates. It may then pass the finished image to addGrain. Rng and Noise2 depend only
 * on their start values, so the same seed gives the same sequence of values. Rng is stateful, so
 * the order of calls on one generator decides every later value.
 */
#include "Canvas.h"

#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace qm::gen {

std::uint64_t Rng::next() {
    std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits of next() and scales them by the constant, so the result lies in [0, 1)
// and 1.0 itself is never returned.
double Rng::uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

double Rng::normal() {
    // Box-Muller; one value per call keeps the sequence simple to reason about.
    double u1 = uniform();
    double u2 = uniform();
    // uniform() can return exactly 0, and log(0) is infinite; the clamp keeps the result finite.
    // Only the cosine branch is used, so each call consumes two uniforms.
    if (u1 < 1e-12) u1 = 1e-12;
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
}

// The same name gives the same 64-bit seed on every run, so a picture seeded by its name draws the
// same random choices each time.
std::uint64_t seedFor(std::string_view name) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : name) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

QColor mix(const QColor& a, const QColor& b, double t) {
    t = clamp01(t);
    return QColor::fromRgbF(
        static_cast<float>(lerp(a.redF(), b.redF(), t)), static_cast<float>(lerp(a.greenF(), b.greenF(), t)),
        static_cast<float>(lerp(a.blueF(), b.blueF(), t)), static_cast<float>(lerp(a.alphaF(), b.alphaF(), t)));
}

QColor withAlpha(QColor c, double alpha) {
    c.setAlphaF(static_cast<float>(clamp01(alpha)));
    return c;
}

// At or below 1 the channels are multiplied, so f = 0.82 turns a red of 0.5 into 0.41. Above 1 the
// colour is mixed toward white by f - 1, capped at 1, so f = 1.15 moves it 15 % of the way. Alpha
// is kept in both cases.
QColor scaled(const QColor& c, double f) {
    if (f <= 1.0)
        return QColor::fromRgbF(static_cast<float>(c.redF() * f), static_cast<float>(c.greenF() * f),
                                static_cast<float>(c.blueF() * f), c.alphaF());
    double t = std::min(1.0, f - 1.0);
    return mix(c, QColor::fromRgbF(1, 1, 1, c.alphaF()), t);
}

// One lightness shift l moves all three channels together. Then j adds an independent offset of up
// to plus or minus amount to each channel and clamps it to [0, 1]. Each call draws four uniforms
// from rng.
QColor jitter(const QColor& c, Rng& rng, double amount) {
    auto j = [&](float v) { return static_cast<float>(clamp01(v + (rng.uniform() - 0.5) * 2 * amount)); };
    double l = (rng.uniform() - 0.5) * 2 * amount;
    return QColor::fromRgbF(j(static_cast<float>(c.redF() + l)), j(static_cast<float>(c.greenF() + l)),
                            j(static_cast<float>(c.blueF() + l)), c.alphaF());
}

// Hermite ease: x at or below e0 gives 0, x at or above e1 gives 1, and the midpoint gives 0.5.
double smoothstep(double e0, double e1, double x) {
    double t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

namespace {

// Draws at ss times the output size, then shrinks smoothly: clean edges at any size.
QImage drawnLarge(int w, int h, int ss, int scale, QImage::Format format, const QColor& ground, const DrawFn& draw) {
    // The canvas is ss times the output size. A 32 x 32 design at ss 8 and scale 2 gives a 64 x 64
    // output, a 512 x 512 canvas and a painter scale of 16.
    const int outW = w * scale, outH = h * scale;
    QImage big(outW * ss, outH * ss, format);
    big.fill(ground);
    {
        // The painter lives in its own block, so painting has ended before the image is scaled or
        // returned.
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.scale(ss * scale, ss * scale);
        draw(p);
    }
    // With ss 1 the canvas is already the output size, so no resampling is done.
    if (ss == 1) return big;
    return big.scaled(outW, outH, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

QImage supersampled(int w, int h, int ss, const DrawFn& draw, int scale) {
    return drawnLarge(w, h, ss, scale, QImage::Format_ARGB32_Premultiplied, Qt::transparent, draw);
}

QImage supersampledOpaque(int w, int h, int ss, const QColor& ground, const DrawFn& draw, int scale) {
    return drawnLarge(w, h, ss, scale, QImage::Format_RGB32, ground, draw);
}

void addGrain(QImage& img, Rng& rng, double amount) {
    // In premultiplied pixels a colour channel may not exceed alpha, so both the noise and the
    // clamp are scaled to alpha; other formats clamp to 255. Each pixel is read as a 32-bit QRgb,
    // so the image must use a 32-bit format.
    const bool premul = img.format() == QImage::Format_ARGB32_Premultiplied;
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            QRgb px = line[x];
            int a = qAlpha(px);
            if (a == 0) continue;
            // Two uniforms minus 1 give a triangular value in (-1, 1). With amount 0.02 the shift
            // is at most about 5 levels. Fully transparent pixels are skipped and draw nothing
            // from rng.
            int n = static_cast<int>(std::lround((rng.uniform() + rng.uniform() - 1.0) * amount * 255));
            int lim = premul ? a : 255;
            auto ch = [&](int v) { return std::clamp(v + n * lim / 255, 0, lim); };
            line[x] = qRgba(ch(qRed(px)), ch(qGreen(px)), ch(qBlue(px)), a);
        }
    }
}

Noise2::Noise2(std::uint64_t start) : start_(start) {}

double Noise2::lattice(int x, int y) const {
    // Casting through uint32 gives negative cell coordinates hashes of their own. Mixing in start_
    // gives each seed a different lattice.
    std::uint64_t h = start_ ^ (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) * 0x9E3779B97F4A7C15ull) ^
                      (static_cast<std::uint64_t>(static_cast<std::uint32_t>(y)) * 0xC2B2AE3D27D4EB4Full);
    h = (h ^ (h >> 31)) * 0xBF58476D1CE4E5B9ull;
    h = (h ^ (h >> 29)) * 0x94D049BB133111EBull;
    h ^= h >> 32;
    // The hash is masked to 24 bits and divided by that same maximum, so the value lies in [0, 1]
    // with both ends included.
    return static_cast<double>(h & 0xFFFFFF) / 16777215.0;
}

double Noise2::at(double x, double y) const {
    // floor, unlike truncation, puts negative coordinates in the cell to their left. For example,
    // x = 2.25 gives cell 2, fx 0.25 and an eased weight sx of 0.15625.
    int xi = static_cast<int>(std::floor(x));
    int yi = static_cast<int>(std::floor(y));
    double fx = x - xi, fy = y - yi;
    double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    double a = lattice(xi, yi), b = lattice(xi + 1, yi);
    double c = lattice(xi, yi + 1), d = lattice(xi + 1, yi + 1);
    return lerp(lerp(a, b, sx), lerp(c, d, sx), sy);
}

double Noise2::fbm(double x, double y, int octaves) const {
    // Each octave halves the amplitude and roughly doubles the frequency, and the offsets keep the
    // octaves from lining up. Dividing by the summed weights keeps the result in [0, 1]: three
    // octaves weigh 0.5, 0.25 and 0.125, so norm is 0.875.
    double sum = 0, amp = 0.5, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * at(x, y);
        norm += amp;
        x = x * 2.03 + 17.1;
        y = y * 2.03 + 5.3;
        amp *= 0.5;
    }
    return sum / norm;
}

// Scales the y axis by ry / rx, so a round gradient of radius rx becomes an ellipse. core holds
// the solid centre colour out to that fraction of the radius before the fade starts. save and
// restore undo the transform, pen and brush.
void softBlob(QPainter& p, QPointF c, double rx, double ry, const QColor& centre, double core) {
    p.save();
    p.translate(c);
    p.scale(1.0, ry / rx);
    QRadialGradient g(QPointF(0, 0), rx);
    g.setColorAt(0, centre);
    if (core > 0) g.setColorAt(core, centre);
    g.setColorAt(1, withAlpha(centre, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF(0, 0), rx, rx);
    p.restore();
}

}  // namespace qm::gen
