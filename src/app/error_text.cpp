/*
 * Turns exceptions into text for the user. A picture error becomes its file name followed by a
 * cause. The cause the decoders wrote in English is matched against a table of known causes and
 * replaced by that entry's translatable text, with its values carried over. Other exceptions, and
 * causes the table does not hold, keep their own text.
 */
#include "app/error_text.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include "platform/picture_error.h"

namespace app {
namespace {

// A cause as the decoders write it, %1 and %2 standing for its values, and
// the same in the interface's own texts.
struct TCause {
  // The decoder's text is matched exactly, except that each %n matches any text.
  const char* written;
  // This is the source text for translation in the app::PictureError context; its %1 and %2
  // receive the values in the order they were captured.
  const char* text;
};

// clang-format off
const TCause kCauses[] = {
    {"file ends too early (truncated)", QT_TRANSLATE_NOOP("app::PictureError", "文件提前结束（不完整）")},
    {"file ends before its picture data", QT_TRANSLATE_NOOP("app::PictureError", "文件在图像数据之前就结束了")},
    {"empty file", QT_TRANSLATE_NOOP("app::PictureError", "空文件")},
    {"out of memory", QT_TRANSLATE_NOOP("app::PictureError", "内存不足")},
    {"decoding stalled", QT_TRANSLATE_NOOP("app::PictureError", "解码停滞")},
    {"no decoder", QT_TRANSLATE_NOOP("app::PictureError", "没有解码器")},
    {"cannot be decoded", QT_TRANSLATE_NOOP("app::PictureError", "无法解码")},
    {"is a folder", QT_TRANSLATE_NOOP("app::PictureError", "是文件夹")},
    {"is not a regular file", QT_TRANSLATE_NOOP("app::PictureError", "不是普通文件")},
    {"is a pipe, not a picture file", QT_TRANSLATE_NOOP("app::PictureError", "是管道，不是图片文件")},
    {"is a socket, not a picture file", QT_TRANSLATE_NOOP("app::PictureError", "是套接字，不是图片文件")},
    {"is a device, not a picture file", QT_TRANSLATE_NOOP("app::PictureError", "是设备，不是图片文件")},
    {"unexpected PNG row layout", QT_TRANSLATE_NOOP("app::PictureError", "PNG 行布局异常")},
    {"cannot open: %1", QT_TRANSLATE_NOOP("app::PictureError", "无法打开：%1")},
    {"unknown picture type \"%1\"", QT_TRANSLATE_NOOP("app::PictureError", "未知的图片类型“%1”")},
    {"not a readable %1 file", QT_TRANSLATE_NOOP("app::PictureError", "不是可读的 %1 文件")},
    {"not a PNG file (starts with %1)", QT_TRANSLATE_NOOP("app::PictureError", "不是 PNG 文件（开头为 %1）")},
    {"not a JPEG file (starts with %1)", QT_TRANSLATE_NOOP("app::PictureError", "不是 JPEG 文件（开头为 %1）")},
    {"picture %1 has no pixels", QT_TRANSLATE_NOOP("app::PictureError", "图片 %1 没有像素")},
    {"picture %1 exceeds the largest side of %2 pixels",
     QT_TRANSLATE_NOOP("app::PictureError", "图片 %1 超过最大边长 %2 像素")},
    {"picture %1 exceeds the limit of %2 megapixels",
     QT_TRANSLATE_NOOP("app::PictureError", "图片 %1 超过 %2 百万像素的上限")},
    {"file of %1 bytes is larger than any picture of the accepted size",
     QT_TRANSLATE_NOOP("app::PictureError", "文件大小 %1 字节，超过任何可接受尺寸的图片")},
    {"unsupported JPEG colour space with %1 components",
     QT_TRANSLATE_NOOP("app::PictureError", "不支持的 JPEG 颜色空间（%1 个分量）")},
    {"%1 scans are too many for a picture of this size",
     QT_TRANSLATE_NOOP("app::PictureError", "%1 次扫描，对这个大小的图片来说太多")},
};
// clang-format on

// `written` as a pattern: its text exactly, each %n any value.
QRegularExpression PatternOf(const char* written) {
  // A marker is % and a single digit, so %10 would be read as %1 followed by 0.
  static const QRegularExpression marker(QStringLiteral("%\\d"));
  const QString text = QString::fromUtf8(written);
  QString pattern;
  qsizetype from = 0;
  for (auto it = marker.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch value = it.next();
    // Literal stretches are escaped so that parentheses and quotes in the causes match themselves;
    // "cannot open: %1" becomes the escaped "cannot open: " followed by the group (.*).
    pattern += QRegularExpression::escape(text.mid(from, value.capturedStart() - from)) + QStringLiteral("(.*)");
    from = value.capturedEnd();
  }
  pattern += QRegularExpression::escape(text.mid(from));
  // The pattern is anchored, so a cause matches only when the whole text fits, not just a part of
  // it.
  return QRegularExpression(QRegularExpression::anchoredPattern(pattern));
}

}  // namespace

QString PictureCauseText(const QString& cause) {
  // The table is searched in order, and the first matching entry wins.
  for (const TCause& c : kCauses) {
    const QRegularExpressionMatch match = PatternOf(c.written).match(cause);
    if (!match.hasMatch()) continue;
    const QString text = QCoreApplication::translate("app::PictureError", c.text);
    // Group 0 is the whole match, so the remaining groups are the %n values in order.
    const QStringList values = match.capturedTexts().mid(1);
    // "picture 10x0 has no pixels" yields one value; "picture ... exceeds the limit of 50
    // megapixels" yields two, filled into %1 and %2.
    if (values.size() == 2) return text.arg(values[0], values[1]);
    return values.size() == 1 ? text.arg(values[0]) : text;
  }
  // A cause the table does not hold is returned as written, untranslated.
  return cause;
}

QString ErrorText(const std::exception& error) {
  // Only a PictureError carries a file name; any other exception is shown as its what() text, read
  // as UTF-8.
  if (const auto* picture = dynamic_cast<const platform::PictureError*>(&error)) {
    return QString::fromStdString(picture->FileName()) + QStringLiteral(": ") +
           PictureCauseText(QString::fromStdString(picture->Cause()));
  }
  return QString::fromUtf8(error.what());
}

}  // namespace app
