#include "platform/SoundDevice.h"

#include <QEvent>
#include <QWidget>

namespace qm {

namespace {

// Starts opening the sound on the first pointer entry into the widget it
// watches; the opening runs on the sound's own thread.
class SoundOpener : public QObject {
  public:
    SoundOpener(QObject* parent, Sound& sound) : QObject(parent), sound_(sound) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Enter) {
            sound_.Open();
            deleteLater();
        }
        return false;
    }

  private:
    Sound& sound_;
};

}  // namespace

void SoundDevice::PlaySound(const std::string& fileName) { sound_.Play(fileName); }

void SoundDevice::OpenOnEntry(QWidget* w) { w->installEventFilter(new SoundOpener(w, sound_)); }

}  // namespace qm
