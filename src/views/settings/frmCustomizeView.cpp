#include "views/settings/frmCustomizeView.h"

#include <QGroupBox>
#include <QPointer>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QValidator>
#include <algorithm>
#include <optional>
#include <utility>

#include "settings/frmCustomize.h"

namespace qm {

namespace {

QGroupBox* Frame(QWidget* parent, const QString& caption, int left, int top, int width, int height) {
    auto* box = new QGroupBox(caption, parent);
    box->setGeometry(Px(left), Px(top), Px(width), Px(height));
    return box;
}

QLabel* AddCaption(QWidget* parent, const QString& text, int left, int top, const QString& tip = {}) {
    auto* l = new QLabel(text, parent);
    l->move(Px(left), Px(top));
    l->adjustSize();
    l->setToolTip(tip);
    return l;
}

// A read-only, borderless box that shows a value beside its slider.
QLineEdit* ValueBox(QWidget* parent, int left, int top, int width, int height, QPalette::ColorRole background) {
    auto* e = new QLineEdit(parent);
    e->setGeometry(Px(left), Px(top), Px(width), Px(height));
    e->setReadOnly(true);
    e->setFrame(false);
    e->setFocusPolicy(Qt::NoFocus);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, p.color(background));
    e->setPalette(p);
    return e;
}

QSlider* MakeSlider(QWidget* parent, const Slider& m, int left, int top, int width, int height, const QString& tip) {
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setGeometry(Px(left), Px(top), Px(width), Px(height));
    s->setRange(m.min, m.max);
    s->setSingleStep(m.smallStep);
    s->setPageStep(m.largeStep);
    s->setTickInterval(1);
    s->setTickPosition(QSlider::TicksBelow);
    s->setToolTip(tip);
    return s;
}

// A check box for its model; never narrower than its caption needs, so no
// caption is cut.
QCheckBox* CheckBoxFor(QWidget* parent, const CheckBox& m, int left, int top, int width, int height) {
    auto* c = new QCheckBox(QString::fromStdString(m.caption), parent);
    c->setGeometry(Px(left), Px(top), std::max(Px(width), c->sizeHint().width()),
                   std::max(Px(height), c->sizeHint().height()));
    return c;
}

// A number box held to the typing bound. Within the bound, Qt's own length
// limit does the work: a full box takes no more keys and a paste is cut to
// fit, with the caret and the undo history left alone. The program may show a
// longer text (" 100"); the limit then stays at that length, for changing it
// would reset the caret and the history, and the box enforces the bound on
// the player's edits itself: deleting is free, an edit that would leave the
// box too long is taken back by Qt, and what of it fits is put in again.
class NumberBox : public QLineEdit {
  public:
    static constexpr int kMax = frmCustomize::kNumberBoxMaxChars;

    explicit NumberBox(QWidget* parent) : QLineEdit(parent) {
        setMaxLength(kMax);
        setValidator(new Bound(*this));
        connect(this, &QLineEdit::textChanged, this, [this](const QString& t) {
            held_ = t;
            refused_.reset();
            if (t.size() > kMax && !longTexts_.contains(t)) longTexts_.append(t);
        });
    }

    // Shows the program's text whole, past the bound if need be.
    void Show(const QString& text) {
        longTexts_.clear();
        if (text.size() > kMax) longTexts_.append(text);
        held_ = text;
        setMaxLength(std::max<int>(maxLength(), text.size()));
        setText(text);
        setMaxLength(std::max<int>(kMax, text.size()));
    }

  protected:
    bool event(QEvent* e) override {
        PutBackWhatFits();                      // a refusal that came by another road (the context menu's Paste)
        const QPointer<QLineEdit> alive(this);  // an event may be the box's deletion
        const bool done = QLineEdit::event(e);
        if (alive) PutBackWhatFits();
        return done;
    }

  private:
    class Bound : public QValidator {
      public:
        explicit Bound(NumberBox& box) : QValidator(&box), box_(box) {}
        State validate(QString& input, int&) const override { return box_.Allows(input) ? Acceptable : Invalid; }

      private:
        NumberBox& box_;
    };

