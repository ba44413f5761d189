// Full screen: the view leaves the device frame and covers the screen the window is on
// above other windows, without background picture, frame, hint or pointer.
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTabWidget>
#include <QWindow>

#include "app/Uphoto.h"
#include "app/window_system.h"
#include "view/vantrel.h"

namespace app {

// The screen that holds most of the window: where a person sees it.
QScreen* TPhotosform::WindowScreen() const {
  QScreen* most = QGuiApplication::primaryScreen();
  qint64 mostArea = 0;
  for (QScreen* screen : QGuiApplication::screens()) {
    const QRect shared = screen->geometry() & frameGeometry();
    const qint64 area = qint64(shared.width()) * shared.height();
    if (area > mostArea) {
      most = screen;
      mostArea = area;
    }
  }
  return most;
}

bool TPhotosform::IsFullScreen() const { return Vantrel->Align() == view::alNone; }

void TPhotosform::SetVantrelShowHint(bool show) {
  vantrelShowHint_ = show;
  Vantrel->setToolTip(show ? VantrelHint() : QString());
}

void TPhotosform::SetFullScreen(bool Active) {
  if (Active && !IsFullScreen()) {
    Vantrel->setFocus();
    Vantrel->SetAlign(view::alNone);
    Vantrel->SetBgMode(view::bmNone);
    Vantrel->SetFrameWidth(0);
    SetVantrelShowHint(false);
    Vantrel->SetLetteringScale(1.0);  // the screen's own size, however small the window is drawn
    // A window of its own that still belongs to Panel1, so that its keys pass
    // through the window's key preview and it goes with the window. It is
    // placed by us alone: a window manager that framed it would, on letting
    // it go again, move and size it back to its frame inside Panel1.
    const QRect screen = WindowScreen()->geometry();
    Vantrel->setParent(
        Panel1, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint);
    Vantrel->setGeometry(screen);
    // A Wayland client cannot put its window at 0, 0: it asks the compositor
    // to show it full screen on the output.
    if (RunsOnWayland()) {
      Vantrel->showFullScreen();
    } else {
      Vantrel->show();
    }
    Vantrel->raise();
    Vantrel->activateWindow();
    Vantrel->setFocus();
    cursorDisplay_.Show(false);
  } else if (!Active && IsFullScreen()) {
    Vantrel->setParent(Panel1, Qt::Widget);
    Vantrel->setWindowState(Vantrel->windowState() & ~Qt::WindowFullScreen);
    Vantrel->SetAlign(view::alClient);
    Vantrel->setGeometry(Panel1->contentsRect());
    Vantrel->show();
    // Back at the bottom of Panel1, below the settings panel and the status
    // bar. The view's native window comes back on top of its siblings' windows,
    // and QWidget::lower restacks only the widget, not a native child window.
    Vantrel->lower();
    if (QWindow* window = Vantrel->windowHandle()) window->lower();
    Vantrel->SetBgMode(SelectedBackgroundMode());
    Vantrel->SetFrameWidth(settings_.Get(&TStartSettings::FrameWidth));
    SetVantrelShowHint(true);
    Vantrel->SetLetteringScale(scale_);
    cursorDisplay_.Show(true);
    activateWindow();
  } else {
    return;
  }
  // A photo composed for the view's size (the fill placements) is composed
  // anew for the size it has now.
  if (settings_.Get(&TStartSettings::FillPlacement) != kPlacementOfCheckBoxes) PlaceNextPhotoAgain();
}

void TPhotosform::VantrelDblClick(QObject*) { SetFullScreen(!IsFullScreen()); }

void TPhotosform::N2Click(QObject*) { SetFullScreen(!IsFullScreen()); }

void TPhotosform::FormKeyDown(QObject*, int& Key, Qt::KeyboardModifiers) {
  if (Key == Qt::Key_Escape && IsFullScreen()) {
    SetFullScreen(false);
    Key = 0;
  }
}

}  // namespace app
