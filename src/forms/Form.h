// A window of the game: its geometry in twips, its caption, and the load and
// unload steps its logic runs. Views attach to a form by name.
#pragma once

#include <string>

#include "forms/Controls.h"

namespace qm {

class Form {
  public:
    explicit Form(std::string name) : name_(std::move(name)) {}
    virtual ~Form() = default;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& Name() const { return name_; }

    std::string caption;
    int left = 0, top = 0, width = 0, height = 0;  // outer size, twips
    bool enabled = true;                           // takes input
    Pointer pointer = Pointer::Default;
    bool loaded = false;

  protected:
    // Centres the window on the window host's screen with its outer size.
    template <typename Host>
    void CentreOn(Host& windows) {
        auto s = windows.Screen();
        left = (s.widthTwips - width) / 2;
        top = (s.heightTwips - height) / 2;
    }

  private:
    std::string name_;
};

}  // namespace qm
