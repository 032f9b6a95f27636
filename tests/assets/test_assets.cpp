// The embedded pictures and sounds: every one the windows ask for is there, in
// the size and with the transparency they are laid out for, and plays cleanly.
// Each picture comes twice: at its table size and, for screens of twice the
// pixel density, drawn afresh at twice that size (NAME@2x.png).

#include "assets/Assets.h"
#include "catalogue/AssetCatalogue.h"
#include "catalogue/LetteringTable.h"
#include "forms/PictureTable.h"
#include "support/GuiApp.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QResource>
#include <QSet>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

constexpr int kScales[] = {1, 2};

QString fileName(std::string_view name, int scale) {
    return qs(name) + (scale == 1 ? QString() : QString("@%1x").arg(scale)) + ".png";
}

QImage picture(std::string_view name, int scale = 1) {
    return QImage(":/pictures/" + fileName(name, scale)).convertToFormat(QImage::Format_ARGB32);
}

// Premultiplied, so colour under a clear pixel does not count as a difference.
QImage premultiplied(std::string_view name, int scale) {
    return QImage(":/pictures/" + fileName(name, scale)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

int channelGap(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)),
                     std::abs(qAlpha(a) - qAlpha(b))});
}

// Every picture file of the set: each table row at each scale.
struct PictureFile {
    const qm::PictureInfo& info;
    int scale;
};
std::vector<PictureFile> everyPictureFile() {
    std::vector<PictureFile> files;
    for (int scale : kScales)
        for (const auto& info : qm::kPictures) files.push_back({info, scale});
    return files;
}

// Share of the pixels of `a` and `b` (same size) that differ by more than `gap` in some channel.
double shareDiffering(const QImage& a, const QImage& b, int gap) {
    long differ = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) differ += channelGap(a.pixel(x, y), b.pixel(x, y)) > gap;
    return static_cast<double>(differ) / (static_cast<double>(a.width()) * a.height());
}

struct Wav {
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<int16_t> samples;  // first channel only
};

quint32 le32(const char* p) {
    auto u = reinterpret_cast<const unsigned char*>(p);
    return u[0] | (u[1] << 8) | (u[2] << 16) | (static_cast<quint32>(u[3]) << 24);
}
quint16 le16(const char* p) {
    auto u = reinterpret_cast<const unsigned char*>(p);
    return static_cast<quint16>(u[0] | (u[1] << 8));
}

// Walks the RIFF chunks the way a player does; nothing is assumed about order.
std::optional<Wav> parseWav(const QByteArray& bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.constData(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.constData() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    if (le32(bytes.constData() + 4) + 8 != static_cast<quint32>(bytes.size())) return std::nullopt;
    Wav w;
    bool haveFmt = false, haveData = false;
    qsizetype pos = 12;
    while (pos + 8 <= bytes.size()) {
        const char* h = bytes.constData() + pos;
        quint32 len = le32(h + 4);
        if (static_cast<quint64>(pos) + 8 + len > static_cast<quint64>(bytes.size())) return std::nullopt;
        const char* body = h + 8;
        if (std::memcmp(h, "fmt ", 4) == 0 && len >= 16) {
            w.format = le16(body);
            w.channels = le16(body + 2);
            w.rate = static_cast<int>(le32(body + 4));
            w.bits = le16(body + 14);
            haveFmt = true;
        } else if (std::memcmp(h, "data", 4) == 0 && haveFmt && w.channels > 0 && w.bits == 16) {
            const int frame = 2 * w.channels;
            for (quint32 i = 0; i + frame <= len; i += frame) w.samples.push_back(static_cast<int16_t>(le16(body + i)));
            haveData = true;
        }
        pos += 8 + len + (len & 1);
    }
    if (!haveFmt || !haveData) return std::nullopt;
    return w;
}

Wav sound(std::string_view name) {
    QFile f(":/sounds/" + qs(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    auto w = parseWav(f.readAll());
    EXPECT_TRUE(w.has_value()) << name << " is not a RIFF/WAVE file";
    return w.value_or(Wav{});
}

double rmsDb(const std::vector<int16_t>& s) {
    double sum = 0;
    for (int16_t v : s) sum += static_cast<double>(v) * v;
    return 20 * std::log10(std::sqrt(sum / std::max<size_t>(1, s.size())) / 32768.0);
}

class Assets : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        qm::InitAssets();
        qm::EnsureGuiApp();
    }
};

TEST_F(Assets, EveryPictureHasItsTableSizeAndTransparency) {
    for (const auto& [info, scale] : everyPictureFile()) {
        SCOPED_TRACE(fileName(info.name, scale).toStdString());
        QImage img = picture(info.name, scale);
        ASSERT_FALSE(img.isNull());
        EXPECT_EQ(img.width(), info.width * scale);
        EXPECT_EQ(img.height(), info.height * scale);
        int clear = 0, solid = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                int a = qAlpha(img.pixel(x, y));
                clear += a == 0;
                solid += a == 255;
            }
        if (info.transparent) {
            EXPECT_GT(clear, 0) << "nothing of the field would show through";
            EXPECT_GT(solid, 0) << "nothing solid is drawn";
            // The corners lie outside every sprite, banner and icon.
            EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);
            EXPECT_EQ(qAlpha(img.pixel(img.width() - 1, 0)), 0);
        } else {
            EXPECT_EQ(solid, img.width() * img.height()) << "an opaque picture has see-through pixels";
        }
    }
}

