#pragma once
// What the program and its picture decoders agree on. The libraries that read
// PCX and the metafiles have crashed, hung and eaten gigabytes on files made to
// do so, and one of them tears down the font library of the whole process it
// runs in; so they run in small programs of their own, beside the programs in
// the program folder, one process per picture, under limits of memory and time.
//
// A decoder is started as
//     <decoder> <kind> <width> <height>
// with the file's bytes on its standard input. <kind> is "pcx", "wmf" or
// "emf"; <width> x <height> is the size wanted, or 0 x 0 for the picture's own.
// It answers on its standard output with a reply header (kReplyMagic, width,
// height, each four bytes little-endian) and the pixels, width x height in
// premultiplied ARGB32, rows top to bottom, and exits with 0. Anything else
// (another exit, a signal, a short or long answer, a size it was not asked
// for) is a picture that cannot be read.
//
// Two decoders, so that libwmflite (under GraphicsMagick) and libuemf (under
// libemf2svg), which both define wmf_free, are never linked into one program:
// in one process the one linked first takes the other's calls.

#include <QtGlobal>

namespace picture_decoder {

// PCX and Windows metafiles, through GraphicsMagick (libwmf for the metafiles).
inline constexpr char kMagickDecoder[] = "zorbi-picture-decoder";
// Enhanced metafiles, through libemf2svg and Qt SVG.
inline constexpr char kEmfDecoder[] = "zorbi-emf-decoder";
// The folder beside the decoders with GraphicsMagick's font map.
inline constexpr char kFontMapFolder[] = "picture-decoder";
// Where the decoders are looked for instead of the program's own folder
// (the tests run from a folder of their own).
inline constexpr char kFolderVariable[] = "ZORBI_DECODER_DIR";

inline constexpr quint32 kReplyMagic = 0x4349505Au; // "ZPIC"
inline constexpr int kReplyHeaderBytes = 12;

// No picture anyone keeps comes near these: a file larger is refused rather
// than read, and a picture wider, taller or of more pixels than this is
// refused before anything is allocated for it (a real metafile asked for at
// a size of its own is drawn at that size, which the caller keeps small).
inline constexpr qint64 kMostFileBytes = 128 * 1024 * 1024;
inline constexpr int kMostSide = 32768;
inline constexpr qint64 kMostPixels = 24'000'000;

// How long a decoder may take, and the address space it may use, before it
// is stopped: a decoder's memory is the decoded picture (at most kMostPixels
// in the library's own 8 bytes a pixel, plus ours at 4) and the libraries.
inline constexpr int kMostMilliseconds = 5000;
inline constexpr quint64 kMostAddressSpace = quint64(1024) * 1024 * 1024;
// How many decoders run at once: the thumbnails are made in parallel, and
// each decoder may take up to the limit above.
inline constexpr int kMostAtOnce = 2;

} // namespace picture_decoder
