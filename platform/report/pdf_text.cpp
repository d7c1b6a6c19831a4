#include "platform/report/pdf_text.h"

#include "platform/report/page_model.h"

#include <QFile>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextFragment>
#include <QTextLayout>
#include <algorithm>

namespace report {

namespace {

quint16 u16(const QByteArray &b, qsizetype at)
{
    return at + 2 <= b.size() ? quint16((uchar(b[at]) << 8) | uchar(b[at + 1])) : 0;
}

// The font's PostScript name from its name table: what the PDF writer calls it.
QByteArray postscriptName(const QRawFont &font)
{
    const QByteArray name = font.fontTable("name");
    const int count = u16(name, 2), strings = u16(name, 4);
    for (int i = 0; i < count; ++i) {
        const qsizetype rec = 6 + qsizetype(i) * 12;
        if (u16(name, rec + 6) != 6)
            continue;
        const int platform = u16(name, rec), length = u16(name, rec + 8), offset = u16(name, rec + 10);
        const QByteArray raw = name.mid(strings + offset, length);
        if (platform == 3 || platform == 0) {
            QString s;
            for (qsizetype k = 0; k + 1 < raw.size(); k += 2)
                s += QChar(u16(raw, k));
            return s.toLatin1();
        }
        return raw;
    }
    return {};
}

// Only what the writer keeps of a font's name in the file.
QByteArray nameKey(const QByteArray &name)
{
    QByteArray out;
    for (const char c : name)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            out += c;
    return out;
}

QByteArray hex4(uint v) { return QByteArray::number(v, 16).toUpper().rightJustified(4, '0'); }

} // namespace

PdfTextMap::PdfTextMap(const Document &doc)
{
    if (!doc.mayHoldWideCharacters)
        return;
    for (const Page &page : doc.pages) {
        for (const Item &it : page.items.unpacked()) {
            if (it.kind == Item::Text) {
                add(it.font, it.text);
            } else if (it.kind == Item::Rich && it.rich) {
                const QFont base = it.rich->defaultFont();
                for (QTextBlock b = it.rich->begin(); b.isValid(); b = b.next())
                    for (auto f = b.begin(); !f.atEnd(); ++f)
                        add(f.fragment().charFormat().font().resolve(base), f.fragment().text());
            }
        }
    }
}

void PdfTextMap::add(const QFont &font, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!text.at(i).isHighSurrogate() || i + 1 >= text.size())
            continue;
        const char32_t c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
        const QString one = text.mid(i, 2);
        ++i;
        QTextLayout layout(one, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const QGlyphRun &run : layout.glyphRuns()) {
            const QList<quint32> indexes = run.glyphIndexes();
            if (indexes.isEmpty() || indexes.first() == 0)
                continue;
            const QByteArray ps = nameKey(postscriptName(run.rawFont()));
            if (ps.isEmpty())
                continue;
            auto face =
                std::find_if(m_faces.begin(), m_faces.end(), [&](const Face &f) { return f.postscriptName == ps; });
            if (face == m_faces.end())
                face = m_faces.insert(m_faces.end(), Face{ps, {}});
            const quint32 index = indexes.first();
            if (std::none_of(face->glyphs.begin(), face->glyphs.end(),
                             [&](const Glyph &g) { return g.index == index; }))
                face->glyphs.push_back({index, c, font});
        }
    }
}

void PdfTextMap::drawGlyphs(QPainter &painter) const
{
    painter.save();
    for (const Face &face : m_faces) {
        for (const Glyph &g : face.glyphs) {
            painter.setFont(g.font);
            const char32_t c[] = {g.character};
            painter.drawText(QPointF(-20000, -20000), QString::fromUcs4(c, 1));
        }
    }
    painter.restore();
}

