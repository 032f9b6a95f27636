// The road's windows as real widgets, offscreen: their texts, places and the
// few inputs they pass on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QResource>
#include <QtTest/QTest>

#include <memory>

#include "catalogue/AssetCatalogue.h"
#include "hunt/frmGame.h"
#include "hunt/frmGameWarden.h"
#include "platform/Lettering.h"
#include "platform/PictureCache.h"
#include "platform/QtDesktop.h"
#include "platform/QtShell.h"
#include "run/Program.h"
#include "screens/frmAbout.h"
#include "screens/frmScore.h"
#include "screens/frmScoring.h"
#include "screens/frmSplash.h"
#include "settings/frmCustomize.h"
#include "settings/frmLocation.h"
#include "support/Modal.h"
#include "views/AllViews.h"
#include "views/hunt/frmGameView.h"
#include "views/hunt/frmGameWardenView.h"
#include "views/screens/frmAboutView.h"
#include "views/screens/frmScoreView.h"
#include "views/screens/frmScoringView.h"
#include "views/screens/frmSplashView.h"
#include "views/settings/frmCustomizeView.h"
#include "views/settings/frmLocationView.h"

using namespace qm;

namespace {

// The fixture drives the screens through a real Qt shell. SetUp registers the views, each test
// opens forms through the program, and TearDown closes whatever the start-up screen, chooser and
// score window left open. The members are built in the order they are declared, so sound and
// desktop exist before the shell and program are handed them. Declaring shell or program above a
// member it uses would hand it an object not yet built.
class ScreenViews : public ::testing::Test {
  protected:
    SoundDevice sound;
    QtDesktop desktop;
    QtShell shell{sound};
    Program program{shell, sound, desktop};

    // Every view must be registered before a form is opened, or the shell has no widget to show
    // for it. The fixed version text is what the start-up screen and the about box are expected to
    // show as "Version 1.05".
    void SetUp() override {
        RegisterAllViews(shell);
        program.g.VersionText = "1.05";
    }
    // Each of the three accessors may yield null when its form was never opened, so only the forms
    // that exist are closed.
    void TearDown() override {
        for (Form* f : std::initializer_list<Form*>{program.Splash(), program.Location(), program.Score()})
            if (f) shell.CloseWindow(*f);
    }

    // This yields null in three cases: the form is null, the shell shows no view for it, or the
    // view is not of type V. Tests can therefore ASSERT_NE on the result instead of crashing.
    template <typename V>
    V* View(Form* f) {
        return f ? dynamic_cast<V*>(shell.ViewOf(*f)) : nullptr;
    }
    // The centre is taken in the parent's coordinates with integer halving. For example, x 100 and
    // width 129 give 100 + 64 = 164.
    static int CentreX(QWidget* w) { return w->x() + w->width() / 2; }
};

}  // namespace