TEST_F(Assets, NoPictureOrSoundBeyondTheTables) {
    QSet<QString> expected;
    for (const auto& [info, scale] : everyPictureFile()) expected.insert(fileName(info.name, scale));
    for (std::string_view name : qm::kUnpackedPictures)
        expected.insert(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())) + ".pixels");
    const auto pictures = QDir(":/pictures").entryList(QDir::Files);
    EXPECT_EQ(pictures.size(), expected.size());
    for (const auto& f : pictures) EXPECT_TRUE(expected.contains(f)) << f.toStdString();
    EXPECT_EQ(QDir(":/sounds").entryList(QDir::Files).size(), static_cast<qsizetype>(qm::kSounds.size()));
    QSet<QString> lettering;
    for (const auto& l : qm::kLetterings)
        for (const char* ending : {".pixels", ".record"})
            lettering.insert(QString::fromUtf8(l.name.data(), static_cast<qsizetype>(l.name.size())) + ending);
    const auto letteringFiles = QDir(":/lettering").entryList(QDir::Files);
    EXPECT_EQ(QSet<QString>(letteringFiles.begin(), letteringFiles.end()), lettering);
}

TEST_F(Assets, PicturesAreNotBlank) {
    // A picture of one or two flat colours is a failed drawing, whatever its size.
    for (const auto& [info, scale] : everyPictureFile()) {
        SCOPED_TRACE(fileName(info.name, scale).toStdString());
        QImage img = picture(info.name, scale);
        QSet<QRgb> colours;
        for (int y = 0; y < img.height() && colours.size() < 12; ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qAlpha(img.pixel(x, y)) == 255) colours.insert(img.pixel(x, y));
        EXPECT_GE(colours.size(), 12);
    }
}

TEST_F(Assets, SpentShellFramesRepeatOnlyTheFirst) {
    for (int scale : kScales) {
        SCOPED_TRACE(scale);
        std::vector<QImage> frames;
        for (int i = 0; i < 10; ++i) frames.push_back(picture("imgShell1_" + std::to_string(i), scale));
        EXPECT_EQ(frames[0], frames[1]);
        for (int i = 1; i < 10; ++i)
            for (int j = i + 1; j < 10; ++j) EXPECT_NE(frames[i], frames[j]) << "frames " << i << " and " << j;
    }
}