    // Whether the box may hold `input`: a text within the bound, one the box
    // held since the program filled it (undo and redo go back to those), or
    // the held text with characters only taken out.
    bool Allows(const QString& input) {
        if (input.size() <= kMax || longTexts_.contains(input) || OnlyDeletes(held_, input)) return true;
        refused_ = input;
        QTimer::singleShot(0, this, [this] { PutBackWhatFits(); });
        return false;
    }

    // After Qt has taken back a refused edit, restoring the selection and the
    // caret, puts in as much of what the edit added as the bound leaves room
    // for, as an edit of the player's own, so undo takes it back too.
    void PutBackWhatFits() {
        if (!refused_) return;
        const QString over = *std::exchange(refused_, std::nullopt);
        const QString now = text();
        const qsizetype at = hasSelectedText() ? selectionStart() : cursorPosition();
        const qsizetype cut = selectedText().size();
        const qsizetype added = over.size() - (now.size() - cut);
        const qsizetype room = kMax - (now.size() - cut);
        if (added <= 0 || room <= 0) return;
        // Only an edit that put text in at the caret, which is all the player can do.
        if (over.first(at) != now.first(at) || over.sliced(at + added) != now.sliced(at + cut)) return;
        insert(over.sliced(at, std::min(added, room)));
    }

    // Whether `after` is `before` with one run of characters taken out.
    static bool OnlyDeletes(const QString& before, const QString& after) {
        if (after.size() >= before.size()) return false;
        qsizetype head = 0;
        while (head < after.size() && after[head] == before[head]) ++head;
        return after.sliced(head) == before.last(after.size() - head);
    }

    QString held_;           // the text as the box last held it
    QStringList longTexts_;  // texts past the bound held since the program filled the box
    std::optional<QString> refused_;
};

}  // namespace

// Widgets are made in the dialog's tab order: the builders run in that order.
frmCustomizeView::frmCustomizeView(frmCustomize& form, QtShell& shell)
    : DialogView(shell, form.width, form.height, [&form] { form.Form_CloseBox(); }), form_(form) {
    setWindowTitle(QString::fromStdString(form.caption));
    setWindowIcon(WindowIcon("iconCustomize", "iconCustomize16"));
    BuildDoveFrame();
    BuildWardenFrame();
    BuildNumberBoxes();
    BuildCheckBoxes();
    // Not a default button: only a press of "&Return" (click, Space or its
    // access key) writes the settings file, never an Enter meant for a box.
    cmdReturn = AddButton(QString::fromStdString(form.cmdReturn.caption), 5355, 3510, 1185, 510,
                          [&form] { form.cmdReturn_Click(); });
    ConnectSliders();
    ConnectNumberBoxes();
    ConnectCheckBoxes();
}

void frmCustomizeView::BuildDoveFrame() {
    QGroupBox* doves = Frame(this, QStringLiteral("Dove Characteristics"), 90, 90, 3525, 2040);
    AddCaption(doves, QStringLiteral("Dove Frequency"), 225, 315);
    sldNumDoves = MakeSlider(doves, form_.sldNumDoves, 180, 540, 1185, 495,
                             QStringLiteral("For each tick on this slider, a dove has an \"X\" percent chance of "
                                            "appearing every \"Y\" seconds, based on the slider below."));
    txtFrequency = ValueBox(doves, 1440, 585, 1455, 240, QPalette::Window);
    // Wide enough for the longest word in the face the box has, which may be a
    // wider stand-in than the designed one; the frame has room to its right.
    int widest = 0;
    for (int v = form_.sldNumDoves.min; v <= form_.sldNumDoves.max; ++v)
        if (const char* word = frmCustomize::FrequencyWord(v))
            widest = std::max(widest, txtFrequency->fontMetrics().horizontalAdvance(QString::fromUtf8(word)));
    const int textMargins = 2 * 2 + 1;  // a frameless line edit's margins, and the cursor
    txtFrequency->resize(
        std::min(std::max(txtFrequency->width(), widest + textMargins), doves->width() - txtFrequency->x() - Px(90)),
        txtFrequency->height());
    AddCaption(doves, QStringLiteral("Dove may appear every X seconds"), 225, 1125);
    sldDoveAppear = MakeSlider(doves, form_.sldDoveAppear, 180, 1350, 2490, 630,
                               QStringLiteral("Doves may appear once every \"X\" seconds based on this slider"));
    txtAppear = ValueBox(doves, 2835, 1305, 330, 375, QPalette::Midlight);
    txtAppear->setAlignment(Qt::AlignCenter);
}

