#include "Assets.h"

#include <QFont>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Q_INIT_RESOURCE must be expanded outside any namespace.
static void initEmbeddedResources() {
    Q_INIT_RESOURCE(qm_assets);
    Q_INIT_RESOURCE(qm_assets_2x);
}

namespace qm {

void InitAssets() { initEmbeddedResources(); }

void MapFonts() {
    // Each name gets a fallback after its first choice, so a machine missing one
    // package still shows a face of about the right width and weight.
    QFont::insertSubstitutions(QStringLiteral("Haettenschweiler"),
                               {QStringLiteral("Bebas Neue Bold"), QStringLiteral("Bebas Neue"), QStringLiteral("Liberation Sans Narrow")});
    QFont::insertSubstitutions(QStringLiteral("Comic Sans MS"),
                               {QStringLiteral("Comic Neue"), QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    QFont::insertSubstitutions(QStringLiteral("Arial"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
}

}  // namespace qm
