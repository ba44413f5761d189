/*
 * Redirects standard error into an anonymous temporary file for the object's lifetime. The
 * constructor keeps a duplicate of the old descriptor, and Text() reads the file back from its
 * start. The destructor restores the old descriptor.
 */
#pragma once
#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <memory>

namespace app_test {

// Standard error written to a file while it lives, restored after.
class TStderrCapture {
 public:
  TStderrCapture() : saved_(::dup(STDERR_FILENO)) {
    // Flushing before the switch sends text that is already buffered to the old destination rather
    // than into the file.
    std::fflush(stderr);
    ::dup2(::fileno(file_.get()), STDERR_FILENO);
  }
  ~TStderrCapture() {
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QString Text() const {
    std::fflush(stderr);
    std::rewind(file_.get());
    QByteArray text;
    char piece[4096];
    while (const size_t got = std::fread(piece, 1, sizeof piece, file_.get())) text.append(piece, qsizetype(got));
    return QString::fromLocal8Bit(text);
  }

 private:
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_{std::tmpfile(), std::fclose};
  int saved_;
};

}  // namespace app_test
