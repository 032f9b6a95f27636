#include "views/hunt/frmGameView.h"

#include <QAction>
#include <QCloseEvent>
#include <QFont>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <vector>

#include "catalogue/Faces.h"
#include "hunt/frmGame.h"
#include "platform/PictureCache.h"

namespace qm {

namespace {

Qt::CursorShape Cursor(Pointer p) {
    switch (p) {
        case Pointer::Crosshair: return Qt::CrossCursor;
        case Pointer::NoDrop: return Qt::ForbiddenCursor;
        case Pointer::Arrow:
        case Pointer::Default: break;
    }
    return Qt::ArrowCursor;
}

QFont SansSerif825(bool bold) {
    QFont f(InstalledFace(QStringLiteral("MS Sans Serif")));
    f.setPointSizeF(8.25);
    f.setBold(bold);
    return f;
}

QRect PxRect(int left, int top, int width, int height) { return QRect(Px(left), Px(top), Px(width), Px(height)); }

// A control on the window's surface lies above the field: a press on it stays
// with it (Qt passes presses a label or a disabled button ignores on to the
// parent, which would fire the gun), and it shows the ordinary arrow.
template <typename W>
W* OwnControl(W* w) {
    w->setAttribute(Qt::WA_NoMousePropagation);
    w->setCursor(Qt::ArrowCursor);
    return w;
}

}  // namespace

// The field and everything on the window's surface below the menu bar.
class FieldWidget : public QWidget {
  public:
    FieldWidget(frmGame& form, frmGameView& view) : QWidget(&view), form_(form), view_(view) {
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFixedSize(frmGameView::kClientWidth, frmGameView::kClientHeight);
        setAccessibleName(QStringLiteral("Hunting field"));
    }

    // Repaints only what moved, appeared or vanished since the last sync, and
    // shows the pointer the core decides for where the mouse rests.
    void Sync() {
        std::vector<Sprite> now;
        const auto stack = form_.Stack();
        for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
            const Image& img = **it;
            if (!img.visible || img.picture.empty()) continue;
            const Rect b = img.Bounds();
            if (b.left >= form_.width) continue;  // parked beyond the right edge
            now.push_back({&Picture(img.picture), QRect(Px(b.left), Px(b.top), Px(b.width), Px(b.height))});
        }
        if (form_.picture != background_) {
            background_ = form_.picture;
            update();
        } else if (now != sprites_) {
            // Where a sprite was or now is, unless it stayed as it was; the paint
            // then draws every sprite that meets that region, in stacking order.
            QRegion dirty;
            for (const Sprite& s : sprites_)
                if (std::find(now.begin(), now.end(), s) == now.end()) dirty += s.rect;
            for (const Sprite& s : now)
                if (std::find(sprites_.begin(), sprites_.end(), s) == sprites_.end()) dirty += s.rect;
            update(dirty);
        }
        sprites_ = std::move(now);
        if (hasMouse_) setCursor(Cursor(form_.PointerAt(Twips(mouse_.x()), Twips(mouse_.y()))));
    }

  protected:
    void paintEvent(QPaintEvent* e) override {
        // Qt has already clipped the painter to the dirty region.
        QPainter painter(this);
        const QPixmap& bg = Picture(background_);
        const QRect bgRect(QPoint(0, 0), bg.deviceIndependentSize().toSize());
        // An opaque background is copied, not blended: the bulk of every frame.
        if (!bg.hasAlphaChannel()) painter.setCompositionMode(QPainter::CompositionMode_Source);
        else painter.fillRect(bgRect, palette().window());
        // Rectangle by rectangle: one tall copy clipped to a scattered region
        // would be spread over the raster engine's worker threads, waking
        // them on every frame for a few small squares.
        const qreal dpr = bg.devicePixelRatio();
        for (const QRect& r : e->region()) {
            const QRect part = r & bgRect;
            if (!part.isEmpty())
                painter.drawPixmap(part, bg, QRectF(QPointF(part.topLeft()) * dpr, QSizeF(part.size()) * dpr));
        }
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        // The window's colour only where the background does not reach.
        if (!bgRect.contains(e->rect()))
            for (const QRect& r : e->region() - bgRect) painter.fillRect(r, palette().window());
        for (const Sprite& s : sprites_)
            if (e->region().intersects(s.rect)) painter.drawPixmap(s.rect.topLeft(), *s.pixmap);
        if (auto& probe = frmGameView::FieldProbe().painted) probe();
    }

    void mouseMoveEvent(QMouseEvent* e) override {
        mouse_ = e->position().toPoint();
        hasMouse_ = true;
        view_.Dispatch([&] { form_.Field_MouseMove(Twips(mouse_.x()), Twips(mouse_.y())); });
    }

    void leaveEvent(QEvent*) override { hasMouse_ = false; }

