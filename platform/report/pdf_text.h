#pragma once
// Characters beyond the first 65536 (emoji and other pictographs) in a PDF's
// text. Qt's PDF writer draws their glyphs but leaves them out of the font's
// table from glyphs to characters, so that a reader, a search or a copy finds
// nothing where they stand. Before the first page the glyphs are drawn once
// each, off the paper, in a known order: each comes first in its font's
// subset, at a number known in advance; once the file is written those
// numbers are added to the table.

#include <QFont>
#include <QString>
#include <vector>

class QPainter;

namespace report {

struct Document;

class PdfTextMap {
public:
    // The characters of the document that need it, with the fonts they print in.
    explicit PdfTextMap(const Document &doc);
    bool isEmpty() const { return m_faces.empty(); }
    // Draws the glyphs off the paper; the painter's unit one twip.
    void drawGlyphs(QPainter &painter) const;
    // Adds the glyphs' characters to the file's tables; false when the file
    // cannot be read or written.
    bool complete(const QString &path) const;

private:
    struct Glyph {
        quint32 index = 0;
        char32_t character = 0;
        QFont font;
    };
    struct Face {
        QByteArray postscriptName;
        std::vector<Glyph> glyphs; // in the order they are drawn
    };
    void add(const QFont &font, const QString &text);
    std::vector<Face> m_faces;
};

} // namespace report