TEST_F(ScreenViews, StartUpScreenLayout) {
    program.Start();
    auto* v = View<frmSplashView>(program.Splash());
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(v->windowTitle(), "Quillmarsh");
    // The expected centre of 164 used below is half of this 328-pixel width.
    EXPECT_EQ(v->size(), QSize(328, 450));
    EXPECT_EQ(v->minimumSize(), v->maximumSize()) << "fixed frame";
    EXPECT_FALSE(v->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(v->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(v->title->geometry(), QRect(6, 18, 318, 238));
    struct Btn {
        QPushButton* b;
        const char* text;
        QRect at;
    };
    for (const Btn& b :
         {Btn{v->about, "&About", QRect(18, 357, 82, 34)}, Btn{v->exit, "E&xit", QRect(132, 357, 82, 34)},
          Btn{v->begin, "&Begin", QRect(240, 357, 82, 34)}}) {
        EXPECT_EQ(b.b->text(), b.text);
        EXPECT_EQ(b.b->geometry(), b.at) << b.text;
    }
    EXPECT_EQ(v->version->text(), "Version 1.05");
    EXPECT_EQ(v->version->y(), 333);
    // The tolerance of 1 absorbs the pixel lost when an odd width is halved.
    EXPECT_NEAR(CentreX(v->version), 164, 1) << "the version is centred in the window";
    EXPECT_EQ(v->tallowbeck->text(), "Tallowbeck Software");
    EXPECT_EQ(v->presents->text(), "is proud to present");
    EXPECT_EQ(v->quillmarsh->text(), "Quillmarsh");
    for (QLabel* l : {v->tallowbeck, v->presents, v->quillmarsh}) {
        EXPECT_NEAR(CentreX(l), 164, 1) << l->text().toStdString();
        EXPECT_LE(l->width(), v->width()) << l->text().toStdString();
    }
    // Begin goes on to the chooser and the start-up screen is gone.
    QTest::mouseClick(v->begin, Qt::LeftButton);
    // One click on Begin must both open the chooser and close the start-up screen; the null ViewOf
    // below shows its view is gone.
    auto* chooser = View<frmLocationView>(program.Location());
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_EQ(shell.ViewOf(*program.Splash()), nullptr);
}

// The start-up screen as the player first sees it, pixel for pixel, against a
// picture of it kept with the tests: how its pictures and faces are loaded may
// change, what it shows may not. QM_WRITE_REFERENCE=1 writes that picture anew.
TEST_F(ScreenViews, StartUpScreenLooksAsItAlwaysHas) {
    program.Start();
    auto* v = View<frmSplashView>(program.Splash());
    ASSERT_NE(v, nullptr);
    // Both sides go to RGB32, so the equality below compares colours in one format with no alpha.
    const QImage now = v->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString reference = QStringLiteral(QM_VIEW_REFERENCE_DIR "/start-up.png");
    // With the variable set, the grab becomes the reference before it is read back, so that run
    // passes by construction.
    if (qEnvironmentVariableIsSet("QM_WRITE_REFERENCE")) {
        ASSERT_TRUE(now.save(reference));
    }
    const QImage want = QImage(reference).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(want.isNull()) << "no reference picture at " << reference.toStdString();
    // On a mismatch the current grab is left in the working folder, so the difference can be
    // inspected beside the reference.
    if (now != want) {
        now.save(QStringLiteral("start-up-now.png"));
        FAIL() << "the start-up screen differs from " << reference.toStdString()
               << "; what it shows now is in start-up-now.png in the test's folder";
    }
}

// The title lines are shown from pictures lettered when the game was built,
// which spares the first window two faces. A picture looks exactly like the
// label it stands for, and gives way to the drawn text wherever it would not:
// another text, another desktop's colours.
TEST_F(ScreenViews, TitleLetteringLooksLikeItsLabelOrGivesWayToIt) {
    program.Start();
    auto* v = View<frmSplashView>(program.Splash());
    ASSERT_NE(v, nullptr);
    // On the real start-up screen both title labels must be Lettering widgets, and both must be
    // showing their built picture rather than drawn text.
    for (QLabel* l : {v->tallowbeck, v->quillmarsh}) {
        auto* lettering = dynamic_cast<Lettering*>(l);
        ASSERT_NE(lettering, nullptr) << l->text().toStdString();
        EXPECT_TRUE(lettering->ShowsPicture()) << "drawn in its face: " << l->text().toStdString();
    }
    struct Case {
        const char* what;
        std::string_view name;
        QString text;
        QColor ground, ink;  // the desktop's, where not the default
        int taller;          // pixels beyond the height of its text
        bool picture;
    };
    const Case cases[] = {
        {"as built", "letterTallowbeck", "Tallowbeck Software", {}, {}, 0, true},
        {"as built", "letterQuillmarsh", "Quillmarsh", {}, {}, 0, true},
        {"another text", "letterQuillmarsh", "Quillmarsh II", {}, {}, 0, false},
        {"a dark desktop", "letterTallowbeck", "Tallowbeck Software", QColor(0x20, 0x20, 0x28),
         QColor(0xe8, 0xe8, 0xe0), 0, false},
        {"no such lettering", "letterNone", "Quillmarsh", {}, {}, 0, false},
        {"made taller: the text is centred in it", "letterQuillmarsh", "Quillmarsh", {}, {}, 12, true},
    };
    // Each case sets a Lettering beside a plain QLabel with the same text in the same window. Both
    // are sized by adjustSize and their grabs must match exactly, whether the picture is shown or
    // the text is drawn.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what + std::string(": ") + c.text.toStdString());
        QWidget window;
        // A default-built QColor is invalid, so the cases left as {} keep the window's own
        // palette.
        if (c.ground.isValid()) {
            QPalette p = window.palette();
            p.setColor(QPalette::Window, c.ground);
            p.setColor(QPalette::WindowText, c.ink);
            window.setPalette(p);
        }
        Lettering lettering(c.text, c.name, &window);
        QLabel label(c.text, &window);
        // The label takes the lettering's font so both measure the text alike and reach the same
        // size.
        label.setFont(lettering.font());
        lettering.adjustSize();
        label.adjustSize();
        EXPECT_EQ(lettering.ShowsPicture(), c.picture);
        // Both widgets grow by the same number of pixels. In the taller case the picture must
        // still be shown and still match the label's placement of the text.
        lettering.resize(lettering.width(), lettering.height() + c.taller);
        label.resize(label.width(), label.height() + c.taller);
        EXPECT_EQ(lettering.size(), label.size());
        EXPECT_TRUE(lettering.grab().toImage() == label.grab().toImage()) << "looks unlike its label";
    }
}

TEST_F(ScreenViews, ChooserShowsTheFieldsAndPassesClicksOn) {
    // Field 2 is chosen beforehand, so option 2 is the only one expected to be checked.
    program.g.Location = 2;
    program.ShowLocation();
    auto* v = View<frmLocationView>(program.Location());
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), "Choose Your Hunting Location!");
    EXPECT_EQ(v->size(), QSize(362, 377));
    EXPECT_LT(v->minimumSize().width(), v->maximumSize().width()) << "an ordinary, resizable frame";
    const QStringList captions{"Morning cornfield", "Midday wheatfield", "Afternoon millet field", "England field"};
    const QStringList limits{"Limit: 13 doves", "Limit: 15 doves", "Limit: 13 doves", "Limit: 20 doves"};
    const QRect previews[] = {QRect(15, 12, 164, 114), QRect(189, 12, 164, 114), QRect(15, 174, 164, 114),
                              QRect(189, 174, 164, 114)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(v->options[i]->text(), captions[i]);
        EXPECT_EQ(v->options[i]->isChecked(), i == 2) << i;
        // A width below the size hint would cut the caption short.
        EXPECT_GE(v->options[i]->width(), v->options[i]->sizeHint().width()) << "caption cut: " << i;
        EXPECT_LE(v->options[i]->geometry().right(), v->width());
        EXPECT_EQ(v->limits[i]->text(), limits[i]);
        EXPECT_EQ(v->previews[i]->geometry(), previews[i]) << i;
        EXPECT_EQ(v->previews[i]->frameShape(), QFrame::Box);
        // The limit sits under its option, inside the window.
        EXPECT_GT(v->limits[i]->y(), v->options[i]->y());
        EXPECT_LE(v->limits[i]->geometry().right(), v->width());
    }
    EXPECT_EQ(v->huntHere->text(), "&Hunt Here");
    EXPECT_EQ(v->huntHere->geometry(), QRect(273, 333, 79, 31));
    EXPECT_EQ(v->cancel->text(), "&Cancel");

    // A click on an option takes effect at once, in both the game's Location and the form's option
    // array, before either button is pressed.
    QTest::mouseClick(v->options[3], Qt::LeftButton);
    EXPECT_EQ(program.g.Location, 3);
    EXPECT_TRUE(program.Location()->optLocation[3].value);
    // Cancel undoes the click: Location returns to the 2 set at the start and the chooser's view
    // is closed.
    QTest::mouseClick(v->cancel, Qt::LeftButton);
    EXPECT_EQ(program.g.Location, 2) << "Cancel puts the opening field back";
    EXPECT_EQ(shell.ViewOf(*program.Location()), nullptr);
}

