#include "assets/Assets.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be expanded outside any namespace.
static void initEmbeddedResources() {
    Q_INIT_RESOURCE(qm_assets);
    Q_INIT_RESOURCE(qm_assets_2x);
}

namespace qm {

void InitAssets() { initEmbeddedResources(); }

}  // namespace qm
