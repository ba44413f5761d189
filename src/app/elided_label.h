#pragma once
#include <QLabel>

namespace app {

// A label that shows as much of its text as fits, cut in the middle, and the
// whole text as its tool tip. It asks for no width of its own, so a long
// text (a path) never widens its layout.
class TElidedLabel : public QLabel {
 public:
  explicit TElidedLabel(QWidget* parent = nullptr);

  void SetWholeText(const QString& text);
  const QString& WholeText() const { return whole_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Elide();

  QString whole_;
};

}  // namespace app
