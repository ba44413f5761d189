// The English interface: which locales get it, and the window's texts in it.
#include <gtest/gtest.h>

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>
#include <QTranslator>

#include "app/error_text.h"
#include "app/export_video_dialog.h"
#include "app/translation.h"
#include "app_fixture.h"
#include "view/vantrel.h"

namespace app_test {
namespace {

// Only Chinese locales of any region and the C/POSIX locale keep the built-in Chinese texts. Every
// other language gets English, including ones with no translation of their own, such as German or
// Japanese.
TEST(Translation, EnglishUnlessTheLocaleIsChineseOrC) {
  struct Case {
    const char* locale;
    bool english;
  } cases[] = {{"en_US", true},  {"en_GB", true},  {"de_DE", true},  {"fr_FR", true}, {"ja_JP", true},
               {"zh_CN", false}, {"zh_TW", false}, {"zh_HK", false}, {"C", false},    {"POSIX", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(app::WantsEnglish(QLocale(QString::fromLatin1(c.locale))), c.english) << c.locale;
  }
}

// Every text of the translation source has its English in the compiled
// translation, looked up under the class that asks for it.
TEST(Translation, EveryTextHasItsEnglish) {
  QTranslator english;
  // The compiled translation comes from the program's resources, so this also checks that it was
  // built and embedded.
  ASSERT_TRUE(english.load(QStringLiteral(":/translations/vantrel_en.qm")));
  QFile source(QStringLiteral(VANTREL_TRANSLATION_SOURCE));
  ASSERT_TRUE(source.open(QIODevice::ReadOnly | QIODevice::Text));
  const QString ts = QString::fromUtf8(source.readAll());
  // The lazy captures with DotMatchesEverythingOption let each match span lines and stop at the
  // first closing tag. Group 1 is the context's class name and group 2 its body, which holds the
  // sources.
  const QRegularExpression context(QStringLiteral("<context>\\s*<name>(.*?)</name>(.*?)</context>"),
                                   QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpression message(QStringLiteral("<source>(.*?)</source>"),
                                   QRegularExpression::DotMatchesEverythingOption);
  int texts = 0;
  for (auto c = context.globalMatch(ts); c.hasNext();) {
    const QRegularExpressionMatch inContext = c.next();
    // QTranslator::translate takes the context as a C string, so the name is kept as UTF-8 bytes
    // for the whole inner loop.
    const QByteArray name = inContext.captured(1).toUtf8();
    for (auto it = message.globalMatch(inContext.captured(2)); it.hasNext();) {
      QString text = it.next().captured(1);
      // The .ts file stores XML-escaped text, while lookups need the raw text. &amp; is replaced
      // last so that unescaping happens only once: "&amp;lt;" becomes "&lt;", not "<".
      text.replace("&apos;", "'")
          .replace("&quot;", "\"")
          .replace("&lt;", "<")
          .replace("&gt;", ">")
          .replace("&amp;", "&");
      ++texts;
      // QTranslator returns an empty string when it has no entry for this context and text, so
      // emptiness means a missing English text.
      const QString translated = english.translate(name.constData(), text.toUtf8().constData());
      EXPECT_FALSE(translated.isEmpty()) << "no English for " << name.constData() << " | " << text.toStdString();
      // An English text that still holds Han characters was left untranslated, typically copied
      // over from its source.
      EXPECT_FALSE(translated.contains(QRegularExpression(QStringLiteral("[\\x{4e00}-\\x{9fff}]"))))
          << text.toStdString() << " -> " << translated.toStdString();
    }
  }
  // This guards against the patterns matching nothing, which would let every check above pass
  // without running.
  EXPECT_GT(texts, 40);
}

// Comparing joined strings makes a failure print both whole lists on one line.
std::string Joined(const QStringList& texts) { return texts.join(QStringLiteral(" | ")).toStdString(); }

class TranslatedWindow : public AppTest {
 protected:
  // The translator is removed only after the base teardown, so the next test starts without
  // English installed.
  void TearDown() override {
    AppTest::TearDown();
    QCoreApplication::removeTranslator(&translator);
  }
  QTranslator translator;
};

TEST_F(TranslatedWindow, EnglishLocaleShowsEnglishTexts) {
  // The return value is true only when English was installed for the locale.
  ASSERT_TRUE(app::InstallTranslation(*QCoreApplication::instance(), translator, QLocale("en_US")));
  Open();
  EXPECT_EQ(form->YJSZ->text(), "Playback settings");
  EXPECT_EQ(form->N2->text(), "Full screen / back");
  EXPECT_EQ(form->PageControl->tabText(2), "Photos");
  EXPECT_EQ(form->Button4->text(), "Delete demos");
  EXPECT_EQ(form->Button1->text(), "OK");
  EXPECT_EQ(form->Vantrel->toolTip(),
            "Right-click to set up the player, double-click a photo for full screen, Esc to return");
  form->SpeedButton1->click();  // the question is answered No
  // Exactly one message call is expected; its title and text must both come from the translation.
  const auto asked = dialogs.CallsOf(TDialogCall::Message);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked.at(0).title, "A friendly reminder");
  EXPECT_EQ(asked.at(0).text, "Leave the album?");
}

TEST_F(TranslatedWindow, ChineseAndCLocalesKeepTheChineseTexts) {
  for (const char* locale : {"zh_CN", "C"}) {
    // For these locales nothing is installed and the call returns false. The window then shows the
    // texts written in the sources, spacing included.
    EXPECT_FALSE(app::InstallTranslation(*QCoreApplication::instance(), translator, QLocale(locale))) << locale;
    Open();
    EXPECT_EQ(form->YJSZ->text(), "播放设置") << locale;
    EXPECT_EQ(form->N2->text(), "全屏/返回") << locale;
    EXPECT_EQ(form->Button1->text(), "确    定") << locale;
    // The window is destroyed so that the next locale's Open builds a fresh one with that locale's
    // texts.
    form.reset();
  }
}

// The album's reports, the video export's menu item, dialog and report, in
// each locale: English for English, the Chinese texts unchanged for Chinese and C.
TEST_F(TranslatedWindow, AlbumAndExportTextsFollowTheLocale) {
  struct Texts {
    const char* copied;  // the report of a copy into the album
    const char* exportItem;
    const char* dialogTitle;
    QStringList rowLabels;
    QStringList orders;
    QStringList buttons;
    const char* exportFailed;
  };
  // The copy report counts the two photos that each pass creates below, none of which is already
  // in the album.
  const Texts english{
      "Copied. Open the album again to play the new photos.\nPhotos newly copied: 2, already in the album: 0",
      "Export video...",
      "Export video",
      {"Photo folder", "Output file", "Frame size", "Frames per second", "Seconds per photo", "Transition (ms)",
       "Effects", "Photo order", "Placement", "Background colour", "Caption", "Sound track"},
      {"In catalogue order", "Random effect", "Current effect #7"},
      {"Export", "Cancel", "Browse...", "#000000", "Browse..."},
      "The video could not be exported: cannot write"};
  const Texts chinese{"复制成功请重新打开相册即可播放\n新复制 2 张照片，0 张已在相册中",
                      "导出视频...",
                      "导出视频",
                      {"照片文件夹", "输出文件", "画面大小", "每秒帧数", "每张停留(秒)", "切换时间(ms)", "特效",
                       "照片顺序", "照片摆放", "背景颜色", "照片说明", "配乐"},
                      {"按特效顺序", "随机特效", "当前特效 #7"},
                      {"导出", "取消", "浏览...", "#000000", "浏览..."},
                      "导出视频失败：cannot write"};
  const struct {
    const char* locale;
    const Texts& texts;
  } cases[] = {{"en_US", english}, {"zh_CN", chinese}, {"C", chinese}};
  for (const auto& [locale, c] : cases) {
    SCOPED_TRACE(locale);
    // The result is ignored because it is false for the Chinese cases, which are expected too.
    app::InstallTranslation(*QCoreApplication::instance(), translator, QLocale(locale));
    Open();
    // Forgetting earlier dialog calls makes the copy report the first recorded message.
    dialogs.Forget();
    // The locale in the folder and file names makes each pass copy photos the album does not yet
    // hold, so the report again reads 2 new and 0 already present.
    dialogs.FolderAnswers = {
        program.MakeFolder(QStringLiteral("new %1").arg(locale),
                           {QStringLiteral("x %1.jpg").arg(locale), QStringLiteral("y %1.jpg").arg(locale)})};
    form->Button5->click();
    ASSERT_EQ(dialogs.MessageTexts().size(), 1);
    EXPECT_EQ(dialogs.MessageTexts().at(0).toStdString(), c.copied);

    EXPECT_EQ(form->N3->text().toStdString(), c.exportItem);
    video_export::ExportSettings proposal;
    // Effect 7 appears in the order list as "Current effect #7" / "当前特效 #7".
    proposal.style = 7;
    app::TExportVideoDialog dialog(nullptr, proposal);
    EXPECT_EQ(dialog.windowTitle().toStdString(), c.dialogTitle);
    auto* rows = dialog.findChild<QFormLayout*>();
    ASSERT_TRUE(rows);
    QStringList labels;
    for (int row = 0; row < rows->rowCount(); ++row) {
      if (auto* label = qobject_cast<QLabel*>(rows->itemAt(row, QFormLayout::LabelRole)->widget()))
        labels << label->text();
    }
    EXPECT_EQ(Joined(labels), Joined(c.rowLabels));
    auto* order = dialog.findChild<QComboBox*>("cbExportStyle");
    ASSERT_TRUE(order);
    QStringList orders;
    for (int i = 0; i < order->count(); ++i) orders << order->itemText(i);
    EXPECT_EQ(Joined(orders), Joined(c.orders));
    QStringList buttons;
    // The button box's buttons come first, then the dialog's direct push buttons, which are the
    // browse and colour buttons, in creation order.
    for (QAbstractButton* button : dialog.findChild<QDialogButtonBox*>()->buttons()) buttons << button->text();
    for (QPushButton* button : dialog.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) buttons << button->text();
    EXPECT_EQ(Joined(buttons), Joined(c.buttons));

    dialogs.Forget();
    // The answer sends the output into a folder that does not exist, so the export fails while
    // writing.
    dialogs.ExportAnswers.push_back([&](video_export::ExportSettings& s) {
      s.output = program.File(QStringLiteral("missing/show.mp4")).toStdString();
    });
    form->N3->trigger();
    // The failure is reported asynchronously, so the test waits up to a minute for the message.
    ASSERT_TRUE(WaitUntil([&] { return !dialogs.MessageTexts().isEmpty(); }, 60000));
    EXPECT_EQ(dialogs.CallsOf(TDialogCall::Message).at(0).title.toStdString(), c.dialogTitle);
    // Only the start is fixed; the cause may continue past "cannot write".
    EXPECT_TRUE(dialogs.MessageTexts().at(0).startsWith(c.exportFailed)) << dialogs.MessageTexts().at(0).toStdString();
    form.reset();
    // The translator is removed each pass so the next locale starts untranslated.
    QCoreApplication::removeTranslator(&translator);
  }
}

// One language at a time: a missing folder given at start and a photo that
// cannot be decoded are reported in the interface's language.
TEST_F(TranslatedWindow, StartUpAndDecodingErrorsFollowTheLocale) {
  // A PNG cut off in its picture data: noise keeps that data long.
  QImage noise(96, 96, QImage::Format_RGB32);
  for (int y = 0; y < noise.height(); ++y) {
    // A multiplicative hash of the coordinates gives incompressible pixels. The compressed data is
    // then most of the file, so cutting it lands inside that data and not in the header.
    for (int x = 0; x < noise.width(); ++x) noise.setPixel(x, y, uint(x * 7919 + y * 104729) * 2654435761u);
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(noise.save(&buffer, "PNG"));
  const QString cut = program.MakeFolder(QStringLiteral("Cut"));
  QFile file(cut + "/cut.png");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Integer arithmetic keeps the first three fifths; for example, 1000 bytes become 600.
  file.write(png.left(png.size() * 3 / 5));
  file.close();
  // Only a path is made, with nothing created, so the folder is missing at start.
  const QString missing = program.File(QStringLiteral("Gone"));

  const struct {
    const char* locale;
    QString notFound, truncated;
  } cases[] = {{"en_US", "Folder not found: " + missing, "cut.png: file ends too early (truncated)"},
               {"zh_CN", "找不到文件夹：" + missing, "cut.png: 文件提前结束（不完整）"},
               {"C", "找不到文件夹：" + missing, "cut.png: 文件提前结束（不完整）"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    app::InstallTranslation(*QCoreApplication::instance(), translator, QLocale(c.locale));
    dialogs.Forget();
    Open({missing});
    // The missing-folder message is already recorded when Open returns, so no wait is needed.
    ASSERT_FALSE(dialogs.MessageTexts().isEmpty());
    EXPECT_EQ(dialogs.MessageTexts().at(0).toStdString(), c.notFound.toStdString());
    form.reset();
    dialogs.Forget();
    Open({cut});
    // The truncated photo is reported only once decoding runs, so the test waits up to 20 seconds.
    ASSERT_TRUE(WaitUntil([&] { return !dialogs.MessageTexts().isEmpty(); }, 20000));
    EXPECT_TRUE(dialogs.MessageTexts().at(0).contains(c.truncated)) << dialogs.MessageTexts().at(0).toStdString();
    form.reset();
    QCoreApplication::removeTranslator(&translator);
  }
}

// The decoders' causes with values in them keep their values; a cause no
// table knows (a decoding library's own message) stays as it was written.
TEST(PictureCauseText, TranslatesKnownCausesWithTheirValues) {
  // With no translator installed, the known causes come back in Chinese with their numbers and
  // names kept. The library message matches no pattern and passes through unchanged.
  const struct {
    const char* written;
    const char* chinese;
  } cases[] = {
      {"picture 5 × 0 has no pixels", "图片 5 × 0 没有像素"},
      {"picture 70000 × 10 exceeds the largest side of 65535 pixels", "图片 70000 × 10 超过最大边长 65535 像素"},
      {"unknown picture type \".xyz\"", "未知的图片类型“.xyz”"},
      {"cannot open: Permission denied", "无法打开：Permission denied"},
      {"Corrupt JPEG data: premature end of data segment", "Corrupt JPEG data: premature end of data segment"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(app::PictureCauseText(QString::fromUtf8(c.written)).toStdString(), c.chinese);
  }
  QTranslator english;
  // With English installed, every cause, known or not, comes back exactly as written.
  ASSERT_TRUE(app::InstallTranslation(*QCoreApplication::instance(), english, QLocale("en_US")));
  for (const auto& c : cases) {
    EXPECT_EQ(app::PictureCauseText(QString::fromUtf8(c.written)).toStdString(), c.written);
  }
  QCoreApplication::removeTranslator(&english);
}

// Under the Chinese interface the toolkit's own dialogs are Chinese too: the
// Yes and No of a question; under English nothing of it is loaded.
TEST(ToolkitTranslation, ChineseInterfaceGetsTheToolkitsChineseTexts) {
  // Traditional Chinese and the C locale also get the toolkit's Chinese texts, as the interface
  // stays Chinese for them.
  for (const char* locale : {"zh_CN", "zh_TW", "C"}) {
    QTranslator chinese;
    ASSERT_TRUE(app::InstallToolkitTranslation(*QCoreApplication::instance(), chinese, QLocale(locale))) << locale;
    QMessageBox box(QMessageBox::NoIcon, "t", "x", QMessageBox::Yes | QMessageBox::No);
    EXPECT_TRUE(box.button(QMessageBox::Yes)->text().contains(QStringLiteral("是")))
        << box.button(QMessageBox::Yes)->text().toStdString();
    EXPECT_TRUE(box.button(QMessageBox::No)->text().contains(QStringLiteral("否")))
        << box.button(QMessageBox::No)->text().toStdString();
    QCoreApplication::removeTranslator(&chinese);
  }
  QTranslator none;
  // English locales load no toolkit translation. A given directory without the file also fails and
  // loads nothing.
  EXPECT_FALSE(app::InstallToolkitTranslation(*QCoreApplication::instance(), none, QLocale("en_US")));
  EXPECT_FALSE(app::InstallToolkitTranslation(*QCoreApplication::instance(), none, QLocale("zh_CN"),
                                              QStringLiteral("/nonexistent")));
  QMessageBox box(QMessageBox::NoIcon, "t", "x", QMessageBox::Yes);
  // After all removals the toolkit's default "Yes" shows. The ampersand is stripped because a
  // shortcut marker may be present.
  EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove(u'&'), "Yes");
}

}  // namespace
}  // namespace app_test
