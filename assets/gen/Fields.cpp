// The four fields the hunter can choose. Each is one scene painted at the size it
// is asked for: sky and light of its time of day, a horizon with distant land, the
// crop in rows running away in perspective, and a strip of ground at the bottom
// where the shotgun stands. Doves fly across the upper part, so the sky stays calm.

#include "state/Fields.h"
#include "Draw.h"
#include "Landscape.h"

#include <iterator>
#include <map>
#include <tuple>

namespace qm::gen {

namespace {

// One scene per field of the game's table, in its order: the name its random
// draws start from, and its painter.
struct Scene {
    const char* name;
    void (*paint)(QPainter&, int w, int h, int scale, Rng&, const Noise2&);
};
constexpr Scene kScenes[] = {
    {"morning", land::paintMorning},
    {"midday", land::paintMidday},
    {"afternoon", land::paintAfternoon},
    {"england", land::paintEngland},
};
static_assert(std::size(kScenes) == kFieldCount, "each field needs a scene");

// The scene is laid out in w x h design pixels and painted at `scale` output
// pixels to each. Everything random is drawn in the same order at any scale, so
// a denser picture shows the same plants, clouds and clods; only the grain,
// added last, is drawn per output pixel.
QImage paintField(Field field, int w, int h, int scale) {
    const Scene& scene = kScenes[static_cast<int>(field)];
    Rng rng(seedFor(scene.name));
    Noise2 noise(seedFor(scene.name) ^ 0x5bd1e995);
    QImage img(w * scale, h * scale, QImage::Format_RGB32);
    img.fill(Qt::black);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        if (scale != 1) p.scale(scale, scale);
        scene.paint(p, w, h, scale, rng, noise);
    }
    addGrain(img, rng, 0.012);
    return img;
}

}  // namespace

QImage drawField(Field field, int w, int h, int scale) {
    static std::map<std::tuple<int, int, int, int>, QImage> drawn;
    auto key = std::make_tuple(static_cast<int>(field), w, h, scale);
    auto it = drawn.find(key);
    if (it == drawn.end()) it = drawn.emplace(key, paintField(field, w, h, scale)).first;
    return it->second;
}

QImage drawFieldPreview(Field field, int w, int h, int scale) {
    // The chooser shows the very scene the hunt will open on, shrunk.
    const bool midday = field == Field::Midday;
    return drawField(field, midday ? 640 : 639, midday ? 440 : 441, scale)
        .scaled(w * scale, h * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace qm::gen
