#include "app/qt_dialogs.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStandardPaths>
#include <QToolButton>

#include "app/export_video_dialog.h"
#include "app/file_dialog_columns.h"
#include "app/picture_dialog.h"
#include "platform/printable_text.h"

namespace app {
namespace {

QMessageBox::StandardButton ToQt(TMessageButton button) {
  switch (button) {
    case TMessageButton::Ok: return QMessageBox::Ok;
    case TMessageButton::Cancel: return QMessageBox::Cancel;
    case TMessageButton::Close: return QMessageBox::Close;
    case TMessageButton::Yes: return QMessageBox::Yes;
    case TMessageButton::No: return QMessageBox::No;
  }
  return QMessageBox::Ok;
}

QMessageBox::Icon ToQt(TMessageIcon icon) {
  switch (icon) {
    case TMessageIcon::None: return QMessageBox::NoIcon;
    case TMessageIcon::Information: return QMessageBox::Information;
    case TMessageIcon::Warning: return QMessageBox::Warning;
    case TMessageIcon::Error: return QMessageBox::Critical;
  }
  return QMessageBox::NoIcon;
}

// Centres a dialog on the monitor that holds its owner (the primary one
// without an owner); Qt keeps a position set before exec().
void CentreOnOwnerScreen(QDialog& dialog, QWidget* owner) {
  QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  dialog.adjustSize();
  QRect frame = dialog.frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  dialog.move(frame.topLeft());
}

// Where a file dialog starts: `folder` when it exists, else the toolkit's choice.
QString ExistingFolderOrNone(const QString& folder) {
  return !folder.isEmpty() && QDir(folder).exists() ? folder : QString();
}

// Shows a file dialog of the program's size on its owner's screen; the path
// chosen, or nothing.
std::optional<QString> RunFileDialog(QFileDialog& dialog, QWidget* owner) {
  dialog.resize(720, 440);
  FitFileColumns(dialog);
  CentreOnOwnerScreen(dialog, owner);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

// A window manager writes the title in the frame beside its buttons and cuts
// what does not fit: a short question under a long title ("Leave the
// album?" under "A friendly reminder") would lose the title's middle. The
// box is made wide enough for the title and room for the frame's buttons.
void KeepTitleWhole(QMessageBox& box) {
  constexpr int kFrameButtonsRoom = 160;  // icon, and iconify, maximise, close at about 30 pixels each
  QFont titleFont = box.font();  // frames write titles in bold, often larger
  titleFont.setBold(true);
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
  const int wanted = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + kFrameButtonsRoom;
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                grid->columnCount());
}

}  // namespace

TMessageButton TQtDialogs::Message(QWidget* owner, const TMessage& message) {
  // Texts may hold file names: shown as plain text (never as markup), their
  // control characters escaped.
  const QString text = QString::fromStdString(platform::PrintableText(message.Text.toStdString(), true));
  QMessageBox box(ToQt(message.Icon), message.Title, text, QMessageBox::NoButton, owner);
  box.setTextFormat(Qt::PlainText);
  std::vector<std::pair<QAbstractButton*, TMessageButton>> buttons;
  for (TMessageButton button : message.Buttons) buttons.emplace_back(box.addButton(ToQt(button)), button);
  KeepTitleWhole(box);
  box.exec();
  for (const auto& [widget, button] : buttons) {
    if (box.clickedButton() == widget) return button;
  }
  // Closed by Escape or the window manager: the last button answers (No, Cancel, Close).
  return message.Buttons.empty() ? TMessageButton::Cancel : message.Buttons.back();
}

std::optional<QString> TQtDialogs::ChooseFolder(QWidget* owner, const QString& title, const QString& initialFolder) {
  QFileDialog dialog(owner, title, ExistingFolderOrNone(initialFolder));
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog | QFileDialog::ReadOnly);
  // Choosing, not making: the chooser offers no button to create a folder.
  if (auto* newFolder = dialog.findChild<QToolButton*>(QStringLiteral("newFolderButton"))) newFolder->hide();
  const std::optional<QString> folder = RunFileDialog(dialog, owner);
  if (!folder) return std::nullopt;
  return QDir::cleanPath(*folder);
}

std::optional<QString> TQtDialogs::OpenPicture(QWidget* owner, const TOpenPictureRequest& request) {
  TPictureOpenDialog dialog(owner, request);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

std::optional<QString> TQtDialogs::OpenFile(QWidget* owner, const TOpenFileRequest& request) {
  QFileDialog dialog(owner, request.Title, ExistingFolderOrNone(request.InitialFolder));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setNameFilters(request.Filters);
  return RunFileDialog(dialog, owner);
}

std::optional<QColor> TQtDialogs::ChooseColor(QWidget* owner, const QColor& initial) {
  const QColor chosen = QColorDialog::getColor(initial, owner);
  if (!chosen.isValid()) return std::nullopt;
  return chosen;
}

std::optional<video_export::ExportSettings> TQtDialogs::ExportVideo(QWidget* owner,
                                                                    const video_export::ExportSettings& proposal) {
  TExportVideoDialog dialog(owner, proposal);
  CentreOnOwnerScreen(dialog, owner);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Settings();
}

// Through xdg-open where there is one, with its output thrown away: where no
// browser is installed it and the programs it tries write screenfuls of
// errors, which are not the user's business when the window closes.
void TQtDialogs::OpenUrl(const QUrl& url) {
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (opener.isEmpty()) {
    QDesktopServices::openUrl(url);
    return;
  }
  QProcess process;
  process.setProgram(opener);
  process.setArguments({url.toString(QUrl::FullyEncoded)});
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  process.startDetached();
}

}  // namespace app