TEST_F(Assets, FlightFramesAreDistinctAndLeftMirrorsRight) {
    for (int scale : kScales) {
        SCOPED_TRACE(scale);
        for (int i = 1; i <= 4; ++i) {
            SCOPED_TRACE(i);
            QImage right = picture("imgDoveRight" + std::to_string(i), scale);
            EXPECT_EQ(picture("imgDoveLeft" + std::to_string(i), scale), right.mirrored(true, false));
            for (int j = i + 1; j <= 4; ++j) EXPECT_NE(right, picture("imgDoveRight" + std::to_string(j), scale));
        }
        const char* others[] = {"imgDove", "imgDoveHit", "imgDoveDown1", "imgDoveDown2"};
        for (const char* a : others)
            for (const char* b : others)
                if (std::strcmp(a, b) < 0) {
                    EXPECT_NE(picture(a, scale), picture(b, scale)) << a << " / " << b;
                }
    }
}

TEST_F(Assets, ShotgunAimsMirrorAcrossTheMiddle) {
    for (int scale : kScales) {
        SCOPED_TRACE(scale);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            QImage leftAim = picture("imgShotgun" + std::to_string(i), scale);
            EXPECT_EQ(picture("imgShotgun" + std::to_string(8 - i), scale), leftAim.mirrored(true, false));
            EXPECT_NE(leftAim, leftAim.mirrored(true, false)) << "an aim to the side must lean";
        }
    }
}

TEST_F(Assets, ShotgunMuzzleIsAtTheFarEnd) {
    // The smoke is placed at the muzzle: the top-left corner for the left aims,
    // the top middle for straight up. Something solid must be drawn there and
    // nothing in the opposite top corner. Places are in table pixels.
    for (int scale : kScales) {
        SCOPED_TRACE(scale);
        for (int i = 0; i <= 4; ++i) {
            SCOPED_TRACE(i);
            QImage img = picture("imgShotgun" + std::to_string(i), scale);
            const int mx = i == 4 ? img.width() / 2 : (i == 3 ? 10 : 5) * scale;
            int solidNearMuzzle = 0;
            for (int y = 0; y < 10 * scale; ++y)
                for (int x = std::max(0, mx - 5 * scale); x < std::min(img.width(), mx + 6 * scale); ++x)
                    solidNearMuzzle += qAlpha(img.pixel(x, y)) > 200;
            EXPECT_GT(solidNearMuzzle, 0);
            if (i < 4) {
                EXPECT_EQ(qAlpha(img.pixel(img.width() - 2 * scale, 2 * scale)), 0);
            }
        }
    }
}

TEST_F(Assets, DoubleSizePicturesShowTheSameScene) {
    // Shrunk back by averaging each 2 x 2 block, the double-size picture comes
    // close to the table-size one: same layout, same plants, clouds and clods.
    // A drawing left in the corner of its canvas, shifted, or from another run
    // of the random sequence lands far off. Grain alone stays near 1.5.
    for (const auto& info : qm::kPictures) {
        SCOPED_TRACE(std::string(info.name));
        const QImage one = premultiplied(info.name, 1), two = premultiplied(info.name, 2);
        ASSERT_EQ(two.size(), one.size() * 2);
        double gap = 0;
        for (int y = 0; y < one.height(); ++y)
            for (int x = 0; x < one.width(); ++x) {
                const QRgb q[4] = {two.pixel(2 * x, 2 * y), two.pixel(2 * x + 1, 2 * y), two.pixel(2 * x, 2 * y + 1),
                                   two.pixel(2 * x + 1, 2 * y + 1)};
                const QRgb o = one.pixel(x, y);
                auto avg = [&](int (*ch)(QRgb)) { return (ch(q[0]) + ch(q[1]) + ch(q[2]) + ch(q[3])) / 4.0; };
                gap += (std::abs(avg(qRed) - qRed(o)) + std::abs(avg(qGreen) - qGreen(o)) +
                        std::abs(avg(qBlue) - qBlue(o)) + std::abs(avg(qAlpha) - qAlpha(o))) /
                       4;
            }
        EXPECT_LT(gap / (one.width() * one.height()), 3.0) << "mean difference per channel";
    }
}

