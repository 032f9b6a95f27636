#include "forms/PictureTable.h"

#include <unordered_map>

namespace qm {

const PictureInfo* FindPicture(std::string_view name) {
    // Looked up on every dove tick: hash once, not a scan of the table.
    static const auto index = [] {
        std::unordered_map<std::string_view, const PictureInfo*> m;
        for (const auto& p : kPictures) m.emplace(p.name, &p);
        return m;
    }();
    auto it = index.find(name);
    return it == index.end() ? nullptr : it->second;
}

}  // namespace qm
