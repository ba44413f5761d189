// The context menu's video export: the dialog's proposal, the export on its
// worker thread, cancelling, and failures reported in a message box.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>

#include "app/export_video_dialog.h"
#include "app/radio_group.h"
#include "app_fixture.h"
#include "platform/raster/random.h"
#include "view/vantrel.h"

namespace app_test {
namespace {

// Adds a temporary output folder to AppTest; the export dialog and message boxes are answered
// through the fixture's dialogs.
class ExportVideo : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // Without the folder, every output path built from out_ would be invalid.
    ASSERT_TRUE(out_.isValid());
  }
  // Answers the next export dialog with a tiny, quick video into `name`.
  void AnswerTiny(const QString& name, double intervalSeconds = 0.4, int fps = 5) {
    // The path is built now and captured by value, because the lambda runs later, when the dialog
    // is answered.
    const std::string path = out_.filePath(name).toStdString();
    // Each queued answer edits the proposal for one dialog opening; with the queue empty the
    // scripted dialog cancels.
    dialogs.ExportAnswers.push_back([path, intervalSeconds, fps](video_export::ExportSettings& s) {
      s.output = path;
      // 64×48 at 5 fps with 0.4 s per photo and 400 ms transitions keeps each export short.
      s.width = 64;
      s.height = 48;
      s.fps = fps;
      s.intervalSeconds = intervalSeconds;
      s.transitionMs = 400;
    });
  }
  // Hidden files are listed too, so a hidden partial file left behind still fails the emptiness
  // checks.
  QStringList OutFiles() const { return QDir(out_.path()).entryList(QDir::Files | QDir::Hidden); }
  // Found by object name; it is null when no progress dialog exists, so callers check it before
  // use.
  QProgressDialog* Progress() const { return form->findChild<QProgressDialog*>("ExportVideoProgress"); }

  QTemporaryDir out_;
};

TEST_F(ExportVideo, MenuItemComesAfterTheOthers) {
  Open();
  const QList<QAction*> items = form->PopupMenu1->actions();
  ASSERT_EQ(items.size(), 3);
  EXPECT_EQ(items.at(2), form->N3);
  EXPECT_EQ(form->N3->text(), "导出视频...");
}

TEST_F(ExportVideo, ProposalFollowsThePanel) {
  Open();
  struct Case {
    const char* name;
    int styleItem;
    video_export::StyleOrder order;
  };
  // Items 0, 1 and 2 of rgStyleControl give Cycle, Random and Fixed.
  const Case cases[] = {
      {"catalogue order", 0, video_export::StyleOrder::Cycle},
      {"random", 1, video_export::StyleOrder::Random},
      {"unchanged style", 2, video_export::StyleOrder::Fixed},
  };
  // Style 57 only shows in the proposal under Fixed order.
  form->Vantrel->SetStyle(57);
  // 4500 ms on the slider becomes 4.5 s in the proposal.
  form->tbDisplayInterval->setValue(4500);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form->rgStyleControl->SetItemIndex(c.styleItem);
    // Cleared so each case sees only the proposal from its own trigger.
    dialogs.ExportProposals.clear();
    form->N3->trigger();  // the scripted dialog cancels
    ASSERT_EQ(dialogs.ExportProposals.size(), 1u);
    const video_export::ExportSettings& p = dialogs.ExportProposals.front();
    EXPECT_EQ(QString::fromStdString(p.folder.string()), form->Playlist().PicturesPath());
    EXPECT_EQ(p.order, c.order);
    if (c.order == video_export::StyleOrder::Fixed) {
      EXPECT_EQ(p.style, 57);
    }
    EXPECT_DOUBLE_EQ(p.intervalSeconds, 4.5);
    // 34 × 30 = 1020 ms.
    EXPECT_EQ(p.transitionMs, 34 * 30);  // steps of 3 % every 30 ms
    EXPECT_EQ(p.placement, video_export::PhotoPlacement::Fit);
    EXPECT_EQ(p.output.extension(), ".mp4");
    EXPECT_EQ(p.photoOrder, video_export::PhotoOrder::Random) << "the show's photo order";
    EXPECT_EQ(p.captions, 0u);
  }
  // The fourth page's choices go into the proposal too.
  form->TabSheet4->cbPhotoOrder->setCurrentIndex(2);
  // Index 2 gives PhotoOrder::Date, the click adds the description caption, and fill index 1 gives
  // PhotoPlacement::Fill.
  form->TabSheet4->ckCaptionDescription->click();
  form->TabSheet4->cbFillPlacement->setCurrentIndex(1);
  dialogs.ExportProposals.clear();
  form->N3->trigger();
  ASSERT_EQ(dialogs.ExportProposals.size(), 1u);
  EXPECT_EQ(dialogs.ExportProposals.front().photoOrder, video_export::PhotoOrder::Date);
  EXPECT_EQ(dialogs.ExportProposals.front().captions, platform::kCaptionDescription);
  EXPECT_EQ(dialogs.ExportProposals.front().placement, video_export::PhotoPlacement::Fill);
  // A cancelled dialog writes no file.
  EXPECT_TRUE(OutFiles().isEmpty());
}