TEST_F(ScreenViews, ScoreWindowShowsTheFiguresWithTheNameSelected) {
    // The expected figures follow from these values: score 40 plus bonus 80 shows as 120, and 3
    // doves bagged from 8 shots is 37.5%, shown as 38%.
    program.g.Score = 40;
    program.g.ShotBonus = 80;
    program.g.DovesBagged = 3;
    program.g.ShotsFired = 8;
    program.g.DoublesCount = 1;
    program.g.HighScore = "9999";
    program.g.HighScoreName = "Ann";
    program.ShowFinalScore();
    auto* v = View<frmScoreView>(program.Score());
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), "Quillmarsh Final Score");
    EXPECT_EQ(v->size(), QSize(268, 299));
    EXPECT_EQ(v->score->text(), "120");
    EXPECT_EQ(v->singles->text(), " 3");
    EXPECT_EQ(v->doubles->text(), " 1");
    EXPECT_EQ(v->triples->text(), " 0");
    EXPECT_EQ(v->shotsFired->text(), " 8");
    EXPECT_EQ(v->percent->text(), " 38%");
    EXPECT_EQ(v->highScore->text(), " 9999");
    EXPECT_EQ(v->restart->text(), "&New Hunt");
    EXPECT_EQ(v->exit->text(), "E&xit");
    for (QLabel* l : {v->score, v->singles, v->percent, v->highScore}) EXPECT_LE(l->geometry().right(), v->width());
    EXPECT_LT(v->nameLabel->geometry().right(), v->name->x()) << "the caption runs into the name box";
    EXPECT_EQ(v->name->text(), "Ann");
    // The stored name starts fully selected, so the first keys typed replace it rather than append
    // to it.
    EXPECT_EQ(v->name->selectedText(), "Ann");
    EXPECT_EQ(v->focusWidget(), v->name) << "the name box holds the focus";
    // Typing replaces the selected name, and the core sees it.
    QTest::keyClicks(v->name, "Bo");
    // Each key reaches the core form's txtName at once, with no confirming step.
    EXPECT_EQ(program.Score()->txtName.text, "Bo");
}

