/*
 * Each dialog override appends a TDialogCall to Calls and then takes the next answer from its own
 * queue through TakeOr, so tests first fill the queues and afterwards read Calls. When a queue is
 * empty the fallback applies: the last button of a message box, or a cancel for every chooser.
 * Chosen and the colour check turn a null string or an invalid colour into std::nullopt.
 * MessageTexts and CallsOf only filter Calls, so they keep the order in which the dialogs were
 * shown.
 */
#include "scripted_dialogs.h"

#include <algorithm>

namespace app_test {
namespace {
// Hands back the front answer and removes it. An empty queue is left untouched and gives the
// fallback, so an unscripted dialog never fails.
template <class T>
T TakeOr(std::deque<T>& queue, const T& fallback) {
  if (queue.empty()) return fallback;
  T answer = std::move(queue.front());
  queue.pop_front();
  return answer;
}

std::optional<QString> Chosen(const QString& answer) {
  // Only a null string cancels. An empty but non-null string such as QString("") still counts as a
  // choice.
  if (answer.isNull()) return std::nullopt;
  return answer;
}
}  // namespace

app::TMessageButton TScriptedDialogs::Message(QWidget*, const app::TMessage& message) {
  Calls.push_back({TDialogCall::Message, message.Title, message.Text, message.Icon, message.Buttons, {}, {}, {}, {}});
  // The count goes up before WhileMessageOpen runs. A box opened from inside that callback is
  // therefore counted together with the first one: one nested Message call makes MostMessagesOpen
  // 2.
  MostMessagesOpen = std::max(MostMessagesOpen, ++messagesOpen_);
  if (WhileMessageOpen) WhileMessageOpen();
  --messagesOpen_;
  // A box with buttons {Yes, No} and nothing queued answers No. A box with no buttons answers
  // Cancel.
  const app::TMessageButton fallback = message.Buttons.empty() ? app::TMessageButton::Cancel : message.Buttons.back();
  return TakeOr(MessageAnswers, fallback);
}

std::optional<QString> TScriptedDialogs::ChooseFolder(QWidget*, const QString& title, const QString& initialFolder) {
  Calls.push_back({TDialogCall::ChooseFolder, title, {}, {}, {}, initialFolder, {}, {}, {}});
  return Chosen(TakeOr(FolderAnswers, QString()));
}

std::optional<QString> TScriptedDialogs::OpenPicture(QWidget*, const app::TOpenPictureRequest& request) {
  Calls.push_back({TDialogCall::OpenPicture, request.Title, {}, {}, {}, {}, request.Filters, {}, {}});
  return Chosen(TakeOr(PictureAnswers, QString()));
}

std::optional<QString> TScriptedDialogs::OpenFile(QWidget*, const app::TOpenFileRequest& request) {
  Calls.push_back({TDialogCall::OpenFile, request.Title, {}, {}, {}, request.InitialFolder, request.Filters, {}, {}});
  return Chosen(TakeOr(FileAnswers, QString()));
}

std::optional<QColor> TScriptedDialogs::ChooseColor(QWidget*, const QColor& initial) {
  Calls.push_back({TDialogCall::ChooseColor, {}, {}, {}, {}, {}, {}, initial, {}});
  // QColor() is invalid, so an empty queue cancels in the same way as a queued invalid colour.
  const QColor answer = TakeOr(ColorAnswers, QColor());
  if (!answer.isValid()) return std::nullopt;
  return answer;
}

std::optional<video_export::ExportSettings> TScriptedDialogs::ExportVideo(
    QWidget*, const video_export::ExportSettings& proposal) {
  // TDialogCall has no field for export settings, so the proposal is kept in ExportProposals
  // instead.
  Calls.push_back({TDialogCall::ExportVideo, {}, {}, {}, {}, {}, {}, {}, {}});
  ExportProposals.push_back(proposal);
  // The empty function used as the fallback cancels. Any other answer edits a copy of the
  // proposal, and that copy is returned.
  const auto answer = TakeOr(ExportAnswers, std::function<void(video_export::ExportSettings&)>());
  if (!answer) return std::nullopt;
  video_export::ExportSettings settings = proposal;
  answer(settings);
  return settings;
}

void TScriptedDialogs::OpenUrl(const QUrl& url) {
  // The call is only recorded; nothing is opened.
  Calls.push_back({TDialogCall::OpenUrl, {}, {}, {}, {}, {}, {}, {}, url});
}

QStringList TScriptedDialogs::MessageTexts() const {
  QStringList texts;
  for (const TDialogCall& call : Calls) {
    if (call.kind == TDialogCall::Message) texts << call.text;
  }
  return texts;
}

std::vector<TDialogCall> TScriptedDialogs::CallsOf(TDialogCall::Kind kind) const {
  std::vector<TDialogCall> calls;
  for (const TDialogCall& call : Calls) {
    if (call.kind == kind) calls.push_back(call);
  }
  return calls;
}

}  // namespace app_test
