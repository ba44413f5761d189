#pragma once
#include <QString>
#include <exception>

namespace app {

// The text a person is shown for `error`, in the interface's language: a
// picture that could not be decoded has its cause translated where it is one
// the decoders give (a cause from a decoding library of its own, in English
// only, stays as it is); any other error is shown as its message, which the
// program already wrote in the interface's language.
QString ErrorText(const std::exception& error);

// The cause of a picture that could not be decoded, as the decoders write it
// ("file ends too early (truncated)"), in the interface's language.
QString PictureCauseText(const QString& cause);

}  // namespace app
