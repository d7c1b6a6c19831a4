#pragma once
// The decoders' side of decoder_protocol.h: the request read, the picture
// answered. Each decoder's main() is the reading of one format and these.

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace picture_decoder {

struct Request {
    QByteArray kind;
    QSize size; // empty: the picture's own size
    QByteArray data;
};

// The request from the arguments and the standard input; false when it is none.
// Called first: from then on the standard output goes to the standard error,
// and only answer() writes the answer.
bool readRequest(int argc, char **argv, Request *request);
// The folder the running decoder lies in.
QByteArray ownFolder();
// `image` at `size` (when one was asked for) written as the answer; the exit
// code of the decoder.
int answer(QImage image, QSize size);

} // namespace picture_decoder