TEST_F(ExportVideo, WritesTheVideoWhileTheSlideshowRuns) {
  Open();
  AnswerTiny("show.mkv");
  form->N3->trigger();
  // The item stays disabled while the export runs and is enabled again once it ends.
  EXPECT_FALSE(form->N3->isEnabled());  // one export at a time
  // Waits up to 60 s for the message box that ends the export.
  ASSERT_TRUE(WaitUntil([&] { return !dialogs.MessageTexts().isEmpty(); }, 60000));
  EXPECT_TRUE(dialogs.MessageTexts().last().startsWith("视频已导出：")) << dialogs.MessageTexts().last().toStdString();
  EXPECT_EQ(dialogs.CallsOf(TDialogCall::Message).back().icon, app::TMessageIcon::Information);
  EXPECT_EQ(OutFiles(), QStringList{"show.mkv"});
  EXPECT_GT(QFileInfo(out_.filePath("show.mkv")).size(), 0);
  EXPECT_TRUE(form->N3->isEnabled());
  // Either the timer is still active or a transition is under way, so the slideshow did not stop
  // for the export.
  EXPECT_TRUE(form->Timer->isActive() || form->Vantrel->Busy());  // the show went on
}

// An export draws the free random patterns of its styles from a generator of
// its own: the show's random sequence is where the export found it.
TEST_F(ExportVideo, AnExportLeavesTheShowsRandomSequenceAlone) {
  Open();
  // With the timer stopped and the view idle, nothing but the export could draw a random number.
  form->Timer->stop();  // no transition of the show draws meanwhile
  ASSERT_TRUE(WaitIdle());
  AnswerTiny("shreds.mkv");
  // Wraps the answer AnswerTiny queued: the new lambda copies it, runs it, then forces a fixed
  // style. pop_front then drops the original, so only the wrapped answer remains.
  dialogs.ExportAnswers.push_back([first = dialogs.ExportAnswers.back()](video_export::ExportSettings& s) {
    first(s);
    s.order = video_export::StyleOrder::Fixed;
    s.style = 65;  // uneven shreds, a pattern drawn afresh each transition
  });
  dialogs.ExportAnswers.pop_front();
  // RandSeed is read atomically; the export must leave it unchanged.
  const uint32_t before = raster::RandSeed.load();
  form->N3->trigger();
  ASSERT_TRUE(WaitUntil([&] { return !dialogs.MessageTexts().isEmpty(); }, 60000));
  ASSERT_TRUE(dialogs.MessageTexts().last().startsWith("视频已导出：")) << dialogs.MessageTexts().last().toStdString();
  EXPECT_EQ(raster::RandSeed.load(), before);
}

