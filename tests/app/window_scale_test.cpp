// The window drawn smaller on a screen too small for its 1200 x 850: the
// scale chosen, the scaling of a widget tree, and the window built with it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "app/theme.h"
#include "app/window_scale.h"
#include "app/window_shape.h"
#include "app_fixture.h"
#include "view/vantrel.h"

namespace app_test {
namespace {

const QSize kDesign(1200, 850);

struct TScaleCase {
  const char* name;
  QSize available;
  double expected;
};

TEST(WindowScale, OneWhereTheWindowFitsElseTheLargestThatFits) {
  const TScaleCase cases[] = {
      {"1920 x 1080", {1920, 1080}, 1.0},
      {"exactly the window's size", {1200, 850}, 1.0},
      {"1366 x 768: the height decides", {1366, 768}, 768.0 / 850},
      {"1024 x 768: the width decides", {1024, 768}, 1024.0 / 1200},
      {"1280 x 800 less a 30-pixel panel", {1280, 770}, 770.0 / 850},
      {"800 x 600: the width decides", {800, 600}, 800.0 / 1200},
      {"wide but low", {3000, 425}, 0.5},
  };
  for (const TScaleCase& c : cases) {
    const double scale = app::WindowScale(kDesign, c.available);
    EXPECT_DOUBLE_EQ(scale, c.expected) << c.name;
    const QSize window = app::ScaledRect(QRect(QPoint(), kDesign), scale).size();
    EXPECT_LE(window.width(), c.available.width()) << c.name;
    EXPECT_LE(window.height(), c.available.height()) << c.name;
    // It fills the screen one way: no smaller than it has to be.
    EXPECT_TRUE(window.width() >= c.available.width() - 1 || window.height() >= c.available.height() - 1 ||
                window == kDesign)
        << c.name;
  }
}

TEST(WindowScale, ScaledNeighboursStayNeighbours) {
  // Three panels side by side across a 100-pixel parent, at scales that round differently.
  for (double scale : {0.5, 0.77, 0.853, 0.9035}) {
    const QRect a(0, 0, 33, 10), b(33, 0, 33, 10), c(66, 0, 34, 10);
    EXPECT_EQ(app::ScaledRect(a, scale).right() + 1, app::ScaledRect(b, scale).left()) << scale;
    EXPECT_EQ(app::ScaledRect(b, scale).right() + 1, app::ScaledRect(c, scale).left()) << scale;
    EXPECT_EQ(app::ScaledRect(c, scale).right() + 1, app::ScaledRect(QRect(0, 0, 100, 10), scale).width()) << scale;
  }
  EXPECT_EQ(app::ScaledRect(QRect(104, 80, 994, 684), 1.0), QRect(104, 80, 994, 684));
}

// A small window of real widgets: placed ones, ones a layout places, a menu.
TEST(WindowScale, ScalesPlacedWidgetsFontsAndLayoutsAndLeavesLayoutsToPlaceTheirs) {
  QWidget root;
  root.setFixedSize(400, 200);
  QFont font = root.font();
  font.setPixelSize(20);
  root.setFont(font);
  auto* button = new QPushButton(QStringLiteral("placed"), &root);
  button->setGeometry(100, 50, 200, 100);
  auto* box = new QWidget(&root);
  box->setGeometry(0, 0, 400, 40);
  box->setMinimumWidth(300);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->setSpacing(8);
  auto* label = new QLabel(QStringLiteral("laid out"));
  layout->addWidget(label);
  auto* menu = new QMenu(&root);
  menu->setFont(font);
  menu->setGeometry(500, 500, 120, 80);
  // A style sheet makes a widget it polishes keep the font it inherited.
  root.setStyleSheet(QStringLiteral("QPushButton { color: black; }"));
  button->ensurePolished();

  app::ScaleWidgetTree(&root, 0.5);

  EXPECT_EQ(root.size(), QSize(200, 100));
  EXPECT_EQ(root.minimumSize(), QSize(200, 100)) << "the fixed size is scaled too";
  EXPECT_EQ(root.maximumSize(), QSize(200, 100));
  EXPECT_EQ(button->geometry(), QRect(50, 25, 100, 50));
  EXPECT_EQ(button->font().pixelSize(), 10) << "an inherited font, polished by a style sheet, is scaled too";
  EXPECT_EQ(label->font().pixelSize(), 10);
  EXPECT_EQ(box->geometry(), QRect(0, 0, 200, 20));
  EXPECT_EQ(box->minimumWidth(), 150);
  EXPECT_EQ(layout->contentsMargins(), QMargins(5, 5, 5, 5));
  EXPECT_EQ(layout->spacing(), 4);
  root.show();
  layout->activate();
  EXPECT_EQ(label->geometry(), QRect(5, 5, 190, 10)) << "the layout places its own";
  EXPECT_EQ(menu->font().pixelSize(), 10);
  EXPECT_EQ(menu->geometry(), QRect(500, 500, 120, 80)) << "a window of its own keeps its place";
}

TEST(WindowScale, TheShapeScalesWithTheWindow) {
  EXPECT_EQ(app::RoundedWindowShape(1.0), app::RoundedWindowShape());
  const double scale = 1024.0 / 1200;
  const QRegion shape = app::RoundedWindowShape(scale);
  EXPECT_EQ(shape.boundingRect(), app::ScaledRect(QRect(QPoint(5, 4), QPoint(1194, 844)), scale));
  // The rounded corners cut the bounding rectangle's corners off.
  const QRect bounds = shape.boundingRect();
  for (QPoint corner : {bounds.topLeft(), bounds.topRight(), bounds.bottomLeft(), bounds.bottomRight()}) {
    EXPECT_FALSE(shape.contains(corner + (bounds.center() - corner) / 100));
  }
  EXPECT_TRUE(shape.contains(bounds.center()));
}

class SmallScreenWindow : public ThemedAppTest {};

// The content of the scroll area `control` lies in, if any (not the area's
// own bars and viewport): it may reach past the page and is seen through the
// area's viewport.
const QWidget* ScrollingColumnOf(const QWidget* control) {
  for (const QWidget* w = control->parentWidget(); w; w = w->parentWidget()) {
    const auto* area = qobject_cast<const QScrollArea*>(w);
    if (area && area->widget()->isAncestorOf(control)) return area->widget();
  }
  return nullptr;
}

// A control's rectangle in the window's coordinates.
QRect InWindow(const QWidget* control, const QWidget* window) {
  return QRect(control->mapTo(window, QPoint()), control->size());
}

void ExpectNear(const QRect& actual, const QRect& expected, const char* what) {
  for (auto [a, e] : {std::pair{actual.left(), expected.left()},
                      {actual.top(), expected.top()},
                      {actual.right(), expected.right()},
                      {actual.bottom(), expected.bottom()}}) {
    EXPECT_LE(std::abs(a - e), 1) << what << ": " << actual.x() << "," << actual.y() << " " << actual.width() << "x"
                                  << actual.height() << " where " << expected.x() << "," << expected.y() << " "
                                  << expected.width() << "x" << expected.height() << " was expected";
  }
}

// Opened on each screen of the test desktop: 1920 x 1080 (design size), 1366
// x 768 and 1024 x 768 (drawn smaller, whole on screen, every control in its
// designed place scaled alike).
TEST_F(SmallScreenWindow, IsDrawnSmallerToFitWithItsControlsInProportion) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  ASSERT_EQ(screens.size(), 3) << "the test desktop has three screens";
  for (int index = 0; index < 3; ++index) {
    SCOPED_TRACE(screens[index]->name().toStdString());
    openOnScreen = index;
    Open();
    const QRect available = screens[index]->availableGeometry();
    const double scale = form->Scale();
    EXPECT_DOUBLE_EQ(scale, app::WindowScale(kDesign, available.size()));
    EXPECT_EQ(scale<1.0, index> 0);
    form->show();
    form->YJSZClick(nullptr);  // the settings panel up
    EXPECT_TRUE(available.contains(form->frameGeometry())) << "the window is not whole on its screen";
    EXPECT_EQ(form->size(), app::ScaledRect(QRect(QPoint(), kDesign), scale).size());
    EXPECT_EQ(form->mask(), app::RoundedWindowShape(scale));
    EXPECT_EQ(form->Image1->pixmap().size(), form->size()) << "the device picture is drawn at the window's size";
    const int fontPixels = static_cast<int>(std::lround(11 * scale));
    EXPECT_EQ(form->font().pixelSize(), fontPixels);
    // The controls have the window's font, or (the view, the status bar) the
    // application's, scaled alike; so has the menu, a window of its own.
    EXPECT_EQ(form->PopupMenu1->font().pixelSize(), fontPixels);
    const double pointSize = QApplication::font().pointSizeF() * scale;
    for (const QWidget* control : form->findChildren<QWidget*>()) {
      if (control->window() != form.get()) continue;  // drop-down lists, made when first shown
      const QFont font = control->font();
      if (font.pixelSize() > 0) {
        EXPECT_EQ(font.pixelSize(), fontPixels) << control->objectName().toStdString();
      } else {
        EXPECT_NEAR(font.pointSizeF(), pointSize, 0.01) << control->objectName().toStdString();
      }
    }

    const struct {
      const QWidget* control;
      QRect design;  // in the window, or in its page for controls on a page
      const QWidget* in;
    } placed[] = {
        {form->SpeedButton1, {1104, 389, 70, 67}, form.get()},
        {form->Panel1, {104, 80, 994, 684}, form.get()},
        {form->Vantrel, {105, 81, 992, 682}, form.get()},
        {form->PageControl, {408, 144, 297, 449}, form.get()},
        {form->Button1, {93, 374, 97, 26}, form->TabSheet3},
        {form->tbDisplayInterval, {1, 123, 285, 29}, form->TabSheet3},
        {form->gbProgressControl, {8, 172, 273, 213}, form->TabSheet1},
        {form->tbProgress, {27, 174, 237, 29}, form->gbProgressControl},
    };
    for (const auto& p : placed) {
      ExpectNear(InWindow(p.control, p.in), app::ScaledRect(p.design, scale), qPrintable(p.control->objectName()));
    }
    // The right-aligned caption keeps its scaled right edge as its text changes.
    const int right = form->lblDisplayIntervalValue->geometry().right();
    EXPECT_LE(std::abs(right + 1 - static_cast<int>(std::lround(271 * scale))), 1);
    form->tbDisplayInterval->setValue(9500);
    EXPECT_EQ(form->lblDisplayIntervalValue->geometry().right(), right);

    // Every control shown lies inside the window, and inside the page it is
    // on; one in a scrolling column inside that column.
    for (int page = 0; page < form->PageControl->count(); ++page) {
      form->PageControl->setCurrentIndex(page);
      const QWidget* sheet = form->PageControl->widget(page);
      for (const QWidget* control : form->findChildren<QWidget*>()) {
        if (control->isWindow() || !control->isVisibleTo(form.get())) continue;
        const QWidget* column = ScrollingColumnOf(control);
        const QWidget* container = column ? column : sheet;
        if (!column) {
          EXPECT_TRUE(form->rect().contains(InWindow(control, form.get()))) << control->objectName().toStdString();
        }
        if (sheet->isAncestorOf(control)) {
          EXPECT_TRUE(container->rect().contains(InWindow(control, container)))
              << control->objectName().toStdString() << " overflows " << container->objectName().toStdString();
        }
      }
    }

    // Full screen covers the screen, and the view comes back into the frame.
    // The note's lettering is drawn at the window's scale in it, at full size
    // on the whole screen.
    form->Vantrel->ShowNote(QStringLiteral("note\n1 / 3"));
    const int noteInWindow = form->Vantrel->NoteRect().height();
    form->SetFullScreen(true);
    EXPECT_EQ(form->Vantrel->geometry(), screens[index]->geometry());
    const int noteFullScreen = form->Vantrel->NoteRect().height();
    EXPECT_LE(std::abs(noteInWindow - static_cast<int>(std::lround(noteFullScreen * scale))), 2)
        << noteInWindow << " in the window, " << noteFullScreen << " on the whole screen";
    form->SetFullScreen(false);
    EXPECT_EQ(form->Vantrel->geometry(), form->Panel1->contentsRect());
    EXPECT_EQ(form->Vantrel->NoteRect().height(), noteInWindow);
    form.reset();
  }
}

}  // namespace
}  // namespace app_test