void frmCustomizeView::BuildWardenFrame() {
    QGroupBox* warden = Frame(this, QStringLiteral("Game Warden"), 90, 2205, 3525, 1230);
    AddCaption(warden, QStringLiteral("Chance of Game Warden catching violations"), 45, 360);
    sldGameWarden = MakeSlider(warden, form_.sldGameWarden, 45, 585, 1500, 450,
                               QStringLiteral("The chance that the Game Warden will catch such violations as "
                                              "unplugged shotguns, hunting over bait, or shooting more doves than "
                                              "is legal."));
    txtWarden = ValueBox(warden, 1620, 630, 450, 375, QPalette::Midlight);
}

void frmCustomizeView::BuildNumberBoxes() {
    QGroupBox* vars = Frame(this, QStringLiteral("Customizable Variables"), 3735, 90, 2805, 1395);
    const QString limitTip = QStringLiteral("Sets the legal limit of doves per hunt");
    const QString shellsTip = QStringLiteral("Allows you to set how many shotgun shells are in each box");
    const QString priceTip = QStringLiteral("Allows you to set the price of a box of shells");
    QLabel* limitCaption = AddCaption(vars, QStringLiteral("Dove Limit:"), 135, 270, limitTip);
    QLabel* shellsCaption = AddCaption(vars, QStringLiteral("Number of shells in a box:"), 135, 630, shellsTip);
    QLabel* priceCaption = AddCaption(vars, QStringLiteral("Price for a box of shells:"), 135, 990, priceTip);
    // The boxes stand in one column at their designed place, or just right of
    // the widest caption when the substitute face makes a caption wider.
    const int boxLeft = std::max({Px(2070), limitCaption->geometry().right() + 5, shellsCaption->geometry().right() + 5,
                                  priceCaption->geometry().right() + 5});
    auto numberBox = [&](int top, const QString& tip) {
        auto* e = new NumberBox(vars);
        // Wide enough for any three typed digits as the box shows them again
        // (" 999", "-99"), in the substitute face too: the text margins are
        // two pixels a side inside the frame, and one more for the cursor.
        const int frame = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e);
        const int fits = e->fontMetrics().horizontalAdvance(QStringLiteral(" 999")) + 2 * (frame + 2) + 1;
        e->setGeometry(boxLeft, Px(top), std::max(Px(350), fits), Px(330));
        e->setToolTip(tip);
        return e;
    };
    txtLimit = numberBox(225, {});
    txtLimit->setAlignment(Qt::AlignCenter);
    txtShells = numberBox(585, {});
    txtPrice = numberBox(945, {});
    txtLimit->setAccessibleName(QStringLiteral("Dove Limit"));
    txtShells->setAccessibleName(QStringLiteral("Number of shells in a box"));
    txtPrice->setAccessibleName(QStringLiteral("Price for a box of shells"));
}

void frmCustomizeView::BuildCheckBoxes() {
    QGroupBox* graphics = Frame(this, QStringLiteral("Graphics Options"), 3735, 1530, 2805, 1140);
    chkShotgun = CheckBoxFor(graphics, form_.chkShotgun, 135, 270, 2040, 240);
    chkShowEject = CheckBoxFor(graphics, form_.chkShowEject, 135, 540, 2040, 240);
    chkTree = CheckBoxFor(graphics, form_.chkTree, 135, 810, 2040, 240);

    QGroupBox* other = Frame(this, QStringLiteral("Other Options"), 3735, 2655, 2805, 780);
    chkPlugged = CheckBoxFor(other, form_.chkPlugged, 90, 270, 2670, 195);
    chkPlugged->setToolTip(
        QStringLiteral("State law requires shotguns to be plugged to hold no more than 3 shells when dove hunting."));
    chkSlowDoves = CheckBoxFor(other, form_.chkSlowDoves, 90, 495, 2490, 195);
    chkSlowDoves->setToolTip(QStringLiteral("Slow doves down to a crawl"));
}

