// qm_assetgen OUTDIR: draws every picture of the picture table, once at its
// table size (NAME.png) and once at twice that for dense screens (NAME@2x.png),
// letters the start-up screen's title lines in the installed faces, and
// synthesises every sound, then writes the lists for rcc: OUTDIR/qm_assets.qrc
// with the plain pictures, the lettering and the sounds, OUTDIR/qm_assets_2x.qrc
// with the rest.

#include "Draw.h"
#include "Sound.h"
#include "catalogue/AssetCatalogue.h"
#include "catalogue/Faces.h"
#include "catalogue/LetteringTable.h"
#include "forms/PictureTable.h"
#include "state/Fields.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

using namespace qm::gen;

namespace {

std::map<std::string_view, std::function<QImage(int)>> pictureMakers() {
    std::map<std::string_view, std::function<QImage(int)>> m;
    // Each field's background and its preview, at the sizes the picture table gives.
    for (int i = 0; i < qm::kFieldCount; ++i) {
        const auto field = static_cast<Field>(i);
        for (const std::string_view name : {qm::kFields[i].picture, qm::kFields[i].preview}) {
            const bool preview = name == qm::kFields[i].preview;
            m[name] = [field, name, preview](int scale) {
                const qm::PictureInfo& size = *qm::FindPicture(name);
                return preview ? drawFieldPreview(field, size.width, size.height, scale)
                               : drawField(field, size.width, size.height, scale);
            };
        }
    }

    m["imgDove"] = [](int scale) { return drawDove(DovePose::Glide, 32, scale); };
    const DovePose flap[4] = {DovePose::WingsUp, DovePose::WingsMid, DovePose::WingsDown, DovePose::WingsReturn};
    static const char* right[4] = {"imgDoveRight1", "imgDoveRight2", "imgDoveRight3", "imgDoveRight4"};
    static const char* left[4] = {"imgDoveLeft1", "imgDoveLeft2", "imgDoveLeft3", "imgDoveLeft4"};
    for (int i = 0; i < 4; ++i) {
        DovePose pose = flap[i];
        m[right[i]] = [pose](int scale) { return drawDove(pose, 32, scale); };
        m[left[i]] = [pose](int scale) { return drawDove(pose, 32, scale).mirrored(true, false); };
    }
    m["imgDoveHit"] = [](int scale) { return drawDove(DovePose::Hit, 32, scale); };
    m["imgDoveDown1"] = [](int scale) { return drawDove(DovePose::Fall1, 32, scale); };
    m["imgDoveDown2"] = [](int scale) { return drawDove(DovePose::Fall2, 32, scale); };
    m["iconGame16"] = [](int scale) { return drawDove(DovePose::WingsUp, 16, scale); };
    m["iconLocation16"] = [](int scale) { return drawDove(DovePose::Glide, 16, scale); };

    static const char* guns[9] = {"imgShotgun0", "imgShotgun1", "imgShotgun2", "imgShotgun3", "imgShotgun4",
                                  "imgShotgun5", "imgShotgun6", "imgShotgun7", "imgShotgun8"};
    for (int i = 0; i < 9; ++i) m[guns[i]] = [i](int scale) { return drawShotgun(i, scale); };
    static const char* smokes[4] = {"imgSmoke1", "imgSmoke2", "imgSmoke3", "imgSmoke4"};
    for (int i = 0; i < 4; ++i) m[smokes[i]] = [i](int scale) { return drawSmoke(i + 1, scale); };
    static const char* shells[10] = {"imgShell1_0", "imgShell1_1", "imgShell1_2", "imgShell1_3", "imgShell1_4",
                                     "imgShell1_5", "imgShell1_6", "imgShell1_7", "imgShell1_8", "imgShell1_9"};
    for (int i = 0; i < 10; ++i) m[shells[i]] = [i](int scale) { return drawSpentShell(i, scale); };
    m["pctShell"] = [](int scale) { return drawLoadedShell(scale); };

    m["imgTree"] = [](int scale) { return drawTree(scale); };
    m["pctGameOver"] = [](int scale) { return drawGameOver(scale); };
    m["pctMysteryBonus"] = [](int scale) { return drawMysteryBonus(scale); };
    m["pctCheater"] = [](int scale) { return drawCheater(scale); };
    m["pcpTooManyDoves"] = [](int scale) { return drawWardenDoves(scale); };
    m["pcpTooManyShells"] = [](int scale) { return drawWardenShells(scale); };
    m["Picture1"] = [](int scale) { return drawTitle(scale); };

    for (const char* icon : {"iconSplash", "iconCustomize", "iconScoring", "iconScore", "iconGameWarden"}) {
        m[icon] = [icon](int scale) { return drawIcon(icon, 32, scale); };
    }
    m["iconSplash16"] = [](int scale) { return drawIcon("iconSplash", 16, scale); };
    m["iconCustomize16"] = [](int scale) { return drawIcon("iconCustomize", 16, scale); };
    m["iconScoring16"] = [](int scale) { return drawIcon("iconScoring", 16, scale); };
    m["iconScore16"] = [](int scale) { return drawIcon("iconScore", 16, scale); };
    m["iconGameWarden16"] = [](int scale) { return drawIcon("iconGameWarden", 16, scale); };
    return m;
}

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QString xmlEscape(const QString& s) { return s.toHtmlEscaped(); }

// The resource lists, each written only once the whole set is drawn.
struct ResourceList {
    QString file;
    QString entries;