// A file already there is replaced only when the user says so: No brings the
// dialog back with the same choices and writes nothing, Yes replaces it.
TEST_F(ExportVideo, AnExistingFileIsReplacedOnlyAfterAsking) {
  Open();
  const QString path = out_.filePath("show.mkv");
  QFile old(path);
  // The old file holds 14 bytes of text, which is how the checks below tell it from a video.
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("an older video");
  old.close();

  AnswerTiny("show.mkv");  // the dialog brought back is cancelled
  dialogs.MessageAnswers = {app::TMessageButton::No};
  form->N3->trigger();
  // Only the replace question was shown; no export ran, so no completion box followed.
  const auto asked = dialogs.CallsOf(TDialogCall::Message);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked.at(0).text.contains(path)) << asked.at(0).text.toStdString();
  EXPECT_EQ(asked.at(0).buttons, (std::vector{app::TMessageButton::Yes, app::TMessageButton::No}));
  // The second proposal is the dialog shown again with the path and 64-pixel width already chosen.
  ASSERT_EQ(dialogs.ExportProposals.size(), 2u);
  EXPECT_EQ(dialogs.ExportProposals.at(1).output, path.toStdString());
  EXPECT_EQ(dialogs.ExportProposals.at(1).width, 64);
  // The item still enabled means no export is running.
  EXPECT_TRUE(form->N3->isEnabled()) << "an export started";
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), "an older video");
  old.close();

  dialogs.Forget();
  AnswerTiny("show.mkv");
  dialogs.MessageAnswers = {app::TMessageButton::Yes};
  form->N3->trigger();
  // After Forget, the question and the completion box make two messages.
  ASSERT_TRUE(WaitUntil([&] { return dialogs.MessageTexts().size() == 2; }, 60000));
  EXPECT_TRUE(dialogs.MessageTexts().last().startsWith("视频已导出：")) << dialogs.MessageTexts().last().toStdString();
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  // The first 14 bytes changed, and more than 100 bytes shows a video replaced the text.
  EXPECT_NE(old.read(14), "an older video");
  EXPECT_GT(old.size(), 100);
}

TEST_F(ExportVideo, CancelStopsAndLeavesNothing) {
  Open();
  // An hour per photo at 120 fps, so the export cannot finish before the cancel.
  AnswerTiny("long.mp4", 3600, 120);  // an hour a photo
  form->N3->trigger();
  // Waits until progress has moved, so the cancel hits a running export.
  ASSERT_TRUE(WaitUntil([&] { return Progress() && Progress()->value() > 0; }, 60000));
  auto* cancel = Progress()->findChild<QPushButton*>();
  ASSERT_TRUE(cancel);
  EXPECT_EQ(cancel->text(), "取消");
  cancel->click();
  ASSERT_TRUE(WaitUntil([&] { return form->N3->isEnabled(); }, 60000));
  // A cancel shows no message box and leaves no partial file.
  EXPECT_TRUE(dialogs.MessageTexts().isEmpty());
  EXPECT_TRUE(OutFiles().isEmpty()) << OutFiles().join(", ").toStdString();
}

TEST_F(ExportVideo, FailureIsReportedAndLeavesNothing) {
  Open();
  dialogs.ExportAnswers.push_back(
      [&](video_export::ExportSettings& s) { s.output = out_.filePath("missing/show.mp4").toStdString(); });
  form->N3->trigger();
  ASSERT_TRUE(WaitUntil([&] { return !dialogs.MessageTexts().isEmpty(); }, 60000));
  EXPECT_TRUE(dialogs.MessageTexts().last().startsWith("导出视频失败：cannot write"))
      << dialogs.MessageTexts().last().toStdString();
  EXPECT_EQ(dialogs.CallsOf(TDialogCall::Message).back().icon, app::TMessageIcon::Warning);
  EXPECT_TRUE(OutFiles().isEmpty());
}

TEST_F(ExportVideo, ClosingTheWindowStopsARunningExport) {
  Open();
  AnswerTiny("long.mp4", 3600, 120);
  form->N3->trigger();
  ASSERT_TRUE(WaitUntil([&] { return Progress() && Progress()->value() > 0; }, 60000));
  form.reset();  // joins the worker, which removes its file
  // No partial file is left once the form is gone.
  EXPECT_TRUE(OutFiles().isEmpty()) << OutFiles().join(", ").toStdString();
}