// A name pasted from the clipboard stops where the settings file could no
// longer read it back; a key pressed at the bound adds nothing.
TEST_F(ScreenViews, ScoreNameBoxTakesNoMoreThanTheFileCarries) {
    program.g.HighScore = "9999";
    program.ShowFinalScore();
    auto* v = View<frmScoreView>(program.Score());
    ASSERT_NE(v, nullptr);
    // Three pastes are tried: exactly at the bound, one character past it, and far past it. Each
    // must leave exactly kHighScoreNameMaxChars characters in both the box and the core.
    for (int extra : {0, 1, 7000}) {
        // The box is emptied each round so the earlier paste does not count toward the bound.
        v->name->clear();
        QApplication::clipboard()->setText(QString(kHighScoreNameMaxChars + extra, QLatin1Char('p')));
        QTest::keyClick(v->name, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(v->name->text().size(), kHighScoreNameMaxChars) << "pasted " << extra << " past the bound";
        EXPECT_EQ(program.Score()->txtName.text, std::string(kHighScoreNameMaxChars, 'p')) << extra;
        // A key typed at the bound is refused, so the core still holds the pasted name unchanged.
        QTest::keyClick(v->name, Qt::Key_Z);
        EXPECT_EQ(program.Score()->txtName.text, std::string(kHighScoreNameMaxChars, 'p')) << extra;
    }
}

TEST_F(ScreenViews, NewHighScoreBoxComesBeforeTheScoreWindow) {
    // A score of 120 plus a bonus of 73 gives 193, which beats the stored 150, so the
    // congratulation box must appear.
    program.g.Score = 120;
    program.g.ShotBonus = 73;
    program.g.HighScore = "150";
    QString text, title;
    bool windowUp = true;
    OpenModal([&] { program.ShowFinalScore(); },
              [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        text = box->text();
        title = box->windowTitle();
        windowUp = shell.ViewOf(*program.Score()) != nullptr;
        box->accept();
    });
    EXPECT_EQ(title, "New High Score");
    EXPECT_EQ(text, "Congratulations, you beat the high score!\n\nYour Score: 193");
    EXPECT_FALSE(windowUp);
    auto* v = View<frmScoreView>(program.Score());
    ASSERT_NE(v, nullptr);
    // The window still shows the high score that stood before this game, 150, beside the new 193.
    EXPECT_EQ(v->highScore->text(), " 150");
    EXPECT_EQ(v->score->text(), "193");
}

TEST_F(ScreenViews, AboutBoxShowsTheVersionAndTheDoveFlies) {
    frmAboutView* v = nullptr;
    QString version, credit;
    int x0 = 0, x3 = 0;
    // Everything is checked inside the modal, while the about box is open. The values are copied
    // out, so the expectations after it closes still have them.
    OpenModal([&] { program.ShowAbout(); },  // returns when the box has closed
              [&] {
        v = View<frmAboutView>(program.About());
        ASSERT_NE(v, nullptr);
        version = v->version->text();
        credit = v->credit->text();
        x0 = v->dove->x();
        // Advancing the clock by 3 and syncing moves the dove. The x read before and after must
        // differ by the 600 layout units the expected value adds.
        program.clock.Advance(3);
        shell.SyncAll();
        x3 = v->dove->x();
        EXPECT_EQ(v->dove->size(), QSize(32, 32));
        EXPECT_EQ(v->size(), QSize(270, 209));
        EXPECT_NEAR(CentreX(v->version), Px(1575 + 420), 1);
        EXPECT_EQ(v->ret->text(), "&Return");
        // Clicking Return closes the box, which lets ShowAbout return.
        QTest::mouseClick(v->ret, Qt::LeftButton);
    });
    EXPECT_EQ(version, "Version 1.05");
    EXPECT_FALSE(credit.isEmpty());
    EXPECT_EQ(x0, -21);
    EXPECT_EQ(x3, Px(-315 + 600));
    // After the box has closed, its dove timer must be stopped.
    EXPECT_FALSE(program.About()->tmrDove.Enabled());
}

// Each window with an icon of its own carries both of its drawings, so a title
// bar's small icon is the 16-pixel drawing and not the large one shrunk.
TEST(WindowIcons, EachWindowCarriesItsOwnSmallAndLargeDrawing) {
    // The forms are built directly here and not opened through the program. Each view is made
    // alone, so only its icon is looked at.
    SoundDevice sound;
    QtDesktop desktop;
    QtShell shell(sound);
    Program program(shell, sound, desktop);
    struct Case {
        const char* window;
        std::function<std::unique_ptr<QWidget>()> make;
        const char* large;
        const char* small;
    };
    // The forms are declared before the cases, so the references the lambdas capture stay valid
    // while the views are built in the loop.
    frmSplash splash(program, shell, desktop);
    frmLocation location(program, shell);
    frmGame game(program, shell, sound, desktop);
    frmCustomize customize(program, shell);
    frmScoring scoring(program, shell);
    frmScore score(program, shell, desktop);
    frmGameWarden warden(program, shell);
    const std::vector<Case> cases{
        {"start-up", [&] { return std::make_unique<frmSplashView>(splash, shell); }, "iconSplash", "iconSplash16"},
        {"chooser", [&] { return std::make_unique<frmLocationView>(location, shell); }, "imgDove", "iconLocation16"},
        {"hunt", [&] { return std::make_unique<frmGameView>(game, shell); }, "imgDoveRight1", "iconGame16"},
        {"customize", [&] { return std::make_unique<frmCustomizeView>(customize, shell); }, "iconCustomize",
         "iconCustomize16"},
        {"scoring", [&] { return std::make_unique<frmScoringView>(scoring, shell); }, "iconScoring", "iconScoring16"},
        {"final score", [&] { return std::make_unique<frmScoreView>(score, shell); }, "iconScore", "iconScore16"},
        {"warden", [&] { return std::make_unique<frmGameWardenView>(warden, shell); }, "iconGameWarden",
         "iconGameWarden16"},
    };
    for (const Case& c : cases) {
        // The view is destroyed at the end of each pass, before the next one is built.
        const std::unique_ptr<QWidget> view = c.make();
        const QIcon icon = view->windowIcon();
        EXPECT_TRUE(icon.availableSizes().contains(QSize(16, 16))) << c.window;
        EXPECT_TRUE(icon.availableSizes().contains(QSize(32, 32))) << c.window;
        // Both sizes are compared pixel for pixel with their own cache pictures. A small icon
        // scaled down from the large drawing would fail here even though the 16-pixel size is
        // listed.
        EXPECT_EQ(icon.pixmap(QSize(16, 16)).toImage(), Picture(c.small).toImage()) << c.window;
        EXPECT_EQ(icon.pixmap(QSize(32, 32)).toImage(), Picture(c.large).toImage()) << c.window;
    }
}

// The first window's pictures come unpacked, stored as they are (a compressed
// copy would have to be inflated again), with the very pixels of their PNG files.
TEST(UnpackedPictures, ShowTheSamePixelsAsTheirPngFiles) {
    // Each listed picture must have an uncompressed .pixels resource. The picture the cache yields
    // must equal the decoded .png exactly.
    for (std::string_view name : kUnpackedPictures) {
        const QString base = QStringLiteral(":/pictures/") + QString::fromUtf8(name.data(), qsizetype(name.size()));
        const QResource unpacked(base + QStringLiteral(".pixels"));
        ASSERT_TRUE(unpacked.isValid()) << name;
        EXPECT_EQ(unpacked.compressionAlgorithm(), QResource::NoCompression) << name;
        const QPixmap png(base + QStringLiteral(".png"));
        ASSERT_FALSE(png.isNull()) << name;
        EXPECT_EQ(Picture(name).toImage(), png.toImage()) << name;
    }
}
