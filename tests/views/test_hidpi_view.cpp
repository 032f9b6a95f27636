// Pictures on screens of pixel ratio 1 and 2. The same tests run under both
// (ctest registers them twice; QT_SCALE_FACTOR=2 makes the second screen dense):
// at ratio 1 the windows show the table-size pictures pixel for pixel, at ratio
// 2 they show the double-size drawings at twice the pixels, not an enlargement.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "hunt/frmGame.h"
#include "platform/PictureCache.h"
#include "run/Program.h"
#include "screens/frmSplash.h"
#include "settings/frmLocation.h"
#include "support/TempDir.h"
#include "support/ViewFixture.h"
#include "views/AllViews.h"
#include "views/hunt/frmGameView.h"
#include "views/screens/frmSplashView.h"
#include "views/settings/frmLocationView.h"

using namespace qm;

namespace {

// The scale the test run was started for; the picture tests run at 1 and 2
// only and take it as a whole ratio.
qreal AskedScale() {
    const QByteArray f = qgetenv("QT_SCALE_FACTOR");
    return f.isEmpty() ? 1 : f.toDouble();
}
int AskedRatio() { return static_cast<int>(AskedScale()); }

// An embedded picture at the given ratio's size, in physical pixels.
QImage Embedded(std::string_view name, int ratio) {
    const QString file = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    QImage img(QString(":/pictures/%1%2.png").arg(file, ratio == 1 ? "" : "@2x"));
    img.setDevicePixelRatio(1);
    return img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage Physical(const QPixmap& pm) {
    QImage img = pm.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(1);
    return img;
}

int Gap(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// Pixels of `rect` (physical) where the two images differ by more than `tolerance`.
int Differing(const QImage& a, const QImage& b, const QRect& rect, int tolerance) {
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) n += Gap(a.pixel(x, y), b.pixel(x, y)) > tolerance;
    return n;
}

QRect Scaled(const QRect& r, int k) { return QRect(r.topLeft() * k, r.size() * k); }

}  // namespace

TEST(ScreenRatio, IsTheOneTheRunAskedFor) {
    // Without this the ratio-2 run could quietly test ratio 1 again.
    EXPECT_EQ(qApp->devicePixelRatio(), AskedScale());
}

// ---------------------------------------------------------------- loading

class PictureFiles : public ::testing::Test {
  protected:
    TempDir dir;
    QString folder = QString::fromStdString(dir.Str());