TEST_F(Assets, DoubleSizePicturesAreDrawnNotEnlarged) {
    // Enlarged pictures, blocky or smoothed, hold no more than the table-size
    // one; drawn ones differ from both wherever there is an edge or texture.
    // Small sprites are nearly all edge, so they must show it the most.
    for (const auto& info : qm::kPictures) {
        SCOPED_TRACE(std::string(info.name));
        const QImage one = premultiplied(info.name, 1), two = premultiplied(info.name, 2);
        ASSERT_EQ(two.size(), one.size() * 2);
        const QImage blocky = one.scaled(two.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        const QImage smooth = one.scaled(two.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                  .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const bool dove = std::string_view(info.name).starts_with("imgDove");
        const double least = dove ? 0.05 : 0.004;
        // Past 24 levels: more than the grain laid over the fields can explain.
        EXPECT_GT(shareDiffering(two, blocky, 24), least) << "like the blocky enlargement";
        EXPECT_GT(shareDiffering(two, smooth, 24), least) << "like the smooth enlargement";
    }
}

TEST_F(Assets, SoundsAreShortCleanPcm) {
    for (auto name : qm::kSounds) {
        SCOPED_TRACE(std::string(name));
        Wav w = sound(name);
        EXPECT_EQ(w.format, 1);
        EXPECT_EQ(w.bits, 16);
        EXPECT_EQ(w.rate, 44100);
        ASSERT_FALSE(w.samples.empty());
        const double seconds = static_cast<double>(w.samples.size()) / w.rate;
        EXPECT_GT(seconds, 0.03);
        EXPECT_LT(seconds, 2.0);
        int peak = 0;
        for (int16_t s : w.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_LE(peak, 29204) << "peak above -1 dBFS";
        EXPECT_GT(peak, 3000) << "hardly audible";
        // Fades at both ends, so starting or stopping the sound does not click:
        // the first sample and the whole last millisecond stay near silence.
        EXPECT_LE(std::abs(w.samples.front()), 300);
        int tail = 0;
        for (size_t i = w.samples.size() - std::min<size_t>(w.samples.size(), 44); i < w.samples.size(); ++i)
            tail = std::max(tail, std::abs(static_cast<int>(w.samples[i])));
        EXPECT_LE(tail, 300) << "ends abruptly";
    }
}

// Each sound's level over its loudest 100 ms, which is how loud a short sound
// seems; a sound shorter than that counts the rest as silence.
double loudest100msDb(const std::vector<int16_t>& s, int rate) {
    const size_t win = static_cast<size_t>(rate / 10);
    double sum = 0, best = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        sum += static_cast<double>(s[i]) * s[i];
        if (i >= win) sum -= static_cast<double>(s[i - win]) * s[i - win];
        best = std::max(best, sum);
    }
    return 20 * std::log10(std::sqrt(best / static_cast<double>(win)) / 32768.0);
}

TEST_F(Assets, SoundsAreBalancedByRole) {
    std::map<std::string, double, std::less<>> level;
    for (auto name : qm::kSounds) {
        Wav w = sound(name);
        level[std::string(name)] = loudest100msDb(w.samples, w.rate);
    }
    auto report = [&] {
        std::string r;
        for (auto& [name, db] : level) r += name + " " + std::to_string(db) + " dB; ";
        return r;
    };
    // The shot and the warden's siren stand out over the gun's handling and
    // the till; the empty gun's click is the smallest sound of all.
    constexpr double kMargin = 4.0;
    for (const char* loud : {"shotgun2.wav", "siren.wav"})
        for (const char* other : {"Pump Reload.wav", "cashreg.wav", "click.wav"})
            EXPECT_GE(level[loud] - level[other], kMargin) << loud << " over " << other << ": " << report();
    for (const char* other : {"Pump Reload.wav", "cashreg.wav"})
        EXPECT_GE(level[other] - level["click.wav"], kMargin) << other << " over the click: " << report();
    // Loud enough to hear in a room, without being pushed into the ceiling.
    EXPECT_GT(level["shotgun2.wav"], -14.0) << report();
    EXPECT_GT(level["click.wav"], -32.0) << report();
}

TEST_F(Assets, SoundsStartAtOnceAndRingOutBeforeTheirEnd) {
    for (auto name : qm::kSounds) {
        SCOPED_TRACE(std::string(name));
        Wav w = sound(name);
        ASSERT_FALSE(w.samples.empty());
        // Audible (above -40 dBFS) within 2 ms: a sound that idles first is
        // heard late after the press that made it.
        const auto audible =
            std::find_if(w.samples.begin(), w.samples.end(), [](int16_t s) { return std::abs(s) > 300; });
        EXPECT_LE(audible - w.samples.begin(), w.rate * 2 / 1000) << "first audible sample late";
        // The last 150 ms (the last third of a shorter sound) are 30 dB or more
        // under the loudest 100 ms: the sound has died away by itself, not been
        // cut off by the closing fade.
        const auto tailLength = std::min<std::ptrdiff_t>(w.rate * 15 / 100, std::ssize(w.samples) / 3);
        const std::vector<int16_t> tail(w.samples.end() - tailLength, w.samples.end());
        EXPECT_LE(rmsDb(tail), loudest100msDb(w.samples, w.rate) - 30.0) << "still sounding when it ends";
    }
}

TEST_F(Assets, SoundsDifferFromEachOther) {
    std::vector<std::vector<int16_t>> all;
    for (auto name : qm::kSounds) all.push_back(sound(name).samples);
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) EXPECT_NE(all[i], all[j]);
}

// A title lettering's record ends with the font file fontconfig resolves for
// it and the hinting and antialiasing it applies, so that a machine with
// another version of the face, another file for it or other settings draws
// the text rather than a stale picture. Asked again here, fontconfig agrees
// with the record as built and with no record changed in any of those.
TEST_F(Assets, LetteringRecordsHoldTheFontFileAndItsSettings) {
    // `answer` with the value of `field` replaced.
    auto changed = [](QByteArray answer, const char* field, const QByteArray& value) {
        const QRegularExpression re(QStringLiteral(" %1=[^ ]*").arg(QLatin1String(field)));
        return QString::fromUtf8(answer).replace(re, QStringLiteral(" %1=%2").arg(field, value)).toUtf8();
    };
    for (const auto& l : qm::kLetterings) {
        SCOPED_TRACE(l.name);
        const QByteArray record = QResource(":/lettering/" + qs(l.name) + ".record").uncompressedData();
        const QByteArray part = qm::FontconfigPart(record);
        const QList<QByteArray> lines = part.split('\n');  // the question, the answer, then nothing
        ASSERT_EQ(lines.size(), 3) << part.toStdString();
        const QByteArray& question = lines[0];
        const QByteArray& answer = lines[1];
        ASSERT_TRUE(answer.startsWith("file=/")) << answer.toStdString();
        EXPECT_TRUE(QFile::exists(QString::fromUtf8(answer.mid(5, answer.indexOf(" index=") - 5))));
        EXPECT_TRUE(qm::FontconfigAgrees(part)) << "as built";

        auto flipped = [&answer](const char* field) {
            return QRegularExpression(QStringLiteral(" %1=1( |$)").arg(QLatin1String(field)))
                           .match(QString::fromUtf8(answer))
                           .hasMatch()
                       ? QByteArray("0")
                       : QByteArray("1");
        };
        const QByteArray elsewhere = "file=/usr/share/fonts/elsewhere/Face.ttf" + answer.mid(answer.indexOf(" index="));
        const std::pair<const char*, QByteArray> cases[] = {
            {"another file", question + '\n' + elsewhere + '\n'},
            {"another version", question + '\n' + changed(answer, "fontversion", "-2") + '\n'},
            {"hinting switched", question + '\n' + changed(answer, "hinting", flipped("hinting")) + '\n'},
            {"another hint style", question + '\n' + changed(answer, "hintstyle", "-7") + '\n'},
            {"antialiasing switched", question + '\n' + changed(answer, "antialias", flipped("antialias")) + '\n'},
            {"no fontconfig part (an older build)", QByteArray()},
            {"an unreadable question", "\x01:=\\\n" + answer + '\n'},
            {"the answer cut short", question + '\n' + answer.left(answer.size() / 2) + '\n'},
        };
        for (const auto& [what, other] : cases) EXPECT_FALSE(qm::FontconfigAgrees(other)) << what;
        EXPECT_EQ(qm::FontconfigPart("only\ntwo lines\n"), QByteArray());
    }
}

}  // namespace