void frmCustomizeView::ConnectSliders() {
    // A slider's value is the model's; both notifications follow every change
    // the player makes, by mouse or keyboard.
    auto slider = [this](QSlider* s, Slider& m, void (frmCustomize::*scroll)(), void (frmCustomize::*change)()) {
        connect(s, &QSlider::valueChanged, this, [this, &m, scroll, change](int v) {
            Dispatch([this, &m, v, scroll, change] {
                m.value = v;
                (form_.*scroll)();
                (form_.*change)();
            });
        });
    };
    slider(sldNumDoves, form_.sldNumDoves, &frmCustomize::sldNumDoves_Scroll, &frmCustomize::sldNumDoves_Change);
    slider(sldDoveAppear, form_.sldDoveAppear, &frmCustomize::sldDoveAppear_Scroll,
           &frmCustomize::sldDoveAppear_Change);
    slider(sldGameWarden, form_.sldGameWarden, &frmCustomize::sldGameWarden_Scroll,
           &frmCustomize::sldGameWarden_Change);
}

void frmCustomizeView::ConnectNumberBoxes() {
    auto text = [this](QLineEdit* e, std::string& m, void (frmCustomize::*changed)()) {
        connect(e, &QLineEdit::textEdited, this, [this, &m, changed](const QString& t) {
            Dispatch([this, &m, t, changed] {
                m = t.toStdString();
                (form_.*changed)();
            });
        });
    };
    text(txtLimit, form_.txtLimit, &frmCustomize::txtLimit_Change);
    text(txtShells, form_.txtShells, &frmCustomize::txtShells_Change);
    text(txtPrice, form_.txtPrice, &frmCustomize::txtPrice_Change);
}

void frmCustomizeView::ConnectCheckBoxes() {
    // Every change of the box but the program's own (Sync blocks those): a
    // click, a key, and an assistive tool's Toggle, which is no click.
    auto click = [this](QCheckBox* c, CheckBox& m, void (frmCustomize::*clicked)()) {
        connect(c, &QCheckBox::toggled, this, [this, &m, clicked](bool on) {
            Dispatch([this, &m, on, clicked] {
                m.checked = on;
                (form_.*clicked)();
            });
        });
    };
    click(chkShotgun, form_.chkShotgun, &frmCustomize::chkShotgun_Click);
    click(chkShowEject, form_.chkShowEject, &frmCustomize::chkShowEject_Click);
    click(chkTree, form_.chkTree, &frmCustomize::chkTree_Click);
    click(chkPlugged, form_.chkPlugged, &frmCustomize::chkPlugged_Click);
    click(chkSlowDoves, form_.chkSlowDoves, &frmCustomize::chkSlowDoves_Click);
}

void frmCustomizeView::Sync() {
    // Values set here come from the model: they raise no notification.
    auto slider = [](QSlider* s, const Slider& m) {
        const QSignalBlocker block(s);
        s->setValue(m.value);
    };
    slider(sldNumDoves, form_.sldNumDoves);
    slider(sldDoveAppear, form_.sldDoveAppear);
    slider(sldGameWarden, form_.sldGameWarden);
    auto text = [](QLineEdit* e, const std::string& m) {
        const QString t = QString::fromStdString(m);
        if (e->text() != t) e->setText(t);
    };
    text(txtFrequency, form_.txtFrequency);
    text(txtAppear, form_.txtAppear);
    text(txtWarden, form_.txtWarden);
    auto number = [this](QLineEdit* e, const std::string& m) {
        auto [known, first] = known_.try_emplace(e, m);
        if (!first && known->second == m) return;
        known->second = m;
        const QString t = QString::fromStdString(m);
        if (e->text() != t) static_cast<NumberBox*>(e)->Show(t);
    };
    number(txtLimit, form_.txtLimit);
    number(txtShells, form_.txtShells);
    number(txtPrice, form_.txtPrice);
    for (auto [c, m] : {std::pair{chkShotgun, &form_.chkShotgun}, std::pair{chkShowEject, &form_.chkShowEject},
                        std::pair{chkTree, &form_.chkTree}, std::pair{chkPlugged, &form_.chkPlugged},
                        std::pair{chkSlowDoves, &form_.chkSlowDoves}}) {
        const QSignalBlocker block(c);
        c->setChecked(m->checked);
    }
}

}  // namespace qm
