#pragma once
// The pieces the record windows' forms are built of: a captioned frame, a
// row of controls, a button that Enter never presses, and the Tab key's order
// through a group of fields.

#include <QGroupBox>
#include <QString>
#include <initializer_list>

class QPushButton;
class QWidget;

namespace formparts {

// A frame around a group of fields with its caption set into the frame's top
// line. The style's own group box draws the caption above the line, apart
// from the frame, where it reads as the caption of nothing in particular.
class CaptionedFrame : public QGroupBox {
public:
    explicit CaptionedFrame(const QString &caption, QWidget *parent) : QGroupBox(caption, parent) {}

protected:
    void paintEvent(QPaintEvent *) override;
};

// `widgets` side by side in a new child of `parent`; the one at `stretchAt`
// takes the room left over.
QWidget *row(QWidget *parent, std::initializer_list<QWidget *> widgets, int stretchAt = 0);

// A push button that Enter in a field of the window never presses.
QPushButton *plainButton(const QString &caption, QWidget *parent);

// The Tab key goes through `chain` in this order.
void tabChain(std::initializer_list<QWidget *> chain);

} // namespace formparts