    // The second press of a double click is a double click, not one more press:
    // Qt would otherwise hand it to mousePressEvent and fire or click again.
    void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }

    void mousePressEvent(QMouseEvent* e) override {
        MouseButton b;
        switch (e->button()) {
            case Qt::LeftButton: b = MouseButton::Left; break;
            case Qt::RightButton: b = MouseButton::Right; break;
            case Qt::MiddleButton: b = MouseButton::Middle; break;
            default: return;
        }
        if (auto& probe = frmGameView::FieldProbe().pressed) probe();
        mouse_ = e->position().toPoint();
        hasMouse_ = true;
        view_.Dispatch([&] { form_.Field_MouseDown(b, Twips(mouse_.x()), Twips(mouse_.y())); });
    }

  private:
    struct Sprite {
        const QPixmap* pixmap;
        QRect rect;
        bool operator==(const Sprite& o) const { return pixmap == o.pixmap && rect == o.rect; }
    };
    frmGame& form_;
    frmGameView& view_;
    std::string background_;
    std::vector<Sprite> sprites_;
    QPoint mouse_;
    bool hasMouse_ = false;
};

// One panel of the status bar: a bevelled label that reports clicks.
class StatusPanelLabel : public QLabel {
  public:
    StatusPanelLabel(QWidget* parent, std::function<void()> onClick) : QLabel(parent), onClick_(std::move(onClick)) {
        setFont(SansSerif825(false));
        setLineWidth(1);
        setIndent(3);
    }

  protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) onClick_();
    }

  private:
    std::function<void()> onClick_;
};