    // A flat picture of `size` pixels in `colour`, under `file`.
    void Put(const QString& file, QSize size, QColor colour) const {
        QImage img(size, QImage::Format_ARGB32);
        img.fill(colour);
        ASSERT_TRUE(img.save(folder + "/" + file, "PNG"));
    }
};

TEST_F(PictureFiles, TheDoubleSizeDrawingOnlyForADenseScreen) {
    // imgDove is 32 x 32 in the table.
    struct Case {
        const char* what;
        bool one, two;
        int twoSize;
        qreal ratio;
        QColor colour;  // of the file that must be chosen
        int pixels;     // its physical width
        qreal pixmapRatio;
    };
    const Case cases[] = {
        {"plain screen", true, true, 64, 1.0, Qt::red, 32, 1.0},
        {"dense screen", true, true, 64, 2.0, Qt::blue, 64, 2.0},
        {"between the two", true, true, 64, 1.5, Qt::blue, 64, 2.0},
        {"no double-size file", true, false, 0, 2.0, Qt::red, 32, 1.0},
        {"a double-size file that does not fit", true, true, 48, 2.0, Qt::red, 32, 1.0},
        {"only the double-size file", false, true, 64, 2.0, Qt::blue, 64, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        if (c.one) Put("imgDove.png", QSize(32, 32), Qt::red);
        if (c.two) Put("imgDove@2x.png", QSize(c.twoSize, c.twoSize), Qt::blue);
        const QPixmap pm = LoadPicture(folder, "imgDove", c.ratio);
        EXPECT_EQ(pm.width(), c.pixels);
        EXPECT_EQ(pm.devicePixelRatio(), c.pixmapRatio);
        EXPECT_EQ(pm.deviceIndependentSize(), QSizeF(32, 32)) << "the layout size is the table's";
        EXPECT_EQ(pm.toImage().pixel(0, 0), c.colour.rgba());
    }
}

TEST_F(PictureFiles, AMissingPictureIsAClearOneOfTheTableSize) {
    for (qreal ratio : {1.0, 2.0}) {
        const QPixmap pm = LoadPicture(folder, "imgShotgun0", ratio);
        EXPECT_EQ(pm.deviceIndependentSize(), QSizeF(84, 77));
        EXPECT_EQ(qAlpha(pm.toImage().pixel(10, 10)), 0);
    }
}

TEST(Pictures, FollowTheScreensRatioAndKeepTheirLayoutSize) {
    const int r = AskedRatio();
    for (const char* name : {"pcpMorning", "imgDoveRight1", "imgTree", "pctShell", "Picture1"}) {
        SCOPED_TRACE(name);
        const PictureInfo* info = FindPicture(name);
        ASSERT_NE(info, nullptr);
        const QPixmap& pm = Picture(name);
        EXPECT_EQ(pm.devicePixelRatio(), r);
        EXPECT_EQ(pm.size(), QSize(info->width, info->height) * r);
        EXPECT_EQ(pm.deviceIndependentSize(), QSizeF(info->width, info->height));
        EXPECT_EQ(Physical(pm), Embedded(name, r));
    }
}

TEST(Pictures, StayWhereTheyAreWhenOthersAreLoaded) {
    // The field keeps pointers to the pictures it shows between paints.
    const QPixmap* dove = &Picture("imgDove");
    for (const auto& info : kPictures) Picture(info.name);
    EXPECT_EQ(&Picture("imgDove"), dove);
    EXPECT_FALSE(dove->isNull());
}

// ---------------------------------------------------------------- windows

class HuntField : public ViewFixture<frmGameView> {
  protected:
    const int r = AskedRatio();

    void SetUp() override {
        ViewFixture::SetUp();
        program.OpenHunt();
        ASSERT_NE(view, nullptr);
        // One dove, in the open sky, at (200, 100); nothing else in the sky.
        frmGame& w = *program.Game();
        program.g.DoveFrequency = 0;
        program.g.WardenChance = 0;
        w.imgTree.visible = false;
        program.random.Script({0.0f, (1500 - 30 + 0.5f) / 3600.0f, 0.25f});
        w.LaunchDove(0);
        w.imgDove[0].left = 3000;
        shell.SyncAll();
    }

    QPoint DoveAt() const {
        const Rect b = program.Game()->imgDove[0].Bounds();
        return QPoint(Px(b.left), Px(b.top));
    }

    // What the field must show in the sky: the background with the dove over
    // it, both from the embedded files for `ratio`, in physical pixels.
    QImage Expected(int ratio) const {
        const frmGame& w = *program.Game();
        QImage sky = Embedded(w.picture, ratio);
        QPainter p(&sky);
        p.drawImage(DoveAt() * ratio, Embedded(w.imgDove[0].picture, ratio));
        return sky;
    }
};

TEST_F(HuntField, IsPaintedAtTheScreensPixels) {
    const QPixmap grab = view->Field()->grab();
    EXPECT_EQ(view->Field()->size(), QSize(640, 518)) << "the layout keeps its size";
    EXPECT_EQ(grab.devicePixelRatio(), r);
    EXPECT_EQ(grab.size(), QSize(640, 518) * r);
}

TEST_F(HuntField, ShowsTheBackgroundAndDovePixelForPixel) {
    ASSERT_EQ(DoveAt(), QPoint(200, 100));
    const QImage shown = Physical(view->Field()->grab());
    // The sky and the crop above the shotgun, the dove in it.
    const QRect sky = Scaled(QRect(0, 0, 639, 400), r);
    EXPECT_EQ(Differing(shown, Expected(r), sky, 1), 0);
    if (r == 1) return;
    // And not what the plain pictures would give, enlarged pixel by pixel: that
    // is what a buffer or a picture at the wrong ratio shows. Past 24 levels is
    // more than the grain over the field can explain.
    const QImage one = Expected(1);
    const QImage blocky = one.scaled(one.size() * r, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QRect dove = Scaled(QRect(DoveAt(), QSize(32, 32)), r);
    EXPECT_GT(Differing(shown, blocky, dove, 24), dove.width() * dove.height() / 20) << "the dove";
    const QRect crop = Scaled(QRect(0, 300, 639, 100), r);
    EXPECT_GT(Differing(shown, blocky, crop, 24), crop.width() * crop.height() / 200) << "the crop";
}

TEST(StartUpScreen, TitlePictureIsDrawnAtTheScreensPixels) {
    const int r = AskedRatio();
    ViewProgram<> run;
    ViewShell& shell = run.shell;
    Program& program = run.program;
    program.Start();
    auto* v = dynamic_cast<frmSplashView*>(shell.ViewOf(*program.Splash()));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->title->geometry(), QRect(6, 18, 318, 238)) << "the layout keeps its size";
    const QImage shown = Physical(v->title->grab());
    ASSERT_EQ(shown.size(), QSize(318, 238) * r);
    EXPECT_EQ(Differing(shown, Embedded("Picture1", r), shown.rect(), 1), 0);
    shell.CloseWindow(*program.Splash());
}

// The chooser at the run's scale (ctest runs it at 1, 1.25, 1.5, 1.75 and 2):
// every picture keeps all four lines of its box. At 1.25 the lower two, whose
// tops fall between two screen pixels, once lost their bottom line.
TEST(Chooser, EveryPictureKeepsItsWholeBox) {
    const qreal r = AskedScale();
    ViewProgram<> run;
    ViewShell& shell = run.shell;
    Program& program = run.program;
    program.ShowLocation();
    auto* v = dynamic_cast<frmLocationView*>(shell.ViewOf(*program.Location()));
    ASSERT_NE(v, nullptr);
    const QImage shown = Physical(v->grab());
    ASSERT_EQ(shown.width(), std::ceil(v->width() * r));
    const QRgb ink = v->previews[0]->palette().color(QPalette::WindowText).rgb();
    // Whether a line of ink runs the length of the screen pixels that one
    // layout row (or column) `at` covers, from `from` to `to` along it.
    auto line = [&](bool row, int at, int from, int to) {
        const int first = static_cast<int>(std::floor(at * r));
        const int last = static_cast<int>(std::ceil((at + 1) * r)) - 1;
        // The ends keep clear of the corners.
        const int a = static_cast<int>(std::ceil((from + 2) * r));
        const int b = static_cast<int>(std::floor((to - 2) * r));
        for (int k = first; k <= last; ++k) {
            bool whole = true;
            for (int i = a; i <= b && whole; ++i) whole = Gap(row ? shown.pixel(i, k) : shown.pixel(k, i), ink) <= 40;
            if (whole) return true;
        }
        return false;
    };
    for (int i = 0; i < kFieldCount; ++i) {
        const QRect g = v->previews[i]->geometry();
        SCOPED_TRACE(testing::Message() << "scale " << r << ", picture " << i);
        EXPECT_TRUE(line(true, g.top(), g.left(), g.right())) << "top";
        EXPECT_TRUE(line(true, g.bottom(), g.left(), g.right())) << "bottom";
        EXPECT_TRUE(line(false, g.left(), g.top(), g.bottom())) << "left";
        EXPECT_TRUE(line(false, g.right(), g.top(), g.bottom())) << "right";
    }
    shell.CloseWindow(*program.Location());
}
