// Small models of the controls a window holds. The core decides everything on
// these; the Qt views only copy them to widgets and paint them.
#pragma once

#include <string>
#include <string_view>

#include "forms/PictureTable.h"
#include "forms/Twips.h"

namespace qm {

enum class Pointer { Default, Arrow, Crosshair, NoDrop };

enum class MouseButton { Left = 1, Right = 2, Middle = 4 };

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    bool Contains(int x, int y) const { return x >= left && x < left + width && y >= top && y < top + height; }
};

// An image or a self-sizing picture box: takes the size of its picture.
struct Image {
    std::string name;
    double left = 0;  // single precision in the rules: moves accumulate fractions
    double top = 0;
    int width = 0;
    int height = 0;
    bool visible = true;
    std::string_view picture;  // a name in the picture table (static storage), empty for none
    std::string tag;
    Pointer pointer = Pointer::Default;

    Image() = default;
    Image(std::string n, double l, double t, std::string_view pic, bool vis)
        : name(std::move(n)), left(l), top(t), visible(vis) {
        SetPicture(pic);
    }

    // Shows a picture of the table and takes its size; a name the table lacks
    // shows nothing and keeps the size.
    void SetPicture(std::string_view pic) {
        if (const PictureInfo* p = FindPicture(pic)) SetPicture(*p);
        else picture = {};
    }
    void SetPicture(const PictureInfo& p) {
        picture = p.name;
        width = p.width * kTwipsPerPixel;
        height = p.height * kTwipsPerPixel;
    }
    void Move(double l, double t) {
        left = l;
        top = t;
    }
    // Screen rounding: whole twips of the model, as the window system keeps them.
    Rect Bounds() const { return {static_cast<int>(left), static_cast<int>(top), width, height}; }
};

struct Button {
    std::string caption;
    bool enabled = true;
    bool visible = true;
    int left = 0, top = 0, width = 0, height = 0;  // twips
};

// A label whose width and height are 0 takes the size of its text.
struct Label {
    std::string caption;
    bool visible = true;
    int left = 0, top = 0, width = 0, height = 0;  // twips
};

struct MenuItem {
    std::string caption;
    bool checked = false;
    bool enabled = true;
};

struct CheckBox {
    std::string caption;
    bool checked = false;
};

// A horizontal slider with a tick at every whole value.
struct Slider {
    int min = 0, max = 10, smallStep = 1, largeStep = 5;
    int value = 0;
};

enum class Bevel { Sunken, Raised };

struct StatusPanel {
    std::string text;
    Bevel bevel = Bevel::Sunken;
    int width = 0;  // twips
};

}  // namespace qm