frmGameView::frmGameView(frmGame& form, QtShell& shell) : form_(form), shell_(shell) {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowIcon(WindowIcon("imgDoveRight1", "iconGame16"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The hunt is where sounds play. Opening the device takes a sound server
    // some milliseconds the first shot should not wait for, and loads SDL's
    // libraries, which a hunt left to itself does not need: so it opens as
    // the pointer first comes over the hunt window, before any aim or press.
    shell_.Sound().OpenOnEntry(this);
    // Made in this order, which is also the order the keyboard visits them.
    BuildMenus();
    BuildField();
    BuildButtons();
    BuildStatusBar();
    setFixedSize(sizeHint());
    Sync();
}

void frmGameView::BuildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    QAction* exit = file->addAction(QStringLiteral("E&xit"));
    exit->setShortcut(Qt::Key_F4);
    connect(exit, &QAction::triggered, this, [this] { Dispatch([this] { form_.mnuFileExit_Click(); }); });

    QMenu* game = menuBar()->addMenu(QStringLiteral("&Game"));
    mnuSoundOn_ = game->addAction(QStringLiteral("Sound"));
    mnuSoundOn_->setCheckable(true);
    mnuSoundOn_->setShortcut(Qt::Key_F2);
    connect(mnuSoundOn_, &QAction::triggered, this, [this] { Dispatch([this] { form_.mnuSoundOn_Click(); }); });
    QAction* score = game->addAction(QStringLiteral("High Score"));
    score->setShortcut(Qt::Key_F5);
    connect(score, &QAction::triggered, this, [this] { Dispatch([this] { form_.mnuScore_Click(); }); });
    game->addSeparator();
    QAction* customize = game->addAction(QStringLiteral("&Customize"));
    connect(customize, &QAction::triggered, this, [this] { Dispatch([this] { form_.mnuGameCustomize_Click(); }); });

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    QAction* readMe = help->addAction(QStringLiteral("&Read Me"));
    readMe->setShortcut(Qt::Key_F1);
    connect(readMe, &QAction::triggered, this, [this] { Dispatch([this] { form_.mnuReadMe_Click(); }); });
    help->addSeparator();
    QAction* about = help->addAction(QStringLiteral("&About"));
    connect(about, &QAction::triggered, this, [this] { Dispatch([this] { form_.mnuAbout_Click(); }); });
}

// The field, and the pictures and the message line that lie on it.
void frmGameView::BuildField() {
    field_ = new FieldWidget(form_, *this);
    setCentralWidget(field_);

    for (int i = 0; i < frmGame::kShellSlots; ++i) {
        const Image& m = form_.pctShell[i];
        pctShell_[i] = OwnControl(new QLabel(field_));
        pctShell_[i]->setGeometry(PxRect(m.Bounds().left, m.Bounds().top, m.width, m.height));
        pctShell_[i]->setPixmap(Picture(m.picture));
        pctShell_[i]->setAccessibleName(QStringLiteral("Loaded shell"));
    }
    pctCheater_ = OwnControl(new QLabel(field_));
    pctCheater_->setGeometry(PxRect(form_.pctCheater.Bounds().left, form_.pctCheater.Bounds().top,
                                    form_.pctCheater.width, form_.pctCheater.height));
    pctCheater_->setPixmap(Picture(form_.pctCheater.picture));
    pctCheater_->setAccessibleName(QStringLiteral("Cheater"));

    lblMessage_ = OwnControl(new QLabel(field_));
    lblMessage_->setFont(SansSerif825(true));
    lblMessage_->move(Px(form_.lblMessage.left), Px(form_.lblMessage.top));
    lblMessage_->setVisible(false);  // blank until a message comes
}

void frmGameView::BuildButtons() {
    const auto place = [](QPushButton* b, const Button& m) {
        b->setGeometry(PxRect(m.left, m.top, m.width, m.height));
        return b;
    };
    cmdLoad_ = place(OwnControl(new QPushButton(field_)), form_.cmdLoad);
    cmdLoad_->setIcon(QIcon(Picture("pctShell")));
    cmdLoad_->setIconSize(QSize(20, 20));
    cmdLoad_->setAccessibleName(QStringLiteral("Load"));
    cmdLoad_->setToolTip(QStringLiteral("Load a shell"));
    cmdLoad_->setFocusPolicy(Qt::TabFocus);
    connect(cmdLoad_, &QPushButton::clicked, this, [this] { Dispatch([this] { form_.cmdLoad_Click(); }); });

    cmdBuy_ = place(OwnControl(new QPushButton(field_)), form_.cmdBuy);
    connect(cmdBuy_, &QPushButton::clicked, this, [this] { Dispatch([this] { form_.cmdBuy_Click(); }); });

    cmdExit_ = place(OwnControl(new QPushButton(field_)), form_.cmdExit);
    connect(cmdExit_, &QPushButton::clicked, this, [this] { Dispatch([this] { form_.cmdExit_Click(); }); });
}

void frmGameView::BuildStatusBar() {
    // Status bar: six bevelled panels docked at the bottom. The bar spans the
    // whole width below the panels, so a press right of the last one is the
    // bar's too.
    sbrStatus_ = OwnControl(new QWidget(field_));
    sbrStatus_->setGeometry(0, Px(frmGame::kStatusBarTop), kClientWidth, Px(frmGame::kStatusBarHeight));
    int x = 0;
    for (int i = 0; i < frmGame::kStatusPanels; ++i) {
        panels_[i] = OwnControl(
            new StatusPanelLabel(field_, [this, i] { Dispatch([this, i] { form_.sbrStatus_PanelClick(i + 1); }); }));
        // Round the running edge, so the six panels fill 9500 twips exactly.
        int edge = 0;
        for (int k = 0; k <= i; ++k) edge += form_.sbrStatus[k].width;
        const int right = PxRounded(edge);
        panels_[i]->setGeometry(x, Px(frmGame::kStatusBarTop), right - x, Px(frmGame::kStatusBarHeight));
        x = right;
    }
}

frmGameView::Probe& frmGameView::FieldProbe() {
    static Probe probe;
    return probe;
}

QLabel* frmGameView::Panel(int i) const { return panels_[i]; }

QWidget* frmGameView::Field() const { return field_; }

template <typename F>
void frmGameView::Dispatch(F&& handler) {
    shell_.Dispatch(std::forward<F>(handler));
}

void frmGameView::Sync() {
    setWindowTitle(QString::fromStdString(form_.caption));
    setEnabled(form_.enabled);
    mnuSoundOn_->setChecked(form_.mnuSoundOn.checked);
    for (int i = 0; i < frmGame::kShellSlots; ++i) pctShell_[i]->setVisible(form_.pctShell[i].visible);
    pctCheater_->setVisible(form_.pctCheater.visible);
    const QString msg = QString::fromStdString(form_.lblMessage.caption);
    if (lblMessage_->text() != msg) {
        lblMessage_->setText(msg);
        lblMessage_->adjustSize();
        lblMessage_->setAccessibleName(msg);
        // Sized to its text: a blank label covers nothing and takes no press.
        lblMessage_->setVisible(!msg.isEmpty());
    }
    auto syncButton = [](QPushButton* b, const Button& m) {
        const QString caption = QString::fromStdString(m.caption);
        if (b->text() != caption) {
            b->setText(caption);
            // "&Finish Hunt" and the "&File" menu share Alt+F; as on the classic
            // desktop the menu takes it, and the button keeps its underline.
            if (b->shortcut() == QKeySequence(Qt::ALT | Qt::Key_F)) b->setShortcut(QKeySequence());
        }
        b->setEnabled(m.enabled);
        b->setVisible(m.visible);
    };
    syncButton(cmdLoad_, form_.cmdLoad);
    syncButton(cmdBuy_, form_.cmdBuy);
    syncButton(cmdExit_, form_.cmdExit);
    for (int i = 0; i < frmGame::kStatusPanels; ++i) {
        const QString text = QString::fromStdString(form_.sbrStatus[i].text);
        if (panels_[i]->text() != text) {
            panels_[i]->setText(text);
            panels_[i]->setAccessibleName(text);
        }
        // Only a real change: a new frame style repaints the panel every time.
        const int style = QFrame::Panel | (form_.sbrStatus[i].bevel == Bevel::Sunken ? QFrame::Sunken : QFrame::Raised);
        if (panels_[i]->frameStyle() != style) panels_[i]->setFrameStyle(style);
    }
    field_->Sync();
}

void frmGameView::closeEvent(QCloseEvent* e) {
    // The window system closed it: it unloads and opens nothing else.
    shell_.HandleClose(this, e, [this] { form_.Form_CloseBox(); });
}

}  // namespace qm