bool PdfTextMap::complete(const QString &path) const
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QByteArray pdf = in.readAll();
    in.close();

    // The cross-reference table: where each object starts.
    const qsizetype sx = pdf.lastIndexOf("startxref");
    if (sx < 0)
        return false;
    qsizetype xref = pdf.mid(sx + 9, 24).trimmed().split('\n').value(0).trimmed().toLongLong();
    static const QRegularExpression head(QStringLiteral("^xref\\s+0\\s+(\\d+)\\s*\\n"));
    const QRegularExpressionMatch hm = head.match(QString::fromLatin1(pdf.mid(xref, 40)));
    if (!hm.hasMatch())
        return false;
    const int count = hm.captured(1).toInt();
    const qsizetype entries = xref + hm.capturedLength(0);
    if (entries + qsizetype(count) * 20 > pdf.size())
        return false;
    std::vector<qsizetype> offsets(size_t(count), 0);
    for (int i = 0; i < count; ++i)
        offsets[size_t(i)] = pdf.mid(entries + qsizetype(i) * 20, 10).toLongLong();

    // Each font of the file by its name, and its table of characters.
    struct Target {
        const Face *face;
        int obj;
    };
    std::vector<Target> targets;
    static const QRegularExpression font(
        QStringLiteral("/Subtype /Type0\\s*/BaseFont /(?:[A-Z]{6}\\+)?(\\S+)\\s[^>]*/ToUnicode (\\d+) 0 R"));
    for (auto m = font.globalMatch(QString::fromLatin1(pdf)); m.hasNext();) {
        const QRegularExpressionMatch fm = m.next();
        const QByteArray key = nameKey(fm.captured(1).toLatin1());
        for (const Face &face : m_faces)
            if (face.postscriptName == key)
                targets.push_back({&face, fm.captured(2).toInt()});
    }
    bool changed = false;
    for (const Target &t : targets) {
        const Face &face = *t.face;
        const int obj = t.obj;
        if (obj <= 0 || obj >= count)
            continue;
        const qsizetype at = offsets[size_t(obj)];
        const qsizetype streamAt = pdf.indexOf("stream\n", at);
        const qsizetype endAt = pdf.indexOf("endstream", streamAt);
        const qsizetype objEnd = pdf.indexOf("endobj", endAt);
        if (streamAt < 0 || endAt < 0 || objEnd < 0 || pdf.mid(at, streamAt - at).contains("/Filter"))
            continue;
        QByteArray cmap = pdf.mid(streamAt + 7, endAt - streamAt - 7);
        const qsizetype end = cmap.indexOf("endcmap");
        if (end < 0)
            continue;
        QByteArray chars = QByteArray::number(qsizetype(face.glyphs.size())) + " beginbfchar\n";
        for (size_t k = 0; k < face.glyphs.size(); ++k) {
            const char32_t c = face.glyphs[k].character;
            const QByteArray utf16 = hex4(QChar::highSurrogate(c)) + hex4(QChar::lowSurrogate(c));
            // Glyph 0 is the font's blank; the drawn ones follow it.
            chars += '<' + hex4(uint(k + 1)) + "> <" + utf16 + ">\n";
        }
        chars += "endbfchar\n";
        cmap.insert(end, chars);
        const QByteArray object = QByteArray::number(obj) + " 0 obj\n<< /Length " + QByteArray::number(cmap.size())
                                  + " >>\nstream\n" + cmap + "endstream\n";
        const qsizetype oldLength = objEnd - at;
        pdf.replace(at, oldLength, object);
        const qsizetype delta = object.size() - oldLength;
        for (qsizetype &o : offsets)
            if (o > at)
                o += delta;
        if (xref > at)
            xref += delta;
        changed = true;
    }
    if (!changed)
        return true;

    // The table again, at its new place, with the objects' new starts.
    const qsizetype newEntries = xref + hm.capturedLength(0);
    for (int i = 1; i < count; ++i)
        pdf.replace(newEntries + qsizetype(i) * 20, 10, QByteArray::number(offsets[size_t(i)]).rightJustified(10, '0'));
    const qsizetype newSx = pdf.lastIndexOf("startxref");
    const qsizetype eof = pdf.indexOf("%%EOF", newSx);
    if (eof < 0)
        return false;
    pdf.replace(newSx, eof - newSx, "startxref\n" + QByteArray::number(xref) + " \n");
    QSaveFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(pdf) == pdf.size() && out.commit();
}

} // namespace report
