#pragma once
// The program's side of decoder_protocol.h: one picture decoded by a decoder
// process, whatever becomes of that process.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace picture_decoder {

// The folder the decoders are looked for in: the running program's own, or
// the one the environment names (kFolderVariable).
QString decoderFolder();

// The picture of `kind` ("pcx", "wmf", "emf") held in `data`, decoded at `size`
// (empty: the picture's own); a null image when the decoder cannot be
// started, fails, crashes, runs out of its memory or time (it is then
// stopped), or answers anything but a picture of that size. Safe to call from
// any thread; at most kMostAtOnce decoders run at once, the other callers wait.
QImage decode(const QByteArray &kind, const QByteArray &data, QSize size);

} // namespace picture_decoder