    void add(const QDir& out, const QString& rel, bool packed = true) {
        // An unpacked picture stays unpacked: compressing it would bring back
        // the very inflating it is there to save.
        entries += "  <file alias=\"" + xmlEscape(rel) + "\"" +
                   (packed ? QString() : QStringLiteral(" compression-algorithm=\"none\"")) + ">" +
                   xmlEscape(out.filePath(rel)) + "</file>\n";
    }
    bool write(const QDir& out) const {
        QFile q(out.filePath(file));
        const QString text =
            "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/\">\n" + entries + "</qresource>\n</RCC>\n";
        return q.open(QIODevice::WriteOnly) && q.write(text.toUtf8()) >= 0;
    }
};

// A picture in the unpacked layout.
bool writeUnpacked(const QImage& img, const QString& path) {
    if (img.isNull() || img.depth() != 32) return false;
    QByteArray bytes(qm::kUnpackedMagic.data(), static_cast<qsizetype>(qm::kUnpackedMagic.size()));
    for (quint32 word : {quint32(img.width()), quint32(img.height()), quint32(img.format())})
        for (int i = 0; i < 4; ++i) bytes.append(static_cast<char>((word >> (8 * i)) & 0xFF));
    for (int y = 0; y < img.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(img.constScanLine(y)), static_cast<qsizetype>(img.width()) * 4);
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);  // the lettering is drawn by a real label
    qm::MapFonts();
    if (argc != 2) {
        std::fprintf(stderr, "usage: qm_assetgen OUTDIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath("pictures") || !out.mkpath("sounds") || !out.mkpath("lettering")) {
        std::fprintf(stderr, "qm_assetgen: cannot create %s\n", argv[1]);
        return 1;
    }

    // The double-size pictures get a resource of their own: rcc lays out a
    // resource's files in no useful order, and mixed in among the plain ones
    // they would be paged in with them on screens that never show them.
    ResourceList plain{"qm_assets.qrc", {}}, dense{"qm_assets_2x.qrc", {}};
    for (const ResourceList* list : {&plain, &dense})
        QFile::remove(out.filePath(list->file));  // a failed run must not leave an old list behind
    const auto makers = pictureMakers();
    int failures = 0;
    for (const auto& info : qm::kPictures) {
        auto it = makers.find(info.name);
        if (it == makers.end()) {
            std::fprintf(stderr, "qm_assetgen: nothing draws %s\n", std::string(info.name).c_str());
            ++failures;
            continue;
        }
        // Each picture is drawn afresh at twice the size, not enlarged, so a
        // screen of twice the pixel density shows finer detail.
        for (int scale : {1, 2}) {
            QImage img = it->second(scale);
            if (img.width() != info.width * scale || img.height() != info.height * scale) {
                std::fprintf(stderr, "qm_assetgen: %s drawn %dx%d at scale %d, table says %dx%d\n",
                             std::string(info.name).c_str(), img.width(), img.height(), scale, info.width, info.height);
                ++failures;
                continue;
            }
            // Opaque pictures are stored without an alpha channel at all.
            img = img.convertToFormat(info.transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
            // The name Qt's loaders read the pixel ratio from.
            const QString rel = "pictures/" + qs(info.name) + (scale == 1 ? "" : QString("@%1x").arg(scale)) + ".png";
            if (!img.save(out.filePath(rel), "PNG")) {
                std::fprintf(stderr, "qm_assetgen: cannot write %s\n", qPrintable(rel));
                ++failures;
                continue;
            }
            (scale == 1 ? plain : dense).add(out, rel);
            if (scale == 1 && std::find(qm::kUnpackedPictures.begin(), qm::kUnpackedPictures.end(), info.name) !=
                                  qm::kUnpackedPictures.end()) {
                const QString unpacked = "pictures/" + qs(info.name) + ".pixels";
                // As the game's PNG reader gives it, so that both forms show the very same pixels.
                if (!writeUnpacked(QImage(out.filePath(rel)), out.filePath(unpacked))) {
                    std::fprintf(stderr, "qm_assetgen: cannot write %s\n", qPrintable(unpacked));
                    ++failures;
                    continue;
                }
                plain.add(out, unpacked, false);
            }
        }
    }

    // Stored unpacked, like the rest of the first window's pictures.
    for (const auto& info : qm::kLetterings) {
        QByteArray record;
        const QImage img = qm::DrawLettering(info, &record);
        const QString base = "lettering/" + qs(info.name);
        QFile f(out.filePath(base + ".record"));
        if (!writeUnpacked(img, out.filePath(base + ".pixels")) || !f.open(QIODevice::WriteOnly) ||
            f.write(record) != record.size()) {
            std::fprintf(stderr, "qm_assetgen: cannot write %s\n", qPrintable(base));
            ++failures;
            continue;
        }
        plain.add(out, base + ".pixels", false);
        plain.add(out, base + ".record", false);
    }

    for (auto name : qm::kSounds) {
        std::vector<float> samples = synthesise(name);
        if (samples.empty()) {
            std::fprintf(stderr, "qm_assetgen: nothing synthesises %s\n", std::string(name).c_str());
            ++failures;
            continue;
        }
        const QString rel = "sounds/" + qs(name);
        QFile f(out.filePath(rel));
        if (!f.open(QIODevice::WriteOnly) || f.write(encodeWav(samples, kSampleRate)) < 0) {
            std::fprintf(stderr, "qm_assetgen: cannot write %s\n", qPrintable(rel));
            ++failures;
            continue;
        }
        plain.add(out, rel);
    }
    // The desktop's icon theme gets the hunt window's own icon at its usual sizes.
    if (!out.mkpath("icons")) ++failures;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const QString rel = QString("icons/quillmarsh-%1.png").arg(size);
        if (!drawDove(DovePose::WingsUp, size, 1).save(out.filePath(rel), "PNG")) {
            std::fprintf(stderr, "qm_assetgen: cannot write %s\n", qPrintable(rel));
            ++failures;
        }
    }
    if (failures != 0) return 1;  // no resource lists, so the build cannot go on with a partial set

    for (const ResourceList* list : {&plain, &dense}) {
        if (!list->write(out)) {
            std::fprintf(stderr, "qm_assetgen: cannot write %s\n", qPrintable(list->file));
            return 1;
        }
    }
    return 0;
}
