// qm_assetgen OUTDIR: draws every picture of the picture table and synthesises
// every sound, then writes OUTDIR/qm_assets.qrc listing them for rcc.

#include "Draw.h"
#include "Sound.h"
#include "forms/PictureTable.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QString>

#include <cstdio>
#include <functional>
#include <map>
#include <string>

using namespace qm::gen;

namespace {

std::map<std::string_view, std::function<QImage()>> pictureMakers() {
    std::map<std::string_view, std::function<QImage()>> m;
    m["pcpMorning"] = [] { return drawField(Field::Morning, 639, 441); };
    m["pcpOriginal"] = [] { return drawField(Field::Midday, 640, 440); };
    m["pcpAfternoon"] = [] { return drawField(Field::Afternoon, 639, 441); };
    m["pcpEngland"] = [] { return drawField(Field::England, 639, 441); };
    m["imgMorning"] = [] { return drawFieldPreview(Field::Morning, 160, 110); };
    m["imgOriginal"] = [] { return drawFieldPreview(Field::Midday, 160, 110); };
    m["imgAfternoon"] = [] { return drawFieldPreview(Field::Afternoon, 160, 110); };
    m["Image1"] = [] { return drawFieldPreview(Field::England, 160, 110); };

    m["imgDove"] = [] { return drawDove(DovePose::Glide, 32); };
    const DovePose flap[4] = {DovePose::WingsUp, DovePose::WingsMid, DovePose::WingsDown, DovePose::WingsReturn};
    static const char* right[4] = {"imgDoveRight1", "imgDoveRight2", "imgDoveRight3", "imgDoveRight4"};
    static const char* left[4] = {"imgDoveLeft1", "imgDoveLeft2", "imgDoveLeft3", "imgDoveLeft4"};
    for (int i = 0; i < 4; ++i) {
        DovePose pose = flap[i];
        m[right[i]] = [pose] { return drawDove(pose, 32); };
        m[left[i]] = [pose] { return drawDove(pose, 32).mirrored(true, false); };
    }
    m["imgDoveHit"] = [] { return drawDove(DovePose::Hit, 32); };
    m["imgDoveDown1"] = [] { return drawDove(DovePose::Fall1, 32); };
    m["imgDoveDown2"] = [] { return drawDove(DovePose::Fall2, 32); };
    m["iconGame16"] = [] { return drawDove(DovePose::WingsUp, 16); };
    m["iconLocation16"] = [] { return drawDove(DovePose::Glide, 16); };

    static const char* guns[9] = {"imgShotgun0", "imgShotgun1", "imgShotgun2", "imgShotgun3", "imgShotgun4",
                                  "imgShotgun5", "imgShotgun6", "imgShotgun7", "imgShotgun8"};
    for (int i = 0; i < 9; ++i) m[guns[i]] = [i] { return drawShotgun(i); };
    static const char* smokes[4] = {"imgSmoke1", "imgSmoke2", "imgSmoke3", "imgSmoke4"};
    for (int i = 0; i < 4; ++i) m[smokes[i]] = [i] { return drawSmoke(i + 1); };
    static const char* shells[10] = {"imgShell1_0", "imgShell1_1", "imgShell1_2", "imgShell1_3", "imgShell1_4",
                                     "imgShell1_5", "imgShell1_6", "imgShell1_7", "imgShell1_8", "imgShell1_9"};
    for (int i = 0; i < 10; ++i) m[shells[i]] = [i] { return drawSpentShell(i); };
    m["pctShell"] = [] { return drawLoadedShell(); };

    m["imgTree"] = [] { return drawTree(); };
    m["pctGameOver"] = [] { return drawGameOver(); };
    m["pctMysteryBonus"] = [] { return drawMysteryBonus(); };
    m["pctCheater"] = [] { return drawCheater(); };
    m["pcpTooManyDoves"] = [] { return drawWardenDoves(); };
    m["pcpTooManyShells"] = [] { return drawWardenShells(); };
    m["Picture1"] = [] { return drawTitle(); };

    for (const char* icon : {"iconSplash", "iconCustomize", "iconScoring", "iconScore", "iconGameWarden"}) {
        m[icon] = [icon] { return drawIcon(icon, 32); };
    }
    m["iconSplash16"] = [] { return drawIcon("iconSplash", 16); };
    m["iconCustomize16"] = [] { return drawIcon("iconCustomize", 16); };
    m["iconScoring16"] = [] { return drawIcon("iconScoring", 16); };
    m["iconScore16"] = [] { return drawIcon("iconScore", 16); };
    m["iconGameWarden16"] = [] { return drawIcon("iconGameWarden", 16); };
    return m;
}

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QString xmlEscape(const QString& s) { return s.toHtmlEscaped(); }

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: qm_assetgen OUTDIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath("pictures") || !out.mkpath("sounds")) {
        std::fprintf(stderr, "qm_assetgen: cannot create %s\n", argv[1]);
        return 1;
    }

    QFile::remove(out.filePath("qm_assets.qrc"));  // a failed run must not leave an old list behind
    QString qrc = "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
    const auto makers = pictureMakers();
    int failures = 0;
    for (const auto& info : qm::kPictures) {
        auto it = makers.find(info.name);
        if (it == makers.end()) {
            std::fprintf(stderr, "qm_assetgen: nothing draws %s\n", std::string(info.name).c_str());
            ++failures;
            continue;
        }
        QImage img = it->second();
        if (img.width() != info.width || img.height() != info.height) {
            std::fprintf(stderr, "qm_assetgen: %s drawn %dx%d, table says %dx%d\n", std::string(info.name).c_str(),
                         img.width(), img.height(), info.width, info.height);
            ++failures;
            continue;
        }
        // Opaque pictures are stored without an alpha channel at all.
        img = img.convertToFormat(info.transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        const QString rel = "pictures/" + qs(info.name) + ".png";
        if (!img.save(out.filePath(rel), "PNG")) {
            std::fprintf(stderr, "qm_assetgen: cannot write %s\n", qPrintable(rel));
            ++failures;
            continue;
        }
        qrc += "  <file alias=\"" + xmlEscape(rel) + "\">" + xmlEscape(out.filePath(rel)) + "</file>\n";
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
        qrc += "  <file alias=\"" + xmlEscape(rel) + "\">" + xmlEscape(out.filePath(rel)) + "</file>\n";
    }
    // The desktop's icon theme gets the hunt window's own icon at its usual sizes.
    if (!out.mkpath("icons")) ++failures;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const QString rel = QString("icons/quillmarsh-%1.png").arg(size);
        if (!drawDove(DovePose::WingsUp, size).save(out.filePath(rel), "PNG")) {
            std::fprintf(stderr, "qm_assetgen: cannot write %s\n", qPrintable(rel));
            ++failures;
        }
    }
    qrc += "</qresource>\n</RCC>\n";
    if (failures != 0) return 1;  // no resource list, so the build cannot go on with a partial set

    QFile q(out.filePath("qm_assets.qrc"));
    if (!q.open(QIODevice::WriteOnly) || q.write(qrc.toUtf8()) < 0) {
        std::fprintf(stderr, "qm_assetgen: cannot write the resource list\n");
        return 1;
    }
    return 0;
}
