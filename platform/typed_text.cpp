#include "platform/typed_text.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QValidator>

#include <algorithm>

namespace typedtext {

namespace {

bool pairAt(QStringView text, qsizetype i)
{
    return i + 1 < text.size() && text[i].isHighSurrogate() && text[i + 1].isLowSurrogate();
}

int countIn(QStringView text)
{
    int n = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++n)
        if (pairAt(text, i))
            ++i;
    return n;
}

bool lineBreak(char16_t c)
{
    return c == u'\n' || c == u'\v' || c == u'\f' || c == u'\x85' || c == u'\x2028' || c == u'\x2029';
}

// The box's rule, run on every change: the text as one line, cut to the limit.
class OneLineValidator : public QValidator {
public:
    OneLineValidator(int limit, QObject *parent) : QValidator(parent), m_limit(limit) {}
    int limit() const { return m_limit; }
    void setLimit(int limit) { m_limit = limit; }

    State validate(QString &input, int &pos) const override
    {
        const qsizetype at = std::clamp<qsizetype>(pos, 0, input.size());
        const QString head = oneLine(input.left(at));
        QString text = head + oneLine(input.mid(at));
        int cursor = int(head.size());
        text = fitted(text, &cursor, m_limit);
        if (text != input) {
            input = text;
            pos = cursor;
        } else if (cursor != pos) {
            pos = cursor;
        }
        // Always acceptable: an unacceptable text would hold back the box's
        // Return and editing-finished signals.
        return Acceptable;
    }

private:
    int m_limit = 0;
};

} // namespace

int characterCount(const QString &text) { return countIn(text); }

QString wellFormed(const QString &text)
{
    if (text.isValidUtf16())
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (pairAt(text, i)) {
            out += text[i];
            out += text[++i];
        } else if (!text[i].isSurrogate()) {
            out += text[i];
        }
    }
    return out;
}

QString leftWhole(const QString &text, int limit)
{
    if (countIn(text) <= limit)
        return text;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    int count = 0;
    for (qsizetype next = finder.toNextBoundary(); next > 0; next = finder.toNextBoundary()) {
        count += countIn(QStringView(text).mid(end, next - end));
        if (count > limit)
            break;
        end = next;
    }
    return text.left(end);
}

QString oneLine(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            out += u' ';
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else if (lineBreak(c.unicode()) || c == u'\t') {
            out += u' ';
        } else if (pairAt(text, i)) {
            out += c;
            out += text[++i];
        } else if (!c.isSurrogate() && c.category() != QChar::Other_Control) {
            out += c;
        }
    }
    return out;
}

QString fitted(const QString &text, int *cursor, int limit)
{
    if (limit <= 0 || countIn(text) <= limit)
        return text;
    const qsizetype at = std::clamp<qsizetype>(cursor ? *cursor : text.size(), 0, text.size());
    const QString tail = text.mid(at);
    const int tailCount = countIn(tail);
    if (tailCount >= limit) {
        if (cursor)
            *cursor = 0;
        return leftWhole(tail, limit);
    }
    const QString head = leftWhole(text.left(at), limit - tailCount);
    if (cursor)
        *cursor = int(head.size());
    return head + tail;
}

void setOneLine(QLineEdit *box, int limit)
{
    if (!box)
        return;
    if (auto *rule = dynamic_cast<OneLineValidator *>(const_cast<QValidator *>(box->validator()))) {
        rule->setLimit(limit);
        return;
    }
    box->setValidator(new OneLineValidator(limit, box));
}

int limitOf(const QLineEdit *box)
{
    const auto *rule = box ? dynamic_cast<const OneLineValidator *>(box->validator()) : nullptr;
    return rule ? rule->limit() : 0;
}

void limitPlainText(QPlainTextEdit *box, int limit)
{
    const QString text = box->toPlainText();
    if (limit <= 0 || countIn(text) <= limit)
        return;
    QTextCursor c = box->textCursor();
    const int before = c.position();
    int after = before;
    const QString kept = fitted(text, &after, limit);
    if (kept.size() == after + (text.size() - before) && kept == text.left(after) + text.mid(before)) {
        // Only what was just typed or pasted goes; the rest and the undo stay.
        c.setPosition(after);
        c.setPosition(before, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        box->setTextCursor(c);
    } else {
        box->setPlainText(kept);
    }
}

} // namespace typedtext
