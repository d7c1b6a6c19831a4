#pragma once
// The image control of a detail window: one picture, placed by its owner in
// twips (1/1440 inch) within its parent, which must not lay it out.  With
// Stretch off the control takes the picture's own size; with Stretch on the
// picture is drawn to fill the control's size.

#include <QPixmap>
#include <QString>
#include <QWidget>

class VbImage : public QWidget {
    Q_OBJECT
public:
    explicit VbImage(QWidget *parent = nullptr);

    // Twips and pixels at the 96 dots an inch the windows are laid out for.
    static constexpr int kTwipsPerPixel = 15;
    static int twipsToPixels(double twips);
    static int pixelsToTwips(int pixels);

    // Loads a picture file; an empty path empties the picture.  False when the
    // file cannot be read as a picture (the control then holds none), with the
    // number and text of the error: 53 a missing file, 481 not a picture.
    // With `boxTwips`, the picture is decoded no larger than a square of that
    // side needs on this screen; it keeps its own size all the same.
    bool loadPicture(const QString &path, int boxTwips = 0);
    int lastError() const { return m_error; }
    QString lastErrorText() const;

    // The picture as decoded, and its own size in pixels (larger when it was
    // decoded for a box). `size` defaults to the pixmap's.
    QPixmap picture() const { return m_picture; }
    QSize pictureSize() const { return m_pictureSize; }
    void setPicture(const QPixmap &picture, const QSize &size = QSize());
    bool hasPicture() const { return !m_picture.isNull(); }

    bool Stretch() const { return m_stretch; }
    void setStretch(bool stretch);

    // Position and size in twips, in the parent's coordinates.
    int Left() const { return m_left; }
    int Top() const { return m_top; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void setLeft(int twips);
    void setTop(int twips);
    void setWidth(int twips);
    void setHeight(int twips);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyGeometry();
    void takePictureSize();

    QPixmap m_picture;
    QSize m_pictureSize;
    bool m_stretch = false;
    int m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    int m_error = 0;
};