// The dialog shows the proposal and reads back what was changed.
TEST(ExportVideoDialog, ReadsBackItsFields) {
  video_export::ExportSettings proposal;
  proposal.folder = "/photos/trip";
  proposal.output = "/videos/trip.mp4";
  proposal.order = video_export::StyleOrder::Fixed;
  proposal.style = 12;
  app::TExportVideoDialog dialog(nullptr, proposal);
  auto* size = dialog.findChild<QComboBox*>("cbExportSize");
  auto* order = dialog.findChild<QComboBox*>("cbExportStyle");
  ASSERT_TRUE(size && order);
  // Index 0 is selected first; index 1 reads back as 1280×720.
  EXPECT_EQ(size->currentIndex(), 0);
  EXPECT_EQ(order->currentText(), "当前特效 #12");
  size->setCurrentIndex(1);
  order->setCurrentIndex(0);
  const video_export::ExportSettings s = dialog.Settings();
  EXPECT_EQ(s.width, 1280);
  EXPECT_EQ(s.height, 720);
  EXPECT_EQ(s.order, video_export::StyleOrder::Cycle);
  // Folder and output come back unchanged; the fields the proposal did not set come back as 30 fps
  // and 3.0 s.
  EXPECT_EQ(s.folder, proposal.folder);
  EXPECT_EQ(s.output, proposal.output);
  EXPECT_EQ(s.fps, 30);
  EXPECT_DOUBLE_EQ(s.intervalSeconds, 3.0);
}

// What the command line offers beyond the frames: photo order, placement,
// background, captions and sound track, shown from the proposal and read back.
TEST(ExportVideoDialog, OffersWhatTheCommandLineHas) {
  video_export::ExportSettings proposal;
  proposal.output = "/videos/trip.mp4";
  proposal.photoOrder = video_export::PhotoOrder::Date;
  proposal.placement = video_export::PhotoPlacement::Blur;
  // The colour is shown as "#102030" and read back as the same number.
  proposal.background = 0x102030;
  proposal.captions = platform::kCaptionDate;
  proposal.captionPosition = platform::CaptionPosition::Top;
  proposal.audio = "/music/song.ogg";
  app::TExportVideoDialog dialog(nullptr, proposal);
  auto* photoOrder = dialog.findChild<QComboBox*>("cbExportPhotoOrder");
  auto* placement = dialog.findChild<QComboBox*>("cbExportPlacement");
  auto* background = dialog.findChild<QPushButton*>("btnExportBackground");
  auto* name = dialog.findChild<QCheckBox*>("ckExportCaptionName");
  auto* date = dialog.findChild<QCheckBox*>("ckExportCaptionDate");
  auto* position = dialog.findChild<QComboBox*>("cbExportCaptionPosition");
  auto* audio = dialog.findChild<QLineEdit*>("edtExportAudio");
  ASSERT_TRUE(photoOrder && placement && background && name && date && position && audio);
  EXPECT_EQ(photoOrder->currentText(), "按拍摄日期");
  EXPECT_EQ(placement->currentText(), "完整照片，模糊背景");
  EXPECT_EQ(background->text(), "#102030");
  EXPECT_TRUE(date->isChecked());
  EXPECT_FALSE(name->isChecked());
  EXPECT_EQ(position->currentText(), "顶部");
  EXPECT_EQ(audio->text(), "/music/song.ogg");
  EXPECT_EQ(dialog.Settings().photoOrder, video_export::PhotoOrder::Date);
  EXPECT_EQ(dialog.Settings().background, 0x102030u);

  // Index 3 in both lists gives Shuffle and Fill.
  photoOrder->setCurrentIndex(3);
  placement->setCurrentIndex(3);
  // Each click toggles its box, so name is now on and date off.
  name->click();
  date->click();
  position->setCurrentIndex(0);
  // A sound-track path of spaces only is read back as empty.
  audio->setText("  ");
  const video_export::ExportSettings s = dialog.Settings();
  EXPECT_EQ(s.photoOrder, video_export::PhotoOrder::Shuffle);
  EXPECT_EQ(s.placement, video_export::PhotoPlacement::Fill);
  EXPECT_EQ(s.captions, platform::kCaptionName);
  EXPECT_EQ(s.captionPosition, platform::CaptionPosition::Bottom);
  EXPECT_TRUE(s.audio.empty()) << "a blank sound track is none";
}

}  // namespace
}  // namespace app_test
