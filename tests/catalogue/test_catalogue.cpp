// The faces and the title lettering's record, as the program and the asset
// generator both use them: the faces the windows name map to installed ones,
// and the question a record asks fontconfig reads the same under any locale.

#include "catalogue/Faces.h"
#include "catalogue/LetteringTable.h"
#include "support/GuiApp.h"
#include "support/Locales.h"

#include <QByteArray>
#include <QFont>
#include <QFontInfo>
#include <QString>

#include <gtest/gtest.h>

#include <tuple>

namespace {

class Catalogue : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { qm::EnsureGuiApp(); }
};

TEST_F(Catalogue, WindowFontsMapToInstalledFaces) {
    qm::MapFonts();
    // The heavy cut of the display face: the package's faces all call
    // themselves "Bebas Neue", and the thin ones would otherwise win.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"Haettenschweiler", "Bebas Neue Bold", "Bebas Neue"},       {"Comic Sans MS", "Comic Neue", "Comic Neue"},
        {"Times New Roman", "Liberation Serif", "Liberation Serif"}, {"Arial", "Liberation Sans", "Liberation Sans"},
        {"MS Sans Serif", "Liberation Sans", "Liberation Sans"},
    };
    for (auto [asked, substitute, family] : cases) {
        SCOPED_TRACE(asked);
        // Qt keeps substitute names folded to lower case.
        EXPECT_EQ(QFont::substitutes(asked).value(0).toLower(), QString(substitute).toLower());
        EXPECT_TRUE(QFontInfo(QFont(asked, 12)).family().startsWith(QString(family)))
            << QFontInfo(QFont(asked, 12)).family().toStdString();
    }
    EXPECT_NE(QFontInfo(QFont("Haettenschweiler", 12)).styleName(), QString("Thin"));
}

// The generator writes a record under the builder's locale and the game reads
// it under the player's: the question to fontconfig holds its pixel size with
// a decimal point under any (14.25 points at 120 dpi are 23.75 pixels), and
// fontconfig, asked it again, agrees.
class LetteringUnderLocale : public qm::UnderLocale<Catalogue> {};
QM_UNDER_EVERY_LOCALE(LetteringUnderLocale);

TEST_P(LetteringUnderLocale, TheFontconfigQuestionHasADecimalPoint) {
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPointSizeF(14.25);
    font.setBold(true);
    const QByteArray part = qm::FontconfigRecord(font, 120);
    const QByteArray question = part.left(part.indexOf('\n'));
    EXPECT_TRUE(question.endsWith(":pixelsize=23.75")) << question.toStdString();
    EXPECT_TRUE(qm::FontconfigAgrees(part)) << part.toStdString();
}

}  // namespace
